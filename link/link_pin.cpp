/*
 * Builds the handshake's PIN packet from KQLINK_PIN after checking that it is exactly four decimal
 * digits; no error message carries the value.
 */
#include "link/link_pin.h"

#include <cstdlib>
#include <cstring>

std::optional<kqdev_packet> kqlink_pin_packet_from(const char* value, std::string* message) {
    if (value == nullptr || value[0] == '\0') {
        if (message != nullptr) {
            *message = "KQLINK_PIN is not set: set it to the four-digit link PIN of the device";
        }
        return std::nullopt;
    }
    // The length is checked first, so the loop reads only characters that exist; "12345" and
    // "12a4" both fail.
    bool digits = std::strlen(value) == 4;
    for (int i = 0; digits && i < 4; ++i) {
        digits = value[i] >= '0' && value[i] <= '9';
    }
    if (!digits) {
        if (message != nullptr) {
            *message = "KQLINK_PIN must be exactly four decimal digits";
        }
        return std::nullopt;
    }
    kqdev_packet packet{};
    packet.type = KQLINK_PACKET_TYPE;
    std::memcpy(packet.data, value, sizeof packet.data);
    return packet;
}

std::optional<kqdev_packet> kqlink_pin_packet(std::string* message) {
    return kqlink_pin_packet_from(std::getenv("KQLINK_PIN"), message);
}
