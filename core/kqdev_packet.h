#pragma once
// The five-byte request that the mirror sends to the device: a type byte and four ASCII
// characters, framed on the wire as 0xF8, 5, the packet, CRC-16/XMODEM low byte first.

#include <cstdint>

struct __attribute__((packed)) kqdev_packet {
    uint8_t type;
    uint8_t data[4];  // ASCII, no terminator
};
static_assert(sizeof(kqdev_packet) == 5, "a link packet is five bytes on the wire");

// Every request of the mirror has this type ('d').
constexpr uint8_t KQDEV_PACKET_REQUEST = 0x64;

// A request packet carrying `text`, which must have four characters.
constexpr kqdev_packet kqdev_make_packet(const char (&text)[5]) {
    return kqdev_packet{KQDEV_PACKET_REQUEST,
                        {uint8_t(text[0]), uint8_t(text[1]), uint8_t(text[2]), uint8_t(text[3])}};
}
