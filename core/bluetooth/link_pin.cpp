/*
 * Builds the request packet from KQLINK_PIN, copying its four characters as ASCII bytes; any
 * non-digit rejects the whole setting.
 */
#include "core/bluetooth/link_pin.h"

#include <cstdlib>
#include <cstring>

std::optional<kqdev_packet> kqlink_pin_packet() {
    const char* pin = std::getenv("KQLINK_PIN");
    if (pin == nullptr || std::strlen(pin) != 4) {
        return std::nullopt;
    }
    kqdev_packet packet{KQDEV_PACKET_REQUEST, {}};
    for (int i = 0; i < 4; ++i) {
        if (pin[i] < '0' || pin[i] > '9') {
            return std::nullopt;
        }
        packet.data[i] = uint8_t(pin[i]);
    }
    return packet;
}
