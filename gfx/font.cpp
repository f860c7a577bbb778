/*
 * Finds glyph records in the constant font bytes. Printable ASCII is looked up in the quick table
 * first; other characters, and quick-table entries of 0, go to a binary search of the ascending
 * code table. gfx_fontGlyph falls back to the white square.
 */
#include "gfx/font.h"

namespace {

constexpr unsigned quickFirst = 0x20;
constexpr unsigned quickLast = 0x7E;
constexpr unsigned codeCountOffset = 196;
constexpr unsigned codesOffset = 198;

// Assembled byte by byte, so fields need no alignment.
unsigned read16(const uint8_t* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }

uint32_t read32(const uint8_t* p) { return uint32_t(read16(p)) | (uint32_t(read16(p + 2)) << 16); }

const uint8_t* bytesOf(const trueFont* font) { return reinterpret_cast<const uint8_t*>(font); }

// Binary search of the code table.
const uint8_t* codeTableGlyph(const trueFont* font, unsigned character) {
    const uint8_t* base = bytesOf(font);
    const unsigned count = read16(base + codeCountOffset);
    const uint8_t* codes = base + codesOffset;
    const uint8_t* offsets = codes + 2 * count;
    // The glyph area starts past the 2n code bytes and the 4n offset bytes.
    const uint8_t* glyphArea = codes + 6 * count;
    unsigned low = 0;
    unsigned high = count;
    while (low < high) {
        // Written as low + half the distance so that the sum cannot overflow.
        const unsigned middle = low + (high - low) / 2;
        const unsigned code = read16(codes + 2 * middle);
        if (code == character) {
            return glyphArea + read32(offsets + 4 * middle);
        }
        if (code < character) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return nullptr;
}

}  // namespace

const uint8_t* gfx_fontFindGlyph(const trueFont* font, unsigned character) {
    if (character >= quickFirst && character <= quickLast) {
        const uint8_t* base = bytesOf(font);
        // Example: 'A' (0x41) reads its entry at 4 + 2 × 33 = 70.
        const unsigned offset = read16(base + 4 + 2 * (character - quickFirst));
        if (offset != 0) {
            const unsigned count = read16(base + codeCountOffset);
            return base + codesOffset + 6 * count + offset;
        }
    }
    return codeTableGlyph(font, character);
}

const uint8_t* gfx_fontGlyph(const trueFont* font, unsigned character) {
    const uint8_t* glyph = gfx_fontFindGlyph(font, character);
    // If the font lacks the white square too, the result is null.
    return glyph != nullptr ? glyph : codeTableGlyph(font, GFX_MISSING_CHARACTER);
}
