#pragma once
// Decoding of glyph records straight from the constant font data into a blitter: each code
// byte is a run of one coverage level, split at the box's row ends and clipped to the drawing
// bounds before it reaches the blitter (blitter runs are not bounds-tested). UI thread only.

#include "gfx/blend.h"
#include "gfx/font.h"
#include "gfx/utf8.h"

#include <algorithm>
#include <cstdint>

namespace gfxAlgorithms::TrueFont {

// Inclusive target rectangle that pixels may be drawn in; it lies inside the target image.
struct Bounds {
    int left;
    int top;
    int right;
    int bottom;
};

// Draws one glyph record with the top-left of its box at target (boxX, boxY), through a
// blitter whose origin is the target's (0, 0) and whose own alpha is the text alpha; the run
// alpha is the glyph level. Transparent pixels are skipped unless the blitter writes them
// (alpha targets: there they clear what an earlier, overlapping glyph drew). The code stream
// is read no further than its recorded length.
template <class B>
void decodeGlyph(B& blitter, const Bounds& bounds, const uint8_t* record, int boxX, int boxY, uint16_t colour) {
    const gfx_glyph glyph = gfx_glyphFields(record);
    const int pixels = glyph.width * glyph.height;
    if (pixels == 0) {
        return;
    }
    const bool inside = boxX >= bounds.left && boxY >= bounds.top && boxX + glyph.width - 1 <= bounds.right &&
                        boxY + glyph.height - 1 <= bounds.bottom;
    const uint8_t* code = glyph.codes;
    const uint8_t* const end = code + glyph.codeBytes;
    int done = 0;
    int column = 0;
    int row = 0;
    while (done < pixels && code < end) {
        const unsigned level = *code >> 3;
        int run = *code & 7;
        ++code;
        // Runs longer than 7 pixels are split over several codes of one level: join them, so
        // that the blitter gets whole spans.
        while (run != 0 && code < end && (*code >> 3) == level && (*code & 7) != 0) {
            run += *code & 7;
            ++code;
        }
        int left = run == 0 ? pixels - done : std::min(run, pixels - done);
        done += left;
        const uint8_t alpha = gfx_glyphLevelAlpha(level);
        const bool draw = alpha != 0 || B::writesTransparent;
        while (left > 0) {
            const int count = std::min(left, glyph.width - column);
            if (draw) {
                const int x = boxX + column;
                const int y = boxY + row;
                if (inside) {
                    blitter(x, y, colour, uint32_t(count), alpha);
                } else if (y >= bounds.top && y <= bounds.bottom) {
                    const int from = std::max(x, bounds.left);
                    const int to = std::min(x + count - 1, bounds.right);
                    if (from <= to) {
                        blitter(from, y, colour, uint32_t(to - from + 1), alpha);
                    }
                }
            }
            left -= count;
            column += count;
            if (column == glyph.width) {
                column = 0;
                ++row;
            }
        }
    }
}

// Draws a text on one line: the pen starts at x, y is the top of the line. Characters without
// a glyph (and no white square in the font) are skipped.
template <class B>
void decodeText(B& blitter, const Bounds& bounds, const trueFont* font, int x, int y, const char* text,
                uint16_t colour) {
    int pen = 0;
    utf8_forEach(text, [&](unsigned c) {
        const uint8_t* record = gfx_fontGlyph(font, c);
        if (record == nullptr) {
            return;
        }
        const gfx_glyph glyph = gfx_glyphFields(record);
        decodeGlyph(blitter, bounds, record, x + pen + glyph.bearing, y + font->baselineShift + glyph.top, colour);
        __hwalpha = 255;
        pen += glyph.advance;
    });
}

}  // namespace gfxAlgorithms::TrueFont
