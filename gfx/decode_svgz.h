#pragma once
// Decoder of EMBEDDED_SVGZ images: the SVG data are rendered once by the rendered-picture cache
// and the picture's pixels (bytes blue, green, red, alpha; straight alpha) are drawn. The
// picture may be larger than the record says, so pixels that would fall outside the target are
// dropped here. UI thread only.

#include "gfx/decode_common.h"
#include "gfx/svg_cache.h"

#include <climits>

namespace gfxAlgorithms::EMBEDDED_SVGZ {

template <class B>
void decodeRect(const image* src, B& b, const SourceRect& r) {
    const svgrender_image* picture = svgLazyRender(src);
    if (picture == nullptr || picture->data == nullptr || picture->height <= 0 || picture->width <= 0) {
        return;
    }
    const int lastRow = std::min(picture->height - 1, r.y2);
    const int lastCol = std::min(picture->width - 1, r.x2);
    for (int row = r.y1; row <= lastRow; ++row) {
        const uint8_t* p = picture->data + size_t(row) * size_t(picture->stride);
        for (int col = r.x1; col <= lastCol; ++col) {
            const uint8_t* px = p + size_t(col) * 4;
            const uint8_t alpha = px[3];
            const int x = col - r.x1;
            const int y = row - r.y1;
            if (alpha == 0 || !b.inImage(x, y)) {
                continue;
            }
            const uint16_t colour = uint16_t(((px[2] >> 3) << 11) | ((px[1] >> 2) << 5) | (px[0] >> 3));
            b(x, y, colour, 1, alpha);
        }
    }
}

// Whole-image kinds draw the whole picture, whatever its size; source kinds their rectangle.
template <class B, class... Args>
void decode(const image* src, image* dst, int x, int y, Args... args) {
    HwAlphaReset reset;
    if (src == nullptr || dst == nullptr) {
        return;
    }
    B blitter(dst, x, y, args...);
    SourceRect r{0, 0, INT_MAX, INT_MAX};
    if constexpr (B::hasSourceRect) {
        r = blitter.sourceRect(src);
        if (!decode::normalise(src, &r)) {
            return;
        }
    }
    decodeRect(src, blitter, r);
}

}  // namespace gfxAlgorithms::EMBEDDED_SVGZ
