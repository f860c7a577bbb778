/*
 * Implements the wire encoders: a bitwise CRC, the 0xF8 framing, and Record. Record's setters
 * write into a zeroed byte vector through a bounds-checked accessor and return the record so calls
 * can be chained. A finished record is emitted either as the checksummed 12-byte short form or as
 * a frame.
 */
#include "tools/devenc/record_encoder.h"

#include <algorithm>
#include <stdexcept>

namespace devenc {

uint16_t crc16Xmodem(const uint8_t* data, size_t length) {
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= uint16_t(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit) {
            // Shifts most significant bit first with polynomial 0x1021, starting from 0 with no
            // final XOR.
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        }
    }
    return crc;
}

std::vector<uint8_t> frame(const std::vector<uint8_t>& payload) {
    if (payload.size() > 255) {
        throw std::length_error("a frame carries at most 255 payload bytes");
    }
    std::vector<uint8_t> out;
    out.reserve(payload.size() + 4);
    out.push_back(0xF8);
    out.push_back(uint8_t(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    const uint16_t crc = crc16Xmodem(payload.data(), payload.size());
    // The CRC follows the payload low byte first, so 0x1234 goes out as 34 12.
    out.push_back(uint8_t(crc));
    out.push_back(uint8_t(crc >> 8));
    return out;
}

// A zero length still gets one byte, so the identifier always has a place.
Record::Record(uint8_t id, size_t length) : bytes_(std::max<size_t>(length, 1), 0) { bytes_[0] = id; }

uint8_t& Record::at(int n) {
    if (n < 0 || size_t(n) >= bytes_.size()) {
        throw std::out_of_range("record byte outside the record");
    }
    return bytes_[size_t(n)];
}

Record& Record::byte(int n, uint8_t value) {
    at(n) = value;
    return *this;
}

Record& Record::plus1(int n, int value) { return byte(n, uint8_t(value + 1)); }

Record& Record::word(int n, uint16_t value) {
    at(n) = uint8_t(value & 0xFF);
    // Only the high byte carries the +1: 0x1234 is written as 34 13, and 0 as 00 01.
    at(n + 1) = uint8_t((value >> 8) + 1);
    return *this;
}

Record& Record::emgUnits(int n, uint16_t units) { return word(n, uint16_t(units & 0x7FFF)); }

Record& Record::emgTenths(int n, uint16_t tenths) { return word(n, uint16_t(0x8000 | (tenths & 0x7FFF))); }

Record& Record::plainWord(int n, uint16_t value) {
    at(n) = uint8_t(value);
    at(n + 1) = uint8_t(value >> 8);
    return *this;
}

Record& Record::plainLong(int n, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at(n + i) = uint8_t(value >> (8 * i));
    }
    return *this;
}

Record& Record::hms(int n, uint32_t seconds) {
    at(n) = uint8_t(seconds % 60);
    at(n + 1) = uint8_t(seconds / 60 % 60);
    // Only hours carry the +1 and they are not wrapped: 3725 s is written as 05, 02, 02.
    at(n + 2) = uint8_t(seconds / 3600 + 1);
    return *this;
}

Record& Record::text(int n, std::string_view text, int width) {
    for (int i = 0; i < width; ++i) {
        at(n + i) = size_t(i) < text.size() ? uint8_t(text[size_t(i)]) : 0;
    }
    return *this;
}

Record& Record::bytes(int n, const uint8_t* data, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        at(n + int(i)) = data[i];
    }
    return *this;
}

std::vector<uint8_t> Record::shortForm() const {
    if (bytes_.size() > 10) {
        throw std::length_error("a short record has an identifier and nine data bytes");
    }
    // Byte 0 stays 0, bytes 1..10 hold the record padded with zeros, and byte 11 holds their sum
    // modulo 256.
    std::vector<uint8_t> out(12, 0);
    std::copy(bytes_.begin(), bytes_.end(), out.begin() + 1);
    uint8_t sum = 0;
    for (int i = 1; i <= 10; ++i) {
        sum = uint8_t(sum + out[size_t(i)]);
    }
    out[11] = sum;
    return out;
}

}  // namespace devenc
