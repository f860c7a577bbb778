/*
 * Keeps the device's Bluetooth name in a fixed buffer, overwrites its last four characters from
 * the connected address, and derives the shown id and its numeric value from that name.
 */
#include "model/model_bt_id.h"

#include <cstring>

char _bt_id[BT_ID_LENGTH + 1] = "VynPlusProWQ-----";

void bt_id_takeAddress(const char* addressId) {
    std::size_t length = strnlen(_bt_id, BT_ID_LENGTH);
    std::size_t take = strnlen(addressId, 4);
    // A name shorter than four characters has no id to replace, so it is left unchanged.
    if (length < 4) {
        return;
    }
    std::memcpy(_bt_id + length - 4, addressId, take);
}

const char* bt_id_text() {
    if (_bt_id[0] == '\0') {
        return "----";
    }
    const char* dash = std::strchr(_bt_id, '-');
    return dash ? dash + 1 : _bt_id;
}

unsigned int bt_id_number(const char* id) {
    unsigned int value = 0;
    for (const char* c = id; *c; ++c) {
        int digit;
        if (*c >= '0' && *c <= '9') {
            digit = *c - '0';
        } else if (*c >= 'a' && *c <= 'f') {
            digit = *c - 'a' + 10;
        } else if (*c >= 'A' && *c <= 'F') {
            digit = *c - 'A' + 10;
        } else {
            break;
        }
        // The mask keeps only the last four digits read, so "12345" gives 0x2345.
        value = ((value << 4) | unsigned(digit)) & 0xFFFFu;
    }
    return value;
}
