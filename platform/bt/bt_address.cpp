/*
 * Validates the text form of an address: length 17, a colon at positions 2, 5, 8, 11 and 14, and
 * hexadecimal digits elsewhere.
 */
#include "platform/bt/bt_address.h"

#include <cctype>

bool bt_address_is_valid(const std::string& address) {
    if (address.size() != 17) {
        return false;
    }
    for (size_t i = 0; i < address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (i % 3 == 2 ? c != ':' : std::isxdigit(c) == 0) {
            return false;
        }
    }
    return true;
}
