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
#include <cstdint>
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

}  // namespace detail

// Draws the line over blitter B built from `blitterArgs` (its origin is the line's origin).
// Columns (shallow lines) or rows (steep lines) that lie wholly outside the image are skipped
// without being walked, so far-away end points cost nothing.
template <class B, class... Args>
void draw(int x1, int y1, int x2, int y2, uint16_t colour, int width, Args... blitterArgs) {
    B b(blitterArgs...);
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
        auto endColumn = [&](long long x, long long yp, long long cover) {
            const long long c = yp >> 10;
            const long long f = yp & 1023;
            detail::edge(b, x, c + lo - 1, colour, ((1024 - f) * cover) / 128000);
            detail::solid(b, x, c + lo, x, c + hi - 2, colour);
            detail::edge(b, x, c + hi - 1, colour, (f * cover) / 128000);
        };
        endColumn(xs, ysp, cs);
        endColumn(xe, yep, ce);
        const long long first = std::max(xs + 1, -(long long)b.x0);
        const long long last = std::min(xe - 1, (long long)b.img->width - 1 - b.x0);
        for (long long x = first; x <= last; ++x) {
            const long long yp = ysp + grad * (x - xs);
            const long long c = yp >> 10;
            const long long f = yp & 1023;
            detail::edge(b, x, c + lo - 1, colour, (1024 - f) / 125);
            detail::solid(b, x, c + lo, x, c + hi - 2, colour);
            detail::edge(b, x, c + std::max(hi - 1, lo), colour, f / 125);
        }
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
        auto endRow = [&](long long y, long long xp, long long cover) {
            const long long c = xp >> 10;
            const long long f = xp & 1023;
            detail::edge(b, c + lo, y, colour, ((1024 - f) * cover) / 128000);
            detail::solid(b, c + lo + 1, y, c + hi - 1, y, colour);
            detail::edge(b, c + hi, y, colour, (f * cover) / 128000);
        };
        endRow(ys, xsp, cs);
        endRow(ye, xep, ce);
        const long long first = std::max(ys + 1, -(long long)b.y0);
        const long long last = std::min(ye - 1, (long long)b.img->height - 1 - b.y0);
        for (long long y = first; y <= last; ++y) {
            const long long xp = xsp + grad * (y - ys);
            const long long c = xp >> 10;
            const long long f = xp & 1023;
            detail::edge(b, c + lo, y, colour, (1024 - f) / 125);
            detail::solid(b, c + lo + 1, y, c + hi - 1, y, colour);
            detail::edge(b, c + std::max(hi, lo + 1), y, colour, f / 125);
        }
    }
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
