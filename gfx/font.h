#pragma once
// The trueFont record: constant bytes compiled into the program, read in place (never loaded
// or unpacked). Layout, multi-byte fields little-endian, offsets from the record's start:
//   0 height, 1 baselineShift (signed), 2 descentLine, 3 lineHeight,
//   4 quick table: 95 u16 glyph offsets of U+0020..U+007E (0: look in the code table),
//   194 two reserved bytes, 196 u16 code count n, 198 n u16 codes (ascending),
//   198 + 2n n u32 glyph offsets, 198 + 6n u32 size of the glyph records that follow.
// Glyph offsets count from offset 198 + 6n, so the first record has offset 4.
// A glyph record: i8 top, i8 bearing, u8 width, u8 height, u8 advance, u8 reserved,
// u16 code bytes, then the code stream: one byte per run, bits 7-3 a level 0..31, bits 2-0 a
// run of 1..7 pixels, runs continuing from row to row; run 0 gives its level to all remaining
// pixels of the box.

#include <cstdint>

struct trueFont {
    uint8_t height;
    int8_t baselineShift;
    uint8_t descentLine;
    uint8_t lineHeight;
    // the tables and glyph records follow in the same constant block
};
static_assert(sizeof(trueFont) == 4, "the metrics are the record's first four bytes");

// The character drawn for characters that a font lacks: WHITE SQUARE.
constexpr unsigned GFX_MISSING_CHARACTER = 0x25A1;

// The fields of a glyph record.
struct gfx_glyph {
    int top;       // rows from the drawing y (after baselineShift) to the box
    int bearing;   // columns from the pen to the box
    int width;
    int height;
    int advance;
    int codeBytes;
    const uint8_t* codes;
};

inline gfx_glyph gfx_glyphFields(const uint8_t* record) {
    return gfx_glyph{int8_t(record[0]), int8_t(record[1]), record[2], record[3], record[4],
                     record[6] | (record[7] << 8), record + 8};
}

// The glyph record of `character` if the font has one, else null.
const uint8_t* gfx_fontFindGlyph(const trueFont* font, unsigned character);

// The glyph that draws `character`: its own, else the font's white square, else null (the
// character is then skipped).
const uint8_t* gfx_fontGlyph(const trueFont* font, unsigned character);

// The alpha 0..255 of a code level 0..31: level x 255 / 31, rounded down.
inline uint8_t gfx_glyphLevelAlpha(unsigned level) {
    static constexpr uint8_t alphas[32] = {0,   8,   16,  24,  32,  41,  49,  57,  65,  74,  82,
                                           90,  98,  106, 115, 123, 131, 139, 148, 156, 164, 172,
                                           180, 189, 197, 205, 213, 222, 230, 238, 246, 255};
    return alphas[level & 31];
}
