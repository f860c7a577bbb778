#pragma once
// Thick anti-aliased straight lines in 10-bit fixed point (1024 = one pixel). Edge pixels take
// their alpha from a 9-step coverage table, so the faintest edge pixel still has alpha 28.
// UI thread only.

#include "gfx/blend.h"
#include "gfx/blitters.h"
#include "gfx/drawing_record.h"
#include "gfx/image.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace gfxAlgorithms::Line {

// Entry k is round(255 * (k + 1) / 9).
inline constexpr uint8_t alpha[9] = {28, 57, 85, 113, 142, 170, 198, 227, 255};

namespace detail {

// One edge pixel, bounds-tested by the blitter; positions beyond int cannot be in the image.
template <class B>
void edge(B& b, long long x, long long y, uint16_t colour, long long index) {
    if (x >= INT_MIN && x <= INT_MAX && y >= INT_MIN && y <= INT_MAX) {
        b.safe(int(x), int(y), colour, alpha[index]);
    }
}

// Solid pixels from (x1, y1) to (x2, y2), a vertical or horizontal span, limited to the image
// before it is handed to the blitter's rectangle fill.
template <class B>
void solid(B& b, long long x1, long long y1, long long x2, long long y2, uint16_t colour) {
    const long long left = std::max(x1, -(long long)b.x0);
    const long long top = std::max(y1, -(long long)b.y0);
    const long long right = std::min(x2, (long long)b.img->width - 1 - b.x0);
    const long long bottom = std::min(y2, (long long)b.img->height - 1 - b.y0);
    if (right < left || bottom < top) {
        return;
    }
    b.safe(int(left), int(top), colour, uint16_t(right - left + 1), uint16_t(bottom - top + 1), uint8_t(255));
}

// The walk's pixels through the blitter, each one tested against the image.
template <class B>
struct CheckedPen {
    B& b;
    uint16_t colour;

    void edge(long long x, long long y, long long index) { detail::edge(b, x, y, colour, index); }
    void solid(long long x1, long long y1, long long x2, long long y2) { detail::solid(b, x1, y1, x2, y2, colour); }
};

// The walk's pixels written straight into a plain RGB565 image or an alpha target, for lines that
// lie wholly inside it. A line of the live graph is a few pixels wide, so the blitter's bounds
// test, clipping and store of `__hwalpha` for every pixel cost more than the pixels themselves.
// Each pixel gets what the blitter gives it: edges blended with gfx_blendRGB565 (alpha target:
// colour and coverage stored), solid pixels the colour (alpha target: alpha 255). `__hwalpha` is
// left as the blitter leaves it, the last edge's alpha, once the walk is done.
template <bool alphaTarget>
class DirectPen {
public:
    template <class B>
    DirectPen(const B& b, uint16_t colour)
        : pixels_(gfx_imagePixels(b.img)),
          alphas_(alphaTarget ? gfx_imageAlphaPlane(b.img) : nullptr),
          width_(b.img->width),
          x0_(b.x0),
          y0_(b.y0),
          colour_(colour) {}

    void edge(long long x, long long y, long long index) {
        const uint8_t a = alpha[index];
        const size_t i = at(x, y);
        if constexpr (alphaTarget) {
            pixels_[i] = uint16_t(colour_);
            alphas_[i] = a;
        } else {
            pixels_[i] = gfx_blendRGB565(pixels_[i], uint16_t(colour_), a);
        }
        last_ = a;
    }

    void solid(long long x1, long long y1, long long x2, long long y2) {
        if (x2 < x1 || y2 < y1) {
            return;
        }
        size_t i = at(x1, y1);
        if (x1 == x2) {
            for (long long y = y1; y <= y2; ++y, i += width_) {
                pixels_[i] = uint16_t(colour_);
                if constexpr (alphaTarget) {
                    alphas_[i] = 255;
                }
            }
            return;
        }
        const size_t n = size_t(x2 - x1 + 1);
        for (long long y = y1; y <= y2; ++y, i += width_) {
            std::fill_n(pixels_ + i, n, uint16_t(colour_));
            if constexpr (alphaTarget) {
                std::memset(alphas_ + i, 255, n);
            }
        }
    }

