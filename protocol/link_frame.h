#pragma once
// Link frames, both directions: 0xF8, payload length L, L payload bytes, CRC-16/XMODEM of the
// payload, low byte first. No byte stuffing. The PC sends five-byte link packets in them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint8_t KQLINK_FRAME_START = 0xF8;
constexpr std::size_t KQLINK_FRAME_OVERHEAD = 4;  // start, length, two CRC bytes
constexpr std::size_t KQLINK_MAX_PAYLOAD = 255;

// CRC-16/XMODEM: polynomial 0x1021, initial 0, not reflected, no final XOR.
uint16_t crc16(const uint8_t* data, std::size_t length);
// One more byte of the same CRC.
uint16_t crc16_update(uint16_t crc, uint8_t byte);

// A link packet: a type byte and four ASCII characters, no terminator.
struct kqdev_packet {
    uint8_t type;
    char data[4];
};
static_assert(sizeof(kqdev_packet) == 5, "a link packet is 5 bytes");

constexpr uint8_t KQLINK_PACKET_TYPE = 0x64;  // 'd': every packet the program sends

kqdev_packet kqlink_packet(const char (&text)[5]);  // type 0x64 and the four characters
inline kqdev_packet kqlink_helo_packet() { return kqlink_packet("HELO"); }
inline kqdev_packet kqlink_ping_packet() { return kqlink_packet("PING"); }
inline kqdev_packet kqlink_sync_packet() { return kqlink_packet("SYNC"); }

// The 9-byte frame of a packet, ready to write in one piece.
std::array<uint8_t, 9> kqlink_frame_packet(const kqdev_packet& packet);

// The frame of any payload of up to 255 bytes; an empty vector for a longer payload.
std::vector<uint8_t> kqlink_frame(const uint8_t* payload, std::size_t length);
