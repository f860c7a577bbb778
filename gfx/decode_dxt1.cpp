/*
 * Decodes one 8-byte DXT1 block into RGB565 pixels: palette derives four colours from the two
 * endpoints, decompressBlock picks one per pixel into a 4 x 4 array, and decompress_dxt1 copies
 * those rows into a caller's buffer at any pitch.
 */
#include "gfx/decode_dxt1.h"

#include "gfx/blitters.h"

namespace gfxAlgorithms::DXT1 {

namespace {

uint16_t pack(int r, int g, int b) {
    return uint16_t((r << 11) | (g << 5) | b);
}

}  // namespace

void palette(const uint8_t* block, uint16_t out[4]) {
    const uint16_t c0 = decode::load16(block);
    const uint16_t c1 = decode::load16(block + 2);
    const int r0 = c0 >> 11, g0 = (c0 >> 5) & 63, b0 = c0 & 31;
    const int r1 = c1 >> 11, g1 = (c1 >> 5) & 63, b1 = c1 & 31;
    out[0] = c0;
    out[1] = c1;
    // The raw 16-bit endpoints are compared, for example c0 = 0xF800 (red 31) and c1 = 0x001F
    // (blue 31) give p2 = pack(20, 0, 10), each channel truncated.
    if (c0 > c1) {
        out[2] = pack((2 * r0 + r1) / 3, (2 * g0 + g1) / 3, (2 * b0 + b1) / 3);
        out[3] = pack((r0 + 2 * r1) / 3, (g0 + 2 * g1) / 3, (b0 + 2 * b1) / 3);
    } else {
        out[2] = pack((r0 + r1) / 2, (g0 + g1) / 2, (b0 + b1) / 2);
        out[3] = 0x0000;
    }
}

void decompressBlock(const uint8_t* block, uint16_t out[16]) {
    uint16_t colours[4];
    palette(block, colours);
    StaticRawBlitter<4> blitter(out);
    for (int y = 0; y < 4; ++y) {
        const uint8_t bits = block[4 + y];
        for (int x = 0; x < 4; ++x) {
            // Two bits per column from the low end, so row bits 0xE4 give columns 0 to 3 palette
            // entries 0, 1, 2 and 3.
            blitter.safe(x, y, colours[(bits >> (2 * x)) & 3]);
        }
    }
}

}  // namespace gfxAlgorithms::DXT1

void decompress_dxt1(uint16_t* out, int pitch, const void* block) {
    uint16_t pixels[16];
    gfxAlgorithms::DXT1::decompressBlock(static_cast<const uint8_t*>(block), pixels);
    // out must hold four rows spaced pitch pixels apart, each at least four pixels wide.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            out[y * pitch + x] = pixels[y * 4 + x];
        }
    }
}

void decompress_dxt1_320(uint16_t* out, const void* block) {
    decompress_dxt1(out, 320, block);
}

void decompress_dxt1_16(uint16_t* out, const void* block) {
    decompress_dxt1(out, 16, block);
}
