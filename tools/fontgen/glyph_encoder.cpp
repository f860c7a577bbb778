/*
 * Turns a rendered glyph box into a trueFont glyph record: coverageLevel quantises each pixel,
 * encodeCoverage run-length codes the levels, and encodeGlyphRecord range-checks the box before
 * putting the 8-byte header in front of the codes.
 */
#include "glyph_encoder.h"

#include <stdexcept>
#include <string>

namespace fontgen {

namespace {

void requireRange(int value, int low, int high, const char* field) {
    if (value < low || value > high) {
        throw std::runtime_error(std::string("glyph ") + field + " out of range: " +
                                 std::to_string(value));
    }
}

}  // namespace

uint8_t coverageLevel(uint8_t coverage) {
    // Rounds to the nearest level: 128 gives (3968 + 127) / 255 = 16 and 255 gives 31, so a level
    // always fits bits 7-3.
    return uint8_t((coverage * 31 + 127) / 255);
}

std::vector<uint8_t> encodeCoverage(const std::vector<uint8_t>& coverage) {
    std::vector<uint8_t> codes;
    size_t i = 0;
    while (i < coverage.size()) {
        const uint8_t level = coverageLevel(coverage[i]);
        size_t run = 1;
        while (i + run < coverage.size() && coverageLevel(coverage[i + run]) == level) {
            ++run;
        }
        // The last run of the box takes one byte whatever its length.
        if (i + run == coverage.size() && run > 7) {
            codes.push_back(uint8_t(level << 3));
            break;
        }
        // Other runs are split into parts of at most 7, so a run of 10 writes level|7 then
        // level|3; no part here is 0, which would claim the rest of the box.
        for (size_t left = run; left > 0;) {
            const size_t part = left < 7 ? left : 7;
            codes.push_back(uint8_t((level << 3) | part));
            left -= part;
        }
        i += run;
    }
    if (codes.empty()) {
        codes.push_back(0x00);  // an empty box still ends its stream
    }
    return codes;
}

std::vector<uint8_t> encodeGlyphRecord(const GlyphBox& box) {
    requireRange(box.top, -128, 127, "top");
    requireRange(box.bearing, -128, 127, "bearing");
    requireRange(box.width, 0, 255, "width");
    requireRange(box.height, 0, 255, "height");
    requireRange(box.advance, 0, 255, "advance");
    const std::vector<uint8_t> codes = encodeCoverage(box.coverage);
    requireRange(int(codes.size()), 1, 0xFFFF, "code length");
    std::vector<uint8_t> record;
    record.reserve(8 + codes.size());
    // Top and bearing are stored as two's-complement bytes (-2 becomes 0xFE); byte 5 is 0 and the
    // code length follows, low byte first.
    for (int field : {box.top & 0xFF, box.bearing & 0xFF, box.width, box.height, box.advance, 0,
                      int(codes.size() & 0xFF), int(codes.size() >> 8)}) {
        record.push_back(uint8_t(field));
    }
    record.insert(record.end(), codes.begin(), codes.end());
    return record;
}

}  // namespace fontgen
