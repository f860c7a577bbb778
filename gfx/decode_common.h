#pragma once
// What every image decoder shares: the source rectangle it walks, the walk over the runs of a
// run-coded payload, and unaligned little-endian reads of the payload. UI thread only.
//
// A decoder hands source pixel (sx, sy) of the rectangle r to blitter position
// (sx - r.x1, sy - r.y1); the blitter's origin is where r's top-left corner lands. Callers
// clip against the target first (fixBlitCoordinates), so the blitter runs are not bounds-tested.

#include "gfx/blitters.h"
#include "gfx/image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace gfxAlgorithms::decode {

inline uint16_t load16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Orders the corners and limits the rectangle to the source; false when nothing is left.
inline bool normalise(const image* src, SourceRect* r) {
    if (r->x1 > r->x2) {
        std::swap(r->x1, r->x2);
    }
    if (r->y1 > r->y2) {
        std::swap(r->y1, r->y2);
    }
    r->x1 = std::max(r->x1, 0);
    r->y1 = std::max(r->y1, 0);
    r->x2 = std::min(r->x2, int(src->width) - 1);
    r->y2 = std::min(r->y2, int(src->height) - 1);
    return r->x1 <= r->x2 && r->y1 <= r->y2;
}

// A run-coded payload is read no further than 4 x count bytes of codes after its count: the
// room the image loader reserves there. Well-formed payloads end long before that; a payload
// shorter than width x height pixels simply stops drawing where its codes end.
struct CodeStream {
    const uint8_t* next;
    const uint8_t* end;

    CodeStream(const uint8_t* countField) {
        const uint64_t count = load32(countField);
        next = countField + 4;
        end = next + count * 4;
    }
    bool has(size_t bytes) const { return size_t(end - next) >= bytes; }
};

// The part of the piece of `n` pixels from column `col` of row `row` that lies inside r.
inline bool visible(const SourceRect& r, int row, int col, int n, int* from, int* count) {
    if (row < r.y1 || row > r.y2) {
        return false;
    }
    const int first = std::max(col, r.x1);
    const int last = std::min(col + n - 1, r.x2);
    if (last < first) {
        return false;
    }
    *from = first;
    *count = last - first + 1;
    return true;
}

// Hands the part of a run piece (`n` pixels from column `col` of row `row`) that lies inside r
// to the blitter, unless the run is transparent and the blitter leaves such pixels alone.
// `colourFrom(first)` is what the blitter draws from source column `first` on: one colour, or a
// pointer to the run's colours there.
template <class B, class ColourFrom>
inline void drawPiece(B& b, const SourceRect& r, int row, int col, int n, uint8_t alpha, ColourFrom colourFrom) {
    int from = 0;
    int count = 0;
    if ((alpha != 0 || B::writesTransparent) && visible(r, row, col, n, &from, &count)) {
        b(from - r.x1, row - r.y1, colourFrom(from), uint32_t(count), alpha);
    }
}

// Walks width x height pixels made of runs that continue across row ends. `nextRun(&length)`
// reads the next code and returns false when the codes have run out; `piece(row, col, n)` gets
// each part of a run that lies within one row, in order. Rows below the rectangle are not
// walked: nothing there is drawn.
template <class NextRun, class Piece>
void walkRuns(int width, int height, const SourceRect& r, NextRun&& nextRun, Piece&& piece) {
    uint32_t remaining = 0;
    const int lastRow = std::min(r.y2, height - 1);
    for (int row = 0; row <= lastRow; ++row) {
        int col = 0;
        while (col < width) {
            if (remaining == 0 && !nextRun(&remaining)) {
                return;
            }
            const int n = int(std::min<uint32_t>(remaining, uint32_t(width - col)));
            piece(row, col, n);
            col += n;
            remaining -= uint32_t(n);
        }
    }
}

// The common entry of every decoder: a blitter B is built on the target from (dst, x, y,
// args...), and the decoder walks B's source rectangle (the whole source for whole-image
// kinds). `__hwalpha` is 255 afterwards.
template <class B, class Decoder, class... Args>
void run(Decoder decoder, const image* src, image* dst, int x, int y, Args... args) {
    HwAlphaReset reset;
    if (src == nullptr || dst == nullptr) {
        return;
    }
    B blitter(dst, x, y, args...);
    SourceRect r = blitter.sourceRect(src);
    if (normalise(src, &r)) {
        decoder(src, blitter, r);
    }
}

}  // namespace gfxAlgorithms::decode