    void finish() const { __hwalpha = uint16_t(last_); }

private:
    size_t at(long long x, long long y) const { return size_t((y + y0_) * width_ + x + x0_); }

    // Colour and alpha are kept wider than a pixel so that pixel stores cannot alias them and
    // they stay in registers.
    uint16_t* pixels_;
    uint8_t* alphas_;
    long long width_;
    long long x0_;
    long long y0_;
    uint32_t colour_;
    uint32_t last_ = 255;
};

// The blitters whose pixels DirectPen writes exactly as they do.
template <class B>
inline constexpr bool alphaTargetBlit = std::is_same_v<B, RGB565_ALPHA::blit>;
template <class B>
inline constexpr bool directBlit = std::is_same_v<B, RGB565::blit> || alphaTargetBlit<B>;

// Runs `walk` with a pen: the direct one when `direct` is set, the blitter allows it and the
// footprint (columns left..right, rows top..bottom, blitter positions) lies inside the image.
template <class B, class Walk>
void withPen(B& b, uint16_t colour, bool direct, long long left, long long top, long long right, long long bottom,
             Walk walk) {
    if constexpr (directBlit<B>) {
        if (direct && left >= -(long long)b.x0 && top >= -(long long)b.y0 &&
            right <= (long long)b.img->width - 1 - b.x0 && bottom <= (long long)b.img->height - 1 - b.y0) {
            DirectPen<alphaTargetBlit<B>> pen(b, colour);
            walk(pen);
            pen.finish();
            return;
        }
    }
    CheckedPen<B> pen{b, colour};
    walk(pen);
}

// The line over blitter `b`; `direct` false keeps every pixel on the blitter's bounds-tested path
// (the tests compare the two paths).
template <class B>
void walk(B& b, int x1, int y1, int x2, int y2, uint16_t colour, int width, bool direct) {
    long long X1 = x1 * 1024LL;
    long long Y1 = y1 * 1024LL;
    long long X2 = x2 * 1024LL;
    long long Y2 = y2 * 1024LL;
    if (x1 > x2) {
        std::swap(X1, X2);
        std::swap(Y1, Y2);
    }
    long long dx = X2 - X1;
    long long dy = Y2 - Y1;
    const long long hi = width / 2;
    const long long lo = -(width / 2);

    if ((dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy)) {
        const long long grad = (dy * 1024) / dx;
        const long long xs = (X1 + 512) >> 10;
        const long long cs = 1024 - ((X1 + 512) & 1023);
        const long long xe = (X2 + 512) >> 10;
        const long long ce = (X2 - 512) & 1023;
        const long long ysp = Y1 + ((xs * 1024 - X1) * grad) / 1024;
        const long long yep = Y2 + ((xe * 1024 - X2) * grad) / 1024;
        // The end points are whole pixels, so ysp and yep are Y1 and Y2, and the gradient is
        // rounded towards zero: every column's centre lies between those of the end columns. The
        // pixels of a column reach from lo - 1 to max(hi - 1, lo) rows around its centre.
        const long long top = (std::min(ysp, yep) >> 10) + std::min(lo - 1, hi - 1);
        const long long bottom = (std::max(ysp, yep) >> 10) + std::max(hi - 1, lo);
        const long long firstVisible = -(long long)b.x0;
        const long long lastVisible = (long long)b.img->width - 1 - b.x0;
        withPen(b, colour, direct, xs, top, xe, bottom, [=](auto& pen) {
            auto endColumn = [&](long long x, long long yp, long long cover) {
                const long long c = yp >> 10;
                const long long f = yp & 1023;
                pen.edge(x, c + lo - 1, ((1024 - f) * cover) / 128000);
                pen.solid(x, c + lo, x, c + hi - 2);
                pen.edge(x, c + hi - 1, (f * cover) / 128000);
            };
            endColumn(xs, ysp, cs);
            endColumn(xe, yep, ce);
            const long long first = std::max(xs + 1, firstVisible);
            const long long last = std::min(xe - 1, lastVisible);
            for (long long x = first; x <= last; ++x) {
                const long long yp = ysp + grad * (x - xs);
                const long long c = yp >> 10;
                const long long f = yp & 1023;
                pen.edge(x, c + lo - 1, (1024 - f) / 125);
                pen.solid(x, c + lo, x, c + hi - 2);
                pen.edge(x, c + std::max(hi - 1, lo), f / 125);
            }
        });
    } else {
        if (Y2 < Y1) {
            std::swap(X1, X2);
            std::swap(Y1, Y2);
            dx = -dx;
            dy = -dy;
        }
        const long long grad = dy != 0 ? (dx * 1024) / dy : 0;
        const long long ys = (Y1 + 512) >> 10;
        const long long cs = 1024 - ((Y1 + 512) & 1023);
        const long long ye = (Y2 + 512) >> 10;
        const long long ce = (Y2 - 512) & 1023;
        const long long xsp = X1 + ((ys * 1024 - Y1) * grad) / 1024;
        const long long xep = X2 + ((ye * 1024 - Y2) * grad) / 1024;
        // As for columns; the pixels of a row reach from lo to max(hi, lo + 1) around its centre.
        const long long left = (std::min(xsp, xep) >> 10) + std::min(lo, hi);
        const long long right = (std::max(xsp, xep) >> 10) + std::max(hi, lo + 1);
        const long long firstVisible = -(long long)b.y0;
        const long long lastVisible = (long long)b.img->height - 1 - b.y0;
        withPen(b, colour, direct, left, ys, right, ye, [=](auto& pen) {
            auto endRow = [&](long long y, long long xp, long long cover) {
                const long long c = xp >> 10;
                const long long f = xp & 1023;
                pen.edge(c + lo, y, ((1024 - f) * cover) / 128000);
                pen.solid(c + lo + 1, y, c + hi - 1, y);
                pen.edge(c + hi, y, (f * cover) / 128000);
            };
            endRow(ys, xsp, cs);
            endRow(ye, xep, ce);
            const long long first = std::max(ys + 1, firstVisible);
            const long long last = std::min(ye - 1, lastVisible);
            for (long long y = first; y <= last; ++y) {
                const long long xp = xsp + grad * (y - ys);
                const long long c = xp >> 10;
                const long long f = xp & 1023;
                pen.edge(c + lo, y, (1024 - f) / 125);
                pen.solid(c + lo + 1, y, c + hi - 1, y);
                pen.edge(c + std::max(hi, lo + 1), y, f / 125);
            }
        });
    }
}

}  // namespace detail

