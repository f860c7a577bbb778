#pragma once
// The glyph record of a trueFont: an 8-byte header and a run-length code stream of 5-bit
// coverage levels (bits 7-3 the level, bits 2-0 a run of 1..7 pixels; run 0 gives the level to
// every remaining pixel of the box).

#include <cstdint>
#include <vector>

namespace fontgen {

struct GlyphBox {
    int top = 0;      // rows from the drawing y (after the font's baseline shift) to the box
    int bearing = 0;  // columns from the pen to the box
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;  // width x height, 0..255
};

// Coverage 0..255 to the nearest of the 32 levels.
uint8_t coverageLevel(uint8_t coverage);

// The code stream of a box.
std::vector<uint8_t> encodeCoverage(const std::vector<uint8_t>& coverage);

// The whole glyph record; throws std::runtime_error when a field does not fit its width.
std::vector<uint8_t> encodeGlyphRecord(const GlyphBox& box);

}  // namespace fontgen
