#pragma once
// DXT1 (BC1 colour) blocks: 8 bytes per 4 x 4 pixels, u16 c0, u16 c1, then one byte per block
// row whose bits 2j and 2j+1 index the palette for column j. Palette p0 = c0, p1 = c1; when
// c0 > c1, p2 = (2 c0 + c1) / 3 and p3 = (c0 + 2 c1) / 3, otherwise p2 = (c0 + c1) / 2 and
// p3 = black; per channel, truncating. Every pixel is opaque. UI thread only.

#include "gfx/decode_common.h"

#include <cstdint>

namespace gfxAlgorithms::DXT1 {

// The four palette colours of a block.
void palette(const uint8_t* block, uint16_t out[4]);

// One block into 16 pixels, four rows of four.
void decompressBlock(const uint8_t* block, uint16_t out[16]);

// Blocks walked block row by block row; each pixel inside the image and the rectangle is handed
// to the blitter with alpha 255.
template <class B>
void decodeRect(const image* src, B& b, const SourceRect& r) {
    const int blocksPerRow = (src->width + 3) / 4;
    const uint8_t* blocks = gfx_imagePayload(src);
    uint16_t pixels[16];
    for (int by = r.y1 / 4; by <= r.y2 / 4; ++by) {
        for (int bx = r.x1 / 4; bx <= r.x2 / 4; ++bx) {
            decompressBlock(blocks + (size_t(by) * blocksPerRow + bx) * 8, pixels);
            for (int py = 0; py < 4; ++py) {
                const int sy = by * 4 + py;
                if (sy < r.y1 || sy > r.y2) {
                    continue;
                }
                for (int px = 0; px < 4; ++px) {
                    const int sx = bx * 4 + px;
                    if (sx >= r.x1 && sx <= r.x2) {
                        b(sx - r.x1, sy - r.y1, pixels[py * 4 + px], 1, uint8_t(255));
                    }
                }
            }
        }
    }
}

template <class B, class... Args>
void decode(const image* src, image* dst, int x, int y, Args... args) {
    decode::run<B>([](const image* s, B& b, const SourceRect& r) { decodeRect(s, b, r); }, src, dst, x, y, args...);
}

}  // namespace gfxAlgorithms::DXT1

// One block into a caller's buffer of RGB565 pixels with a row pitch in pixels.
void decompress_dxt1(uint16_t* out, int pitch, const void* block);
void decompress_dxt1_320(uint16_t* out, const void* block);
void decompress_dxt1_16(uint16_t* out, const void* block);