// Draws the line over blitter B built from `blitterArgs` (its origin is the line's origin).
// Columns (shallow lines) or rows (steep lines) that lie wholly outside the image are skipped
// without being walked, so far-away end points cost nothing; a line wholly inside a plain or
// alpha-target image is written straight into its pixels.
template <class B, class... Args>
void draw(int x1, int y1, int x2, int y2, uint16_t colour, int width, Args... blitterArgs) {
    B b(blitterArgs...);
    detail::walk(b, x1, y1, x2, y2, colour, width, true);
}

// gfx_drawAAline's rule for the end points: nothing is drawn when both lie above the image (false),
// and an end point closer than `width` to the top edge moves down to y = width.
inline bool placeEnds(int& y1, int& y2, int width) {
    if (y1 < 0 && y2 < 0) {
        return false;
    }
    y1 = std::max(y1, width);
    y2 = std::max(y2, width);
    return true;
}

}  // namespace gfxAlgorithms::Line

// A line of `width` pixels from (x1, y1) to (x2, y2) at full opacity, into a plain image or an
// alpha target (edge pixels there get the coverage as their alpha). Nothing is drawn when both
// ends lie above the image; an end point closer than `width` to the top edge is moved down to
// y = width. Images of other encodings are left alone.
void gfx_drawAAline(image* img, int x1, int y1, int x2, int y2, uint16_t colour, int width);

// The same line recorded instead of drawn, as it would be drawn into a plain image of the
// recording's size.
void gfx_recordAAline(DrawingRecord::Recording& into, int x1, int y1, int x2, int y2, uint16_t colour, int width);
