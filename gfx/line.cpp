/*
 * Draws or records thick anti-aliased lines; both apply the same end-point placement first, so a
 * recording matches the drawing.
 */
#include "gfx/line.h"

#include "gfx/draw_observer.h"

void gfx_drawAAline(image* img, int x1, int y1, int x2, int y2, uint16_t colour, int width) {
    HwAlphaReset reset;
    if (img == nullptr || !gfxAlgorithms::Line::placeEnds(y1, y2, width)) {
        return;
    }
    // The observer is told after placeEnds, so it sees the moved end points.
    if (gfx_drawObserved()) {
        GfxDrawCall call = gfx_drawCall(GfxDrawKind::LINE, img, colour, 255, x1, y1);
        call.x2 = x2;
        call.y2 = y2;
        call.width = width;
        gfx_tellDraw(call);
    }
    // Alpha targets are tested first; any encoding but plain RGB565 then draws nothing.
    if (gfx_isAlphaTarget(img)) {
        gfxAlgorithms::Line::draw<gfxAlgorithms::RGB565_ALPHA::blit>(x1, y1, x2, y2, colour, width, img, 0, 0);
    } else if (gfx_imageEncoding(img) == GFX_ENC_RGB565) {
        gfxAlgorithms::Line::draw<gfxAlgorithms::RGB565::blit>(x1, y1, x2, y2, colour, width, img, 0, 0);
    }
}

void gfx_recordAAline(DrawingRecord::Recording& into, int x1, int y1, int x2, int y2, uint16_t colour, int width) {
    if (gfxAlgorithms::Line::placeEnds(y1, y2, width)) {
        gfxAlgorithms::Line::draw<DrawingRecord::Recorder>(x1, y1, x2, y2, colour, width, &into);
    }
}
