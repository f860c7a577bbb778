#pragma once
// Texts kept as drawing records (gfx/drawing_record.h), so that a text drawn again in the same
// font, colour and alpha costs little more than writing its pixels: most of what a frame shows
// is the same text, frame after frame. A record is made the second time a text is drawn (a text
// drawn once, or one whose alpha changes on every frame while it fades, is never recorded), is
// independent of where the text stands, and is kept while it is used: the least recently used
// records go once all of them together pass a few megabytes. UI thread only.

#include <cstdint>

#include "gfx/drawing_record.h"
#include "gfx/font.h"
#include "gfx/image.h"

// Draws `text` as gfx_drawTextA draws it into a plain RGB565 target, writing only inside `bounds`
// (inclusive, inside the target), from its record. False when the text has no record (yet): the
// caller then draws it itself.
bool gfx_textCacheDraw(image* target, const DrawingRecord::Bounds& bounds, uint16_t colour, uint8_t alpha,
                       const trueFont* font, int x, int y, const char* text);

// The records kept and their size, in bytes (tests and benchmarks).
struct TextCacheSize {
    size_t texts;
    size_t bytes;
};
TextCacheSize gfx_textCacheSize();
