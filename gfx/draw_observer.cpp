/*
 * Holds one optional draw observer and forwards draw records to it: gfx_drawCall fills the shared
 * fields, gfx_tellShape adds a shape's box and radius, and both telling functions do nothing while
 * no observer is set.
 */
#include "gfx/draw_observer.h"

namespace {

// Set and read on the UI thread only.
GfxDrawObserver observer = nullptr;

}  // namespace

void gfx_setDrawObserver(GfxDrawObserver newObserver) { observer = newObserver; }

bool gfx_drawObserved() { return observer != nullptr; }

void gfx_tellDraw(const GfxDrawCall& call) {
    if (observer != nullptr) {
        observer(call);
    }
}

GfxDrawCall gfx_drawCall(GfxDrawKind kind, const image* target, uint16_t colour, uint8_t alpha, int x, int y,
                         const rect* clip) {
    GfxDrawCall call;
    call.kind = kind;
    call.target = target;
    call.clipped = clip != nullptr;
    // Without a clip the rectangle is zeroed, and clipped tells the observer whether it holds
    // anything.
    call.clip = clip != nullptr ? *clip : rect{0, 0, 0, 0};
    call.colour = colour;
    call.alpha = alpha;
    call.x = x;
    call.y = y;
    return call;
}

void gfx_tellShape(const image* target, uint16_t colour, uint8_t alpha, int x, int y, int w, int h, int radius) {
    if (observer == nullptr) {
        return;
    }
    GfxDrawCall call = gfx_drawCall(GfxDrawKind::SHAPE, target, colour, alpha, x, y);
    call.w = w;
    call.h = h;
    call.radius = radius;
    observer(call);
}
