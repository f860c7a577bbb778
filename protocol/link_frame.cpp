/*
 * Builds outgoing link frames: the start byte, the length byte, the payload, then the CRC-16 of
 * the payload alone, low byte first.
 */
#include "protocol/link_frame.h"

#include <cstring>

// The nibble-folding form of the CRC: no table, four shifts per byte.
uint16_t crc16_update(uint16_t crc, uint8_t byte) {
    // x combines the CRC's high byte with the input byte. Folding x's high nibble into its low
    // nibble lets the three shifted copies of x replace eight bitwise steps with polynomial
    // 0x1021.
    uint16_t x = uint16_t((crc >> 8) ^ byte);
    x = uint16_t(x ^ (x >> 4));
    return uint16_t((crc << 8) ^ (x << 12) ^ (x << 5) ^ x);
}

uint16_t crc16(const uint8_t* data, std::size_t length) {
    uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc = crc16_update(crc, data[i]);
    }
    return crc;
}

kqdev_packet kqlink_packet(const char (&text)[5]) {
    kqdev_packet packet{};
    packet.type = KQLINK_PACKET_TYPE;
    std::memcpy(packet.data, text, sizeof packet.data);
    return packet;
}

std::array<uint8_t, 9> kqlink_frame_packet(const kqdev_packet& packet) {
    std::array<uint8_t, 9> frame{};
    frame[0] = KQLINK_FRAME_START;
    // The packet is 5 bytes, so the CRC lands at frame bytes 7 and 8.
    frame[1] = sizeof packet;
    std::memcpy(&frame[2], &packet, sizeof packet);
    const uint16_t crc = crc16(&frame[2], sizeof packet);
    frame[7] = uint8_t(crc & 0xFF);
    frame[8] = uint8_t(crc >> 8);
    return frame;
}

std::vector<uint8_t> kqlink_frame(const uint8_t* payload, std::size_t length) {
    // The length must fit in frame byte 1; a 256-byte payload would otherwise be written as length
    // 0.
    if (length > KQLINK_MAX_PAYLOAD) {
        return {};
    }
    std::vector<uint8_t> frame(length + KQLINK_FRAME_OVERHEAD);
    frame[0] = KQLINK_FRAME_START;
    frame[1] = uint8_t(length);
    // The copy is skipped for an empty payload. The CRC of zero bytes is 0, so an empty frame is
    // F8 00 00 00.
    if (length > 0) {
        std::memcpy(&frame[2], payload, length);
    }
    const uint16_t crc = crc16(payload, length);
    frame[2 + length] = uint8_t(crc & 0xFF);
    frame[3 + length] = uint8_t(crc >> 8);
    return frame;
}
