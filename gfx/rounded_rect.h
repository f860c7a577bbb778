#pragma once
// Filled rectangles whose chosen corners are anti-aliased quarter discs, optionally framed by
// an outline of another colour and optionally coloured per pixel by a filter. A shape is up to
// four quarter discs (or square corner blocks) and up to three flat bands; a translucent shape
// is blended once as a whole, where its parts overlap too. UI thread only.

#include "gfx/blend.h"
#include "gfx/blitter_wrappers.h"
#include "gfx/blitters.h"
#include "gfx/circle.h"
#include "gfx/fill.h"
#include "gfx/image.h"
#include "gfx/opacity_layer.h"

#include <algorithm>
#include <cstdint>
#include <functional>

// Corner bits.
constexpr int GFX_CORNER_TOP_LEFT = 8;
constexpr int GFX_CORNER_TOP_RIGHT = 1;
constexpr int GFX_CORNER_BOTTOM_RIGHT = 2;
constexpr int GFX_CORNER_BOTTOM_LEFT = 4;
constexpr int GFX_CORNERS_ALL = 15;

namespace gfxAlgorithms {

namespace detail {

// A rounded rectangle on int coordinates (the inner shape of an outline may lie beyond the
// 16-bit range of `rect`). `pre` are the blitter arguments before (image, x, y, alpha): the
// filter of a FilteringBlitter, or nothing.
template <class B, class... Pre>
struct RoundedShape {
    image* img;
    uint8_t alpha;
    int x, y, w, h, R;

    RoundedShape(image* target, uint8_t a, int rx, int ry, int rw, int rh, int radius)
        : img(target), alpha(a), x(rx), y(ry), w(rw), h(rh) {
        // A radius larger than the rectangle would put corner blocks outside it: keep every
        // part inside (radii that fit, including the overlapping halves of low shapes, stay).
        R = std::clamp(radius, 0, std::max(std::min(w, h) - 1, 0));
    }

    bool empty() const { return w <= 0 || h <= 0; }

    void fill(uint16_t colour, int fx, int fy, int fw, int fh, const Pre&... pre) const {
        if (fw <= 0 || fh <= 0) {
            return;
        }
        __hwalpha = 255;
        Fill::color<B>(colour, uint8_t(255), uint16_t(fw), uint16_t(fh), pre..., img, fx, fy, alpha);
        __hwalpha = 255;
    }

    // Top left, top right, bottom right, bottom left: a quarter disc or a square block.
    void corners(uint16_t colour, int mask, const Pre&... pre) const {
        const int right = x + w - R - 1;
        const int bottom = y + h - R - 1;
        auto corner = [&](int bit, unsigned parts, int cx, int cy, int bx, int by, int bw) {
            if (mask & bit) {
                Circle::drawParts<B>(R, parts, colour, pre..., img, cx, cy, alpha);
            } else {
                fill(colour, bx, by, bw, R + 1, pre...);
            }
        };
        corner(GFX_CORNER_TOP_LEFT, 24, x + R, y + R, x, y, R);
        corner(GFX_CORNER_TOP_RIGHT, 17, right, y + R, right, y, R + 1);
        corner(GFX_CORNER_BOTTOM_RIGHT, 18, right, bottom, right, bottom, R + 1);
        corner(GFX_CORNER_BOTTOM_LEFT, 20, x + R, bottom, x, bottom, R);
    }

