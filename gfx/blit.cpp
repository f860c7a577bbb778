#include "gfx/blit.h"

#include "gfx/blend.h"
#include "gfx/draw_observer.h"
#include "gfx/image_dispatch.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace gfxAlgorithms;

bool fixBlitCoordinates(const image* src, int* x, int* y, image* dst, uint16_t* sx1, uint16_t* sy1, uint16_t* sx2,
                        uint16_t* sy2) {
    if (src == nullptr || dst == nullptr) {
        return false;
    }
    long long left = *sx1, top = *sy1, right = *sx2, bottom = *sy2;
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    long long tx = *x, ty = *y;
    if (left >= src->width || top >= src->height || tx >= dst->width || ty >= dst->height) {
        return false;
    }
    right = std::min<long long>(right, src->width - 1);
    bottom = std::min<long long>(bottom, src->height - 1);
    if (tx + (right - left + 1) > dst->width) {
        right = left + dst->width - tx - 1;
    }
    if (ty + (bottom - top + 1) > dst->height) {
        bottom = top + dst->height - ty - 1;
    }
    // Wide arithmetic: a far negative position empties the rectangle instead of wrapping it.
    if (tx < 0) {
        left -= tx;
        tx = 0;
    }
    if (ty < 0) {
        top -= ty;
        ty = 0;
    }
    if (right < left || bottom < top) {
        return false;
    }
    *x = int(tx);
    *y = int(ty);
    *sx1 = uint16_t(left);
    *sy1 = uint16_t(top);
    *sx2 = uint16_t(right);
    *sy2 = uint16_t(bottom);
    return true;
}

namespace {

// Only images with a row-major colour plane can be drawn into.
bool drawableTarget(const image* dst) {
    if (dst == nullptr) {
        return false;
    }
    const uint32_t encoding = gfx_imageEncoding(dst);
    return encoding == GFX_ENC_RGB565 || encoding == GFX_ENC_RGB565_ALPHA;
}

bool fitsWhole(const image* src, int x, int y, const image* dst) {
    return x >= 0 && y >= 0 && (long long)x + src->width <= dst->width && (long long)y + src->height <= dst->height;
}

// Source and target of a source-rectangle request, clipped; false when nothing is drawn.
bool prepare(const image* src, int* x, int* y, image* dst, uint16_t* sx1, uint16_t* sy1, uint16_t* sx2,
             uint16_t* sy2) {
    return src != nullptr && drawableTarget(dst) && fixBlitCoordinates(src, x, y, dst, sx1, sy1, sx2, sy2);
}

// A clipped request through the blitters of one operation. The plane encodings are walked by
// a whole-image blitter placed at the clipped position (on an alpha target one that also writes
// the alpha plane); the other encodings by a source blitter that carries the rectangle. `args`
// are the operation's own blitter arguments (alpha, colour), before the rectangle.
template <class PlaneB, class PlaneOnAlphaTargetB, class SourceB, class... Args>
void drawSource(const image* src, int x, int y, image* dst, uint16_t sx1, uint16_t sy1, uint16_t sx2, uint16_t sy2,
                Args... args) {
    HwAlphaReset reset;
    if (!prepare(src, &x, &y, dst, &sx1, &sy1, &sx2, &sy2)) {
        return;
    }
    const SourceRect r{sx1, sy1, sx2, sy2};
    switch (gfx_imageEncoding(src)) {
    case GFX_ENC_RGB565:
    case GFX_ENC_RGB565_ALPHA:
        if (gfx_isAlphaTarget(dst)) {
            PlaneOnAlphaTargetB b(dst, x, y, args...);
            Image::decodeRect(src, b, r);
        } else {
            PlaneB b(dst, x, y, args...);
            Image::decodeRect(src, b, r);
        }
        break;
    default: {
        SourceB b(dst, x, y, args..., sx1, sy1, sx2, sy2);
        Image::decodeRect(src, b, r);
        break;
    }
    }
}

// The source-rectangle requests of the three operations, not told to a draw observer: the
// public calls tell it once, whichever of these they end in.
void blitRect(const image* src, int x, int y, image* dst, uint16_t sx1, uint16_t sy1, uint16_t sx2, uint16_t sy2) {
    drawSource<RGB565::blit, RGB565_ALPHA::blit, RGB565::blitSource>(src, x, y, dst, sx1, sy1, sx2, sy2);
}

void blitRectAlpha(const image* src, int x, int y, image* dst, uint16_t sx1, uint16_t sy1, uint16_t sx2,
                   uint16_t sy2, uint8_t alpha) {
    drawSource<RGB565::blitAlpha, RGB565_ALPHA::blitAlpha, RGB565::blitSourceAlpha>(src, x, y, dst, sx1, sy1, sx2,
                                                                                    sy2, alpha);
}

void blitRectMasked(const image* src, int x, int y, image* dst, uint16_t sx1, uint16_t sy1, uint16_t sx2,
                    uint16_t sy2, uint16_t colour, uint8_t alpha) {
    // Colour plane only, also on an alpha target: rows of an RGB565 source are stored masked
    // and unblended, RGB565_ALPHA pixels blended masked.
    drawSource<RGB565::blitMaskedAlpha, RGB565::blitMaskedAlpha, RGB565::blitSourceMaskedAlpha>(
        src, x, y, dst, sx1, sy1, sx2, sy2, colour, alpha);
}

// Tells a draw observer of an image request: the source rectangle between the corners (any
// order) with its top-left corner at (x, y).
void tellImage(const image* src, int x, int y, const image* dst, int sx1, int sy1, int sx2, int sy2, uint8_t alpha,
               bool masked = false, uint16_t colour = 0, const rect* clip = nullptr) {
    if (src == nullptr || !gfx_drawObserved()) {
        return;
    }
    GfxDrawCall call = gfx_drawCall(GfxDrawKind::IMAGE, dst, colour, alpha, x, y, clip);
    call.source = src;
    call.masked = masked;
    call.sx = std::min(sx1, sx2);
    call.sy = std::min(sy1, sy2);
    call.w = std::abs(sx2 - sx1) + 1;
    call.h = std::abs(sy2 - sy1) + 1;
    gfx_tellDraw(call);
}

void tellWholeImage(const image* src, int x, int y, const image* dst, uint8_t alpha, bool masked = false,
                    uint16_t colour = 0) {
    if (src != nullptr) {
        tellImage(src, x, y, dst, 0, 0, src->width - 1, src->height - 1, alpha, masked, colour);
    }
}

}  // namespace

