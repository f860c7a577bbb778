#pragma once
// Blitters that wrap another blitter: one passes every colour through a filter function of the
// pixel's target coordinates, the other drops every pixel outside a clip rectangle.
// UI thread only.

#include "gfx/blitters.h"

#include <functional>
#include <utility>

namespace gfxAlgorithms {

// The colour is passed through `filter(targetX, targetY, colour)` before B draws it. An empty
// filter raises std::bad_function_call at the first pixel drawn.
template <class B>
struct FilteringBlitter {
    using Filter = std::function<uint16_t(int x, int y, uint16_t colour)>;
    static constexpr bool filtersEachPixel = true;
    static constexpr bool blends = B::blends;

    Filter filter;
    B inner;

    template <class... Args>
    explicit FilteringBlitter(Filter f, Args&&... args) : filter(std::move(f)), inner(std::forward<Args>(args)...) {}

    bool inImage(int x, int y) const { return inner.inImage(x, y); }

    void safe(int x, int y, uint16_t colour) { safe(x, y, colour, uint8_t(255)); }
    void safe(int x, int y, uint16_t colour, uint8_t alpha) {
        if (!inner.inImage(x, y)) {
            return;
        }
        inner.safe(x, y, filter(inner.x0 + x, inner.y0 + y, colour), alpha);
    }

    // Column by column; each pixel's colour is filter(pixel, filter(top-left of the clipped
    // rectangle, colour)), so a filter that ignores its colour argument colours by position.
    void safe(int x, int y, uint16_t colour, uint16_t w, uint16_t h, uint8_t alpha) {
        detail::Box box;
        if (!detail::clipToImage((long long)inner.x0 + x, (long long)inner.y0 + y, w, h, inner.img->width,
                                 inner.img->height, &box)) {
            return;
        }
        for (int tx = box.x; tx < box.x + box.w; ++tx) {
            for (int ty = box.y; ty < box.y + box.h; ++ty) {
                const uint16_t first = filter(box.x, box.y, colour);
                inner.safe(tx - inner.x0, ty - inner.y0, filter(tx, ty, first), alpha);
            }
        }
    }
};

// Pixels outside the clip rectangle or outside the image are not drawn. The rectangle is
// normalised when the blitter is built: its edges are limited to the image, and edges that
// cross are exchanged (a clip of width 0 at x = 10 keeps the columns 9 and 10). A clip that
// lies wholly beside the image keeps nothing.
template <class B>
struct ClippedBlitter {
    static constexpr bool writesTransparent = B::writesTransparent;

    B inner;
    int left;
    int top;
    int right;
    int bottom;

    template <class... Args>
    explicit ClippedBlitter(rect clip, Args&&... args) : inner(std::forward<Args>(args)...) {
        if (besideImage(clip.x, clip.w, inner.img->width) || besideImage(clip.y, clip.h, inner.img->height)) {
            // A clip wholly beside the image would otherwise be folded back onto its edge.
            left = top = 0;
            right = bottom = -1;
            return;
        }
        left = std::max<int>(clip.x, 0);
        top = std::max<int>(clip.y, 0);
        right = std::min<int>(clip.x + clip.w, inner.img->width) - 1;
        bottom = std::min<int>(clip.y + clip.h, inner.img->height) - 1;
        if (right < left) {
            std::swap(left, right);
        }
        if (bottom < top) {
            std::swap(top, bottom);
        }
        // What lies outside the image is never drawn; keep only what lies inside it.
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min<int>(right, inner.img->width - 1);
        bottom = std::min<int>(bottom, inner.img->height - 1);
    }

    // Whether a clip span lies wholly outside 0..size-1. A span of length 0 stands for the two
    // lines around its position, so it is beside the image only when both are.
    static bool besideImage(int position, int length, int size) {
        if (length == 0) {
            return position < 0 || position > size;
        }
        return position >= size || position + length <= 0;
    }

    bool visible(int x, int y) const {
        const long long tx = (long long)inner.x0 + x;
        const long long ty = (long long)inner.y0 + y;
        return tx >= left && tx <= right && ty >= top && ty <= bottom;
    }

    SourceRect sourceRect(const image* src) const { return inner.sourceRect(src); }

    void safe(int x, int y, uint16_t colour) { safe(x, y, colour, uint8_t(255)); }
    void safe(int x, int y, uint16_t colour, uint8_t alpha) {
        if (visible(x, y)) {
            inner.safe(x, y, colour, alpha);
        }
    }

    void safe(int x, int y, uint16_t colour, uint16_t w, uint16_t h, uint8_t alpha) {
        int from = 0;
        int count = 0;
        int rowFrom = 0;
        int rows = 0;
        if (clipSpan(inner.x0, x, w, left, right, &from, &count) &&
            clipSpan(inner.y0, y, h, top, bottom, &rowFrom, &rows)) {
            inner.safe(x + from, y + rowFrom, colour, uint16_t(count), uint16_t(rows), alpha);
        }
    }

    void operator()(int x, int y, uint16_t colour, uint32_t count, uint8_t alpha) {
        int from = 0;
        int n = 0;
        if (rowVisible(y) && clipSpan(inner.x0, x, count, left, right, &from, &n)) {
            inner(x + from, y, colour, uint32_t(n), alpha);
        }
    }

    void operator()(int x, int y, const uint16_t* src, uint32_t count, uint8_t alpha) {
        int from = 0;
        int n = 0;
        if (rowVisible(y) && clipSpan(inner.x0, x, count, left, right, &from, &n)) {
            inner(x + from, y, src + from, uint32_t(n), alpha);
        }
    }

private:
    bool rowVisible(int y) const {
        const long long ty = (long long)inner.y0 + y;
        return ty >= top && ty <= bottom;
    }
    // The part of `length` positions from origin + position that lies in lo..hi: its offset
    // from the start and its length.
    static bool clipSpan(int origin, int position, long long length, int lo, int hi, int* from, int* n) {
        const long long start = (long long)origin + position;
        const long long first = std::max<long long>(start, lo);
        const long long last = std::min<long long>(start + length - 1, hi);
        if (last < first) {
            return false;
        }
        *from = int(first - start);
        *n = int(last - first + 1);
        return true;
    }
};

}  // namespace gfxAlgorithms