    void draw(uint16_t colour, int mask, const Pre&... pre) const {
        if (empty()) {
            return;
        }
        if (R == 0) {
            fill(colour, x, y, w, h, pre...);
            return;
        }
        corners(colour, mask, pre...);
        if (2 * R + 1 < w) {
            fill(colour, x + R, y, w - 2 * R - 1, R + 1, pre...);
            fill(colour, x + R, y + h - R - 1, w - 2 * R - 1, R + 1, pre...);
        }
        if (2 * R + 2 < h) {
            fill(colour, x, y + R + 1, w, h - 2 * R - 2, pre...);
        }
        __hwalpha = 255;
    }
};

// The frame is drawn as the outer shape's corners and four bands in `outlineColour`; then the
// inside, inset by the outline width with the same radius, paints over the corners.
template <class B>
void drawFramed(image* img, uint16_t colour, uint16_t outlineColour, int outlineWidth, rect r, int radius, int corners,
                uint8_t alpha) {
    const RoundedShape<B> outer(img, alpha, r.x, r.y, r.w, r.h, radius);
    if (outer.empty()) {
        return;
    }
    // The frame bands stay inside the rectangle whatever the width, and are drawn only where
    // the corners leave room for them.
    const int o = std::clamp(outlineWidth, 0, std::min<int>(r.w, r.h));
    const int x = r.x, y = r.y, w = r.w, h = r.h, R = outer.R;
    if (R == 0) {
        outer.fill(outlineColour, x, y, w, h);
    } else {
        outer.corners(outlineColour, corners);
        if (2 * R + 1 < w) {
            outer.fill(outlineColour, x + R, y, w - 2 * R - 1, o);
            outer.fill(outlineColour, x + R, y + h - o, w - 2 * R - 1, o);
        }
        if (2 * R + 2 < h) {
            outer.fill(outlineColour, x, y + R + 1, o, h - 2 * R - 2);
            outer.fill(outlineColour, x + w - o, y + R + 1, o, h - 2 * R - 2);
        }
    }
    __hwalpha = 255;
    RoundedShape<B>(img, alpha, x + o, y + o, w - 2 * o, h - 2 * o, radius).draw(colour, corners);
}

// A translucent shape on a plain target is drawn opaque and blended once as a whole, so that
// the pixels its parts share come out like the rest. The rim of a quarter disc may reach one
// pixel beyond the rectangle.
template <class B, class Draw>
void drawWithShapeOpacity(image* img, rect r, uint8_t alpha, Draw&& draw) {
    if constexpr (B::blends) {
        drawWithOpacity(img, (long long)r.x - 1, (long long)r.y - 1, (long long)r.w + 2, (long long)r.h + 2, alpha,
                        draw);
    } else {
        draw(alpha);
    }
}

}  // namespace detail

template <class B, class... Pre>
void drawRoundedRectImpl(image* img, uint16_t colour, rect r, int radius, int corners, uint8_t alpha,
                         const Pre&... pre) {
    HwAlphaReset reset;
    detail::drawWithShapeOpacity<B>(img, r, alpha, [&](uint8_t a) {
        detail::RoundedShape<B, Pre...>(img, a, r.x, r.y, r.w, r.h, radius).draw(colour, corners, pre...);
    });
}

template <class B>
void drawRoundedRectWithOutlineImpl(image* img, uint16_t colour, uint16_t outlineColour, int outlineWidth, rect r,
                                    int radius, int corners, uint8_t alpha) {
    HwAlphaReset reset;
    detail::drawWithShapeOpacity<B>(img, r, alpha, [&](uint8_t a) {
        detail::drawFramed<B>(img, colour, outlineColour, outlineWidth, r, radius, corners, a);
    });
}

}  // namespace gfxAlgorithms

using gfx_pixelFilter = std::function<uint16_t(int x, int y, uint16_t colour)>;

// A rectangle with the corners in `corners` rounded by `radius`, blended with `alpha`; with a
// filter every pixel's colour is filter(x, y, colour). Column-major targets get it unblended.
// Images that are neither plain nor alpha targets are left alone.
void gfx_drawRoundedRect(image* img, uint16_t colour, rect r, int radius, int corners, uint8_t alpha,
                         gfx_pixelFilter filter = {});

// The same shape filled with `colour` inside a frame `outlineWidth` pixels wide in
// `outlineColour`.
void gfx_drawRoundedRectWithOutline(image* img, uint16_t colour, uint16_t outlineColour, int outlineWidth, rect r,
                                    int radius, int corners, uint8_t alpha);
