#pragma once
// One-line text in the built-in bitmap fonts: drawing with a colour and an alpha into a plain
// RGB565 image or an alpha target, measuring, and trimming to a width. Text is zero-terminated
// UTF-8; there is no wrapping and no kerning. The pen starts at x; y is the top of the line.
// Characters a font lacks are drawn and measured as its white square. UI thread only.

#include "gfx/font.h"
#include "gfx/image.h"

#include <cstdint>

#define GFX_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(printf, formatIndex, firstArgument)))

// A null font draws nothing.
void gfx_drawTextA(image* target, uint16_t colour, uint8_t alpha, const trueFont* font, int x, int y,
                   const char* text);
void gfx_drawText(image* target, uint16_t colour, const trueFont* font, int x, int y, const char* text);
// Formatted into 256 bytes: the output is cut at 255 characters.
void gfx_drawTextFA(image* target, uint16_t colour, uint8_t alpha, const trueFont* font, int x, int y,
                    const char* format, ...) GFX_PRINTF_FORMAT(7, 8);
void gfx_drawTextF(image* target, uint16_t colour, const trueFont* font, int x, int y,
                   const char* format, ...) GFX_PRINTF_FORMAT(6, 7);
// Draws only inside `clip` (as far as it lies in the target).
void gfx_drawTextA_clip(rect clip, image* target, uint16_t colour, uint8_t alpha, const trueFont* font,
                        int x, int y, const char* text);
void gfx_drawText_clip(rect clip, image* target, uint16_t colour, const trueFont* font, int x, int y,
                       const char* text);
// One glyph record with the top-left of its box at (x, y).
void gfx_drawGlyphA(image* target, uint16_t colour, uint8_t alpha, int x, int y, const uint8_t* glyph);

// Width: the sum of the advances. Height: the lowest row below y that the text covers (0 for
// an empty text). Either output may be null. The font must not be null.
void gfx_sizeText(const trueFont* font, int* width, int* height, const char* text);
void gfx_sizeTextF(const trueFont* font, int* width, int* height, const char* format, ...)
    GFX_PRINTF_FORMAT(4, 5);

// The columns, counted from the pen, of the leftmost and the rightmost pixel that the text's
// glyphs may ink (the glyphs' boxes): the text's ink beside the advance that gfx_sizeText adds
// up. Both 0 for a text without ink. Either output may be null. The font must not be null.
void gfx_textInkColumns(const trueFont* font, const char* text, int* left, int* right);

// Byte length of the longest leading part of the text, ending on a whole character, whose width
// is less than maxWidth (0 when maxWidth <= 0). The font must not be null.
int gfx_trimText(const trueFont* font, int maxWidth, const char* text);
int gfx_trimTextF(const trueFont* font, int maxWidth, const char* format, ...) GFX_PRINTF_FORMAT(3, 4);
