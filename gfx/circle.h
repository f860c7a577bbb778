#pragma once
// Filled anti-aliased discs and quarter discs. One octant is walked with an exact integer
// square root; each step draws a three-pixel rim in every requested quadrant and fills the
// interior row by row. UI thread only.

#include "gfx/blend.h"
#include "gfx/blitters.h"
#include "gfx/image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gfxAlgorithms::Circle {

// Quadrant bits of `parts` (y grows downwards); bit 16 is accepted and has no effect.
constexpr unsigned kTopRight = 1;
constexpr unsigned kBottomRight = 2;
constexpr unsigned kBottomLeft = 4;
constexpr unsigned kTopLeft = 8;

// Larger radii draw nothing: R * R must fit 32 bits, and no image is larger than 65535 pixels.
constexpr int kMaxRadius = 65535;

namespace detail {

// floor(sqrt(n)), bit by bit.
inline uint64_t isqrt(uint64_t n) {
    uint64_t root = 0;
    uint64_t bit = uint64_t(1) << 62;
    while (bit > n) {
        bit >>= 2;
    }
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

template <class B>
concept FiltersEachPixel = B::filtersEachPixel;

template <class B>
const auto& plainBlitter(const B& b) {
    if constexpr (FiltersEachPixel<B>) {
        return b.inner;
    } else {
        return b;
    }
}

// Blitter columns from..to-1 of blitter row y, with the drawing alpha, limited to the image.
template <class B>
void span(B& b, int y, int from, int to, uint16_t colour) {
    const auto& plain = plainBlitter(b);
    const long long ty = (long long)plain.y0 + y;
    if (ty < 0 || ty >= plain.img->height) {
        return;
    }
    const int first = int(std::max<long long>(from, -(long long)plain.x0));
    const int last = int(std::min<long long>(to - 1, (long long)plain.img->width - 1 - plain.x0));
    if (last < first) {
        return;
    }
    if constexpr (FiltersEachPixel<B>) {
        for (int x = first; x <= last; ++x) {
            b.safe(x, y, colour);
        }
    } else {
        b(first, y, colour, uint32_t(last - first + 1), uint8_t(255));
    }
}

}  // namespace detail

// Draws the quadrants of `parts` of a disc of `radius` over blitter B built from
// `blitterArgs`, whose origin is the centre.
template <class B, class... Args>
void drawParts(int radius, unsigned int parts, uint16_t colour, Args... blitterArgs) {
    HwAlphaReset reset;
    B b(blitterArgs...);
    if (radius < 0 || radius > kMaxRadius) {
        return;
    }
    const int R = radius;
    // One mark per row offset 0..R: a row is filled only on its first visit.
    uint8_t small[256];
    std::vector<uint8_t> large;
    uint8_t* marks = small;
    if (R + 1 > int(sizeof small)) {
        large.assign(size_t(R) + 1, 0);
        marks = large.data();
    } else {
        std::fill_n(small, R + 1, 0);
    }
    auto fillRow = [&](int y, int w) {
        if (marks[y] != 0) {
            return;
        }
        marks[y] = 1;
        detail::span(b, y, (parts & kBottomLeft) ? 1 - w : 0, (parts & kBottomRight) ? w : 0, colour);
        // Offset 0: the upper row is the lower row; the halves already drawn are left out.
        const bool leftDone = y == 0 && (parts & kBottomLeft);
        const bool rightDone = y == 0 && (parts & kBottomRight);
        detail::span(b, -y, (parts & kTopLeft) && !leftDone ? 1 - w : 0, (parts & kTopRight) && !rightDone ? w : 0,
                     colour);
    };

    const uint64_t rr = uint64_t(R) * uint64_t(R);
    int i = R;
    int j = -1;
    uint32_t prev = 0;
    do {
        ++j;
        const uint64_t jj = uint64_t(j) * uint64_t(j);
        const uint64_t u = rr >= jj ? rr - jj : jj - rr;
        const uint64_t s = detail::isqrt(u << 32);  // sqrt(u) in 16.16
        const uint32_t D = 65536 - uint32_t(s & 0xFFFF);
        if (D < prev) {
            --i;
        }
        const uint8_t a = uint8_t((uint64_t(D) * 255) >> 16);
        const uint8_t bw = uint8_t(255 - a);

        // Column triple at x = sx*j and row triple at y = sy*j; the order within each quadrant
        // matters where pixels are blended twice.
        auto column = [&](int sx, int sy, bool outerFirst) {
            b.safe(sx * j, sy * i, colour);
            if (outerFirst) {
                b.safe(sx * j, sy * (i + 1), colour, bw);
                b.safe(sx * j, sy * (i - 1), colour, a);
            } else {
                b.safe(sx * j, sy * (i - 1), colour, a);
                b.safe(sx * j, sy * (i + 1), colour, bw);
            }
        };
        auto row = [&](int sx, int sy, bool outerFirst) {
            b.safe(sx * i, sy * j, colour);
            if (outerFirst) {
                b.safe(sx * (i + 1), sy * j, colour, bw);
                b.safe(sx * (i - 1), sy * j, colour, a);
            } else {
                b.safe(sx * (i - 1), sy * j, colour, a);
                b.safe(sx * (i + 1), sy * j, colour, bw);
            }
        };
        if (parts & kTopRight) {
            column(1, -1, true);
            row(1, -1, false);
        }
        if (parts & kBottomRight) {
            row(1, 1, false);
            column(1, 1, false);
        }
        if (parts & kBottomLeft) {
            column(-1, 1, false);
            row(-1, 1, false);
        }
        if (parts & kTopLeft) {
            row(-1, -1, true);
            column(-1, -1, true);
        }
        fillRow(j, i);
        fillRow(i, j);
        prev = D;
    } while (i > j);
}

}  // namespace gfxAlgorithms::Circle

// A whole anti-aliased disc of radius r centred on (cx, cy). Column-major targets get it
// unblended. Radii above Circle::kMaxRadius and images that are neither plain nor alpha targets
// draw nothing.
void gfx_drawAAFilledCircleA(image* img, int cx, int cy, int r, uint16_t colour, uint8_t alpha);
