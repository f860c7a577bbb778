/*
 * Checks link framing and the PIN helpers. crc16 computes the checksum. kqlink_frame wraps a
 * payload as the start byte 0xF8, a one-byte length, the unchanged payload, then the CRC low byte
 * first. kqlink_frame_packet does the same for the fixed packets from kqlink_helo_packet,
 * kqlink_ping_packet and kqlink_sync_packet. kqlink_pin_packet_from accepts exactly four decimal
 * digits, and kqlink_pin_packet takes them from the KQLINK_PIN environment variable.
 */
#include "link/link_pin.h"
#include "protocol/link_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Returns the bytes of a C string without its terminator.
std::vector<uint8_t> bytes(const char* text) {
    return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
}

TEST(LinkFrame, Crc16MatchesTheXmodemCheckValues) {
    const auto check = bytes("123456789");
    // 0x31C3 is the XMODEM check value for these nine digits.
    EXPECT_EQ(crc16(check.data(), check.size()), 0x31C3);
    // An empty input leaves the CRC at its starting value of 0.
    EXPECT_EQ(crc16(nullptr, 0), 0x0000);
    const uint8_t one = 0x80;
    EXPECT_EQ(crc16(&one, 1), 0x9188);
    // The running form gives the same result byte by byte.
    uint16_t crc = 0;
    for (uint8_t b : check) {
        crc = crc16_update(crc, b);
    }
    EXPECT_EQ(crc, 0x31C3);
}

TEST(LinkFrame, PacketFramesAreExact) {
    using Frame = std::array<uint8_t, 9>;
    // Each frame is 9 bytes: start byte, length 5, the type byte 0x64 and four letters, then the
    // two CRC bytes.
    EXPECT_EQ(kqlink_frame_packet(kqlink_helo_packet()),
              (Frame{0xF8, 0x05, 0x64, 0x48, 0x45, 0x4C, 0x4F, 0x52, 0x7C}));
    EXPECT_EQ(kqlink_frame_packet(kqlink_ping_packet()),
              (Frame{0xF8, 0x05, 0x64, 'P', 'I', 'N', 'G', 0x3D, 0x70}));
    EXPECT_EQ(kqlink_frame_packet(kqlink_sync_packet()),
              (Frame{0xF8, 0x05, 0x64, 'S', 'Y', 'N', 'C', 0x06, 0xE8}));
}

TEST(LinkFrame, LongerFramesAndLimits) {
    // The payload contains the start byte 0xF8 and 0x00, and the frame copies them as they are.
    const uint8_t payload[10] = {0x64, 'R', 'E', 'S', 'E', 'T', 0xF8, 0x00, 0xFF, 0x01};
    const std::vector<uint8_t> frame = kqlink_frame(payload, sizeof payload);
    ASSERT_EQ(frame.size(), 14u);
    EXPECT_EQ(frame[0], 0xF8);
    EXPECT_EQ(frame[1], 10);
    EXPECT_EQ(std::vector<uint8_t>(frame.begin() + 2, frame.begin() + 12),
              std::vector<uint8_t>(payload, payload + 10));  // no byte stuffing
    const uint16_t crc = crc16(payload, sizeof payload);
    // The CRC covers only the payload, not the start or length byte, and is stored low byte first.
    EXPECT_EQ(frame[12], crc & 0xFF);
    EXPECT_EQ(frame[13], crc >> 8);

    const std::vector<uint8_t> big(255, 0xF8);
    // The one-byte length caps the payload at 255, which gives a 259-byte frame; one more byte
    // makes kqlink_frame return an empty vector.
    EXPECT_EQ(kqlink_frame(big.data(), big.size()).size(), 259u);
    const std::vector<uint8_t> tooBig(256, 0);
    EXPECT_TRUE(kqlink_frame(tooBig.data(), tooBig.size()).empty());
    // An empty payload still gives a 4-byte frame with length 0 and a CRC of 0.
    EXPECT_EQ(kqlink_frame(nullptr, 0), (std::vector<uint8_t>{0xF8, 0, 0, 0}));
}

TEST(LinkPin, FourDigitsMakeThePinPacket) {
    std::string message = "untouched";
    // On success the message is left as it was.
    auto packet = kqlink_pin_packet_from("0427", &message);
    ASSERT_TRUE(packet.has_value());
    EXPECT_EQ(packet->type, 0x64);
    EXPECT_EQ(std::string(packet->data, 4), "0427");
    EXPECT_EQ(message, "untouched");
}

TEST(LinkPin, MissingOrMalformedPinsGiveAMessageWithoutTheValue) {
    struct Case {
        const char* value;
        std::string message;
    };
    const std::string missing = "KQLINK_PIN is not set: set it to the four-digit link PIN of the device";
    const std::string malformed = "KQLINK_PIN must be exactly four decimal digits";
    // A null or empty value counts as missing. Any other value that is not exactly four decimal
    // digits gets the fixed malformed message, which never quotes the value. This includes a
    // leading space, a sign and a trailing newline.
    const std::vector<Case> cases = {
        {nullptr, missing}, {"", missing},        {"123", malformed},  {"12345", malformed},
        {"12a4", malformed}, {" 123", malformed}, {"1234\n", malformed}, {"-123", malformed},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_FALSE(kqlink_pin_packet_from(c.value, &message).has_value());
        EXPECT_EQ(message, c.message);
    }
}

TEST(LinkPin, ReadsTheEnvironment) {
    std::string message;
    // The test changes the process environment. After the variable is unset, the call fails with
    // the missing message.
    ASSERT_EQ(setenv("KQLINK_PIN", "9876", 1), 0);
    auto packet = kqlink_pin_packet(&message);
    ASSERT_TRUE(packet.has_value());
    EXPECT_EQ(std::string(packet->data, 4), "9876");
    ASSERT_EQ(unsetenv("KQLINK_PIN"), 0);
    EXPECT_FALSE(kqlink_pin_packet(&message).has_value());
    EXPECT_NE(message.find("not set"), std::string::npos);
}

}  // namespace
