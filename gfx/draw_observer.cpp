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
