/*
 * Measures text in a font by walking its UTF-8 characters and looking up their glyph records. It
 * gives the total advance and height, the columns that hold ink, and the longest byte prefix that
 * fits a width. Characters without a glyph add nothing. The formatted variants print into the
 * 256-byte format buffer first.
 */
#include "gfx/text.h"
#include "gfx/text_format.h"
#include "gfx/utf8.h"

#include <algorithm>

void gfx_sizeText(const trueFont* font, int* width, int* height, const char* text) {
    int w = 0;
    int h = 0;
    utf8_forEach(text, [&](unsigned c) {
        if (const uint8_t* record = gfx_fontGlyph(font, c)) {
            const gfx_glyph glyph = gfx_glyphFields(record);
            w += glyph.advance;
            // Height is the largest sum of glyph height, top offset and the font's baseline shift.
            // A text with no glyphs measures 0 by 0.
            h = std::max(h, glyph.height + glyph.top + font->baselineShift);
        }
    });
    if (width != nullptr) {
        *width = w;
    }
    if (height != nullptr) {
        *height = h;
    }
}

void gfx_textInkColumns(const trueFont* font, const char* text, int* left, int* right) {
    int pen = 0;
    int first = 0;
    int last = -1;
    utf8_forEach(text, [&](unsigned c) {
        if (const uint8_t* record = gfx_fontGlyph(font, c)) {
            const gfx_glyph glyph = gfx_glyphFields(record);
            if (glyph.width > 0 && glyph.height > 0) {
                const int from = pen + glyph.bearing;
                const int to = from + glyph.width - 1;
                // last starts below first, so the first inked glyph sets first outright. Example:
                // bearing 1, width 5 at pen 0 with advance 7, then bearing 0, width 6, gives
                // columns 1 to 12.
                first = last < first ? from : std::min(first, from);
                last = std::max(last, to);
            }
            pen += glyph.advance;
        }
    });
    // A text with no ink reports 0 and 0.
    if (last < first) {
        first = last = 0;
    }
    if (left != nullptr) {
        *left = first;
    }
    if (right != nullptr) {
        *right = last;
    }
}

void gfx_sizeTextF(const trueFont* font, int* width, int* height, const char* format, ...) {
    GFX_FORMAT_TEXT(buffer, format);
    gfx_sizeText(font, width, height, buffer);
}

// Advances never shrink a width, so the longest fitting prefix is found in one forward pass,
// without copying the text.
int gfx_trimText(const trueFont* font, int maxWidth, const char* text) {
    int fitting = 0;
    int width = 0;
    for (const char* cursor = text;; ++cursor) {
        const unsigned c = utf8_character16(utf8_decode(&cursor));
        if (c == 0) {
            break;
        }
        if (const uint8_t* record = gfx_fontGlyph(font, c)) {
            width += gfx_glyphFields(record).advance;
        }
        // The width must stay below maxWidth. Example: with a limit of 10 and advances 4, 4, 4,
        // the result is 2 bytes, since 12 reaches the limit.
        if (width >= maxWidth) {
            break;
        }
        // A byte count up to the end of this character, so a multi-byte character is kept whole.
        fitting = int(cursor + 1 - text);
    }
    return fitting;
}

int gfx_trimTextF(const trueFont* font, int maxWidth, const char* format, ...) {
    GFX_FORMAT_TEXT(buffer, format);
    return gfx_trimText(font, maxWidth, buffer);
}
