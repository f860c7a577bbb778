#pragma once
// Builds device records as the device puts them on the wire. Written from the wire format
// alone, sharing no code with the decoder, so that a fault on one side cannot hide in the other.
//
// Short record (12 bytes): 0x00, identifier, nine data bytes, the low 8 bits of the sum of the
// identifier and the data bytes. Framed record: 0xF8, payload length, payload, CRC-16/XMODEM of
// the payload, low byte first. Record byte n is byte n of the identifier + data / the payload.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace devenc {

// CRC-16/XMODEM, bit by bit.
uint16_t crc16Xmodem(const uint8_t* data, size_t length);

// Frames any payload (0..255 bytes).
std::vector<uint8_t> frame(const std::vector<uint8_t>& payload);

// One record's bytes, filled field by field in the device's value encodings.
class Record {
public:
    // A record of `length` bytes (identifier included), all zero but the identifier. Short
    // records have 10 (identifier and nine data bytes).
    explicit Record(uint8_t id, size_t length = 10);

    Record& byte(int n, uint8_t value);
    // A byte sent as value + 1 (the receiver subtracts 1).
    Record& plus1(int n, int value);
    // A 16-bit value as its low byte and its high byte plus 1.
    Record& word(int n, uint16_t value);
    // An EMG value as a word: whole units (bit 15 clear) or tenths (bit 15 set); 15 bits each.
    Record& emgUnits(int n, uint16_t units);
    Record& emgTenths(int n, uint16_t tenths);
    Record& plainWord(int n, uint16_t value);
    Record& plainLong(int n, uint32_t value);
    // A duration as seconds, minutes, hours + 1 in bytes n, n + 1, n + 2.
    Record& hms(int n, uint32_t seconds);
    // Text in a field of `width` bytes, cut or padded with zeros.
    Record& text(int n, std::string_view text, int width);
    Record& bytes(int n, const uint8_t* data, size_t length);

    const std::vector<uint8_t>& payload() const { return bytes_; }
    // The short form: needs a record of at most 10 bytes (shorter ones are padded with zeros).
    std::vector<uint8_t> shortForm() const;
    std::vector<uint8_t> framed() const { return frame(bytes_); }

private:
    uint8_t& at(int n);
    std::vector<uint8_t> bytes_;
};

}  // namespace devenc
