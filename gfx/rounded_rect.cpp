/*
 * Public rounded-rectangle entry points: each refuses targets it cannot draw into, passes the
 * shape to gfx_tellShape, then runs the shared implementation with a blitter for the target's
 * layout.
 */
#include "gfx/rounded_rect.h"

#include <utility>

#include "gfx/draw_observer.h"

namespace {

// Null images and encodings other than RGB565 and RGB565_ALPHA are refused before anything is told
// or drawn.
bool drawable(const image* img) {
    if (img == nullptr) {
        return false;
    }
    const uint32_t encoding = gfx_imageEncoding(img);
    return encoding == GFX_ENC_RGB565 || encoding == GFX_ENC_RGB565_ALPHA;
}

}  // namespace

void gfx_drawRoundedRect(image* img, uint16_t colour, rect r, int radius, int corners, uint8_t alpha,
                         gfx_pixelFilter filter) {
    using namespace gfxAlgorithms;
    HwAlphaReset reset;
    if (!drawable(img)) {
        return;
    }
    gfx_tellShape(img, colour, alpha, r.x, r.y, r.w, r.h, radius);
    if (!filter) {
        // Column-major targets take the SWAPXY blitter, and other accepted targets take the plain
        // one.
        if (gfx_isSwapXY(img)) {
            drawRoundedRectImpl<RGB565_SWAPXY::blitAlpha>(img, colour, r, radius, corners, alpha);
        } else {
            drawRoundedRectImpl<RGB565::blitAlpha>(img, colour, r, radius, corners, alpha);
        }
        return;
    }
    // With a filter the blitter is wrapped in FilteringBlitter, and the filter follows as an extra
    // argument to the implementation.
    const gfx_pixelFilter copy = std::move(filter);
    if (gfx_isSwapXY(img)) {
        drawRoundedRectImpl<FilteringBlitter<RGB565_SWAPXY::blitAlpha>>(img, colour, r, radius, corners, alpha, copy);
    } else {
        drawRoundedRectImpl<FilteringBlitter<RGB565::blitAlpha>>(img, colour, r, radius, corners, alpha, copy);
    }
}

void gfx_drawRoundedRectWithOutline(image* img, uint16_t colour, uint16_t outlineColour, int outlineWidth, rect r,
                                    int radius, int corners, uint8_t alpha) {
    using namespace gfxAlgorithms;
    HwAlphaReset reset;
    if (!drawable(img)) {
        return;
    }
    // With an outline the shape is told in the outline colour; a width of zero or less tells the
    // fill colour.
    gfx_tellShape(img, outlineWidth > 0 ? outlineColour : colour, alpha, r.x, r.y, r.w, r.h, radius);
    if (gfx_isSwapXY(img)) {
        drawRoundedRectWithOutlineImpl<RGB565_SWAPXY::blitAlpha>(img, colour, outlineColour, outlineWidth, r, radius,
                                                                 corners, alpha);
    } else {
        drawRoundedRectWithOutlineImpl<RGB565::blitAlpha>(img, colour, outlineColour, outlineWidth, r, radius, corners,
                                                          alpha);
    }
}
