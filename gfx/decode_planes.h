#pragma once
// Decoders of the plane encodings: RGB565 (one colour plane, opaque) and RGB565_ALPHA (a colour
// plane followed by an alpha plane). UI thread only.

#include "gfx/decode_common.h"

namespace gfxAlgorithms {

namespace RGB565 {

// Rows of colours at alpha 255, each handed over in one piece.
template <class B>
void decodeRect(const image* src, B& b, const SourceRect& r) {
    const uint16_t* plane = gfx_imagePixels(src);
    const uint32_t n = uint32_t(r.x2 - r.x1 + 1);
    for (int row = r.y1; row <= r.y2; ++row) {
        b(0, row - r.y1, plane + size_t(row) * src->width + r.x1, n, uint8_t(255));
    }
}

template <class B, class... Args>
void decode(const image* src, image* dst, int x, int y, Args... args) {
    decode::run<B>([](const image* s, B& b, const SourceRect& r) { decodeRect(s, b, r); }, src, dst, x, y, args...);
}

}  // namespace RGB565

namespace RGB565_ALPHA {

// Pixel by pixel with the alpha plane's value.
template <class B>
void decodeRect(const image* src, B& b, const SourceRect& r) {
    const uint16_t* plane = gfx_imagePixels(src);
    const uint8_t* alphas = gfx_imagePayload(src) + size_t(src->width) * src->height * 2;
    for (int row = r.y1; row <= r.y2; ++row) {
        const size_t base = size_t(row) * src->width;
        for (int col = r.x1; col <= r.x2; ++col) {
            const uint8_t a = alphas[base + col];
            if (a != 0 || B::writesTransparent) {
                b(col - r.x1, row - r.y1, plane[base + col], 1, a);
            }
        }
    }
}

template <class B, class... Args>
void decode(const image* src, image* dst, int x, int y, Args... args) {
    decode::run<B>([](const image* s, B& b, const SourceRect& r) { decodeRect(s, b, r); }, src, dst, x, y, args...);
}

}  // namespace RGB565_ALPHA

}  // namespace gfxAlgorithms
