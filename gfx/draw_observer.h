#pragma once
// A look at what a frame's drawing calls put where, for the tests that check how screens are
// laid out: an observer handed in here is told of every text, image, filled shape and line
// before it is drawn, with what the call was given (into any target: the observer picks the
// ones it wants). A call that another drawing call makes on its behalf is not told again. The
// program sets no observer; a drawing call then costs one test of a pointer.
// UI thread only, as the drawing calls.

#include <cstdint>

#include "gfx/font.h"
#include "gfx/image.h"

enum class GfxDrawKind : uint8_t {
    TEXT,   // one line of `text` in `font`, the pen starting at x, y the top of the line
    IMAGE,  // the source rectangle (sx, sy, w, h) of `source` with its top-left at (x, y)
    SHAPE,  // the box (x, y, w, h) filled, its corners rounded by `radius` (a disc: half its width)
    LINE,   // from (x, y) to (x2, y2), `width` pixels wide
};

struct GfxDrawCall {
    GfxDrawKind kind = GfxDrawKind::TEXT;
    const image* target = nullptr;
    // Whether the call writes only inside `clip` (besides the target's own edges).
    bool clipped = false;
    rect clip{0, 0, 0, 0};
    uint16_t colour = 0;  // texts, shapes, lines, and images drawn in a mask colour
    uint8_t alpha = 255;
    int x = 0;
    int y = 0;
    const trueFont* font = nullptr;  // TEXT
    const char* text = nullptr;      // TEXT
    const image* source = nullptr;   // IMAGE
    bool masked = false;             // IMAGE: drawn in `colour`
    int sx = 0;                      // IMAGE
    int sy = 0;                      // IMAGE
    int w = 0;                       // IMAGE, SHAPE
    int h = 0;                       // IMAGE, SHAPE
    int radius = 0;                  // SHAPE
    int x2 = 0;                      // LINE
    int y2 = 0;                      // LINE
    int width = 0;                   // LINE
};

using GfxDrawObserver = void (*)(const GfxDrawCall& call);

// Null stops the telling.
void gfx_setDrawObserver(GfxDrawObserver observer);

// For the drawing calls: tells the observer, if there is one.
void gfx_tellDraw(const GfxDrawCall& call);

// Whether an observer is listening: the drawing calls build their GfxDrawCall only then.
bool gfx_drawObserved();

// A call with the fields every kind has; `clip` null for a call that writes anywhere in the target.
GfxDrawCall gfx_drawCall(GfxDrawKind kind, const image* target, uint16_t colour, uint8_t alpha, int x, int y,
                         const rect* clip = nullptr);

// For the filled shapes: tells the observer, if there is one, of the box (x, y, w, h) with its
// corners rounded by `radius`.
void gfx_tellShape(const image* target, uint16_t colour, uint8_t alpha, int x, int y, int w, int h, int radius);