void gfx_blitSource(const image* src, int x, int y, image* dst, uint16_t sx1, uint16_t sy1, uint16_t sx2,
                    uint16_t sy2) {
    tellImage(src, x, y, dst, sx1, sy1, sx2, sy2, 255);
    blitRect(src, x, y, dst, sx1, sy1, sx2, sy2);
}

void gfx_blitSource_alpha(const image* src, int x, int y, image* dst, uint16_t sx1, uint16_t sy1, uint16_t sx2,
                          uint16_t sy2, uint8_t alpha) {
    tellImage(src, x, y, dst, sx1, sy1, sx2, sy2, alpha);
    blitRectAlpha(src, x, y, dst, sx1, sy1, sx2, sy2, alpha);
}

void gfx_blitSource_masked_alpha(const image* src, int x, int y, image* dst, uint16_t sx1, uint16_t sy1,
                                 uint16_t sx2, uint16_t sy2, uint16_t colour, uint8_t alpha) {
    tellImage(src, x, y, dst, sx1, sy1, sx2, sy2, alpha, true, colour);
    blitRectMasked(src, x, y, dst, sx1, sy1, sx2, sy2, colour, alpha);
}

void gfx_blit(const image* src, int x, int y, image* dst) {
    HwAlphaReset reset;
    if (src == nullptr || !drawableTarget(dst)) {
        return;
    }
    tellWholeImage(src, x, y, dst, 255);
    if (fitsWhole(src, x, y, dst)) {
        Image::blit<RGB565::blit, RGB565_ALPHA::blit, RGB565_SWAPXY::blit>(src, dst, x, y);
    } else {
        blitRect(src, x, y, dst, 0, 0, uint16_t(src->width - 1), uint16_t(src->height - 1));
    }
}

void gfx_blit_alpha(const image* src, int x, int y, image* dst, uint8_t alpha) {
    HwAlphaReset reset;
    if (src == nullptr || !drawableTarget(dst)) {
        return;
    }
    tellWholeImage(src, x, y, dst, alpha);
    if (fitsWhole(src, x, y, dst)) {
        Image::blit<RGB565::blitAlpha, RGB565_ALPHA::blitAlpha, RGB565_SWAPXY::blitAlpha>(src, dst, x, y, alpha);
    } else {
        blitRectAlpha(src, x, y, dst, 0, 0, uint16_t(src->width - 1), uint16_t(src->height - 1), alpha);
    }
}

void gfx_blit_masked_alpha(const image* src, int x, int y, image* dst, uint16_t colour, uint8_t alpha) {
    HwAlphaReset reset;
    if (src == nullptr || !drawableTarget(dst)) {
        return;
    }
    tellWholeImage(src, x, y, dst, alpha, true, colour);
    if (fitsWhole(src, x, y, dst)) {
        Image::blit<RGB565::blitMaskedAlpha, RGB565::blitMaskedAlpha, RGB565_SWAPXY::blitMaskedAlpha>(src, dst, x, y,
                                                                                                      colour, alpha);
    } else {
        blitRectMasked(src, x, y, dst, 0, 0, uint16_t(src->width - 1), uint16_t(src->height - 1), colour, alpha);
    }
}

void gfx_blit_alpha_clip(rect clip, const image* src, int x, int y, image* dst, uint8_t alpha) {
    HwAlphaReset reset;
    if (src == nullptr || dst == nullptr) {
        return;
    }
    tellImage(src, x, y, dst, 0, 0, src->width - 1, src->height - 1, alpha, false, 0, &clip);
    const long long left = std::max<long long>(x, clip.x);
    const long long top = std::max<long long>(y, clip.y);
    const long long right = std::min<long long>((long long)x + src->width, (long long)clip.x + clip.w) - 1;
    const long long bottom = std::min<long long>((long long)y + src->height, (long long)clip.y + clip.h) - 1;
    if (right < left || bottom < top) {
        return;
    }
    blitRectAlpha(src, int(left), int(top), dst, uint16_t(left - x), uint16_t(top - y), uint16_t(right - x),
                  uint16_t(bottom - y), alpha);
}
