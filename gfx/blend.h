#pragma once
// RGB565 pixel arithmetic shared by every blitter: the blend towards a colour with an 8-bit
// alpha, the product of two alphas, the library-wide current alpha and the 16-bit row fill.
// UI thread only: `__hwalpha` is an unsynchronised global.

#include <algorithm>
#include <cstdint>

// Alpha of the blend in progress. Every drawing call leaves 255 here; nothing reads it before
// storing it, so between calls it has no effect on the pixels.
extern uint16_t __hwalpha;

// Widening puts green in bits 26-21, red in 15-11 and blue in 4-0, with empty guard bits
// between the channels, so that one multiplication blends all three at once.
constexpr uint32_t GFX_EXPANDED_MASK = 0x07E0F81F;

constexpr uint32_t gfx_expandRGB565(uint16_t c) {
    return ((uint32_t(c) << 16) | c) & GFX_EXPANDED_MASK;
}

constexpr uint16_t gfx_narrowRGB565(uint32_t v) {
    return uint16_t(v | (v >> 16));
}

// Blend weight 0..32 of an alpha: 0-3 give 0 (unchanged), 252-255 give 32 (exact colour).
constexpr uint32_t gfx_blendWeight(uint32_t alpha) {
    return (alpha + 4) >> 3;
}

// Target `d` moved towards `c` by weight/32. The subtraction wraps modulo 2^32 on purpose: the
// guard bits absorb the borrows, so each channel comes out as d + floor((c - d) * weight / 32).
constexpr uint16_t gfx_blendWeighted(uint16_t d, uint16_t c, uint32_t weight) {
    const uint32_t d32 = gfx_expandRGB565(d);
    const uint32_t c32 = gfx_expandRGB565(c);
    return gfx_narrowRGB565((d32 + (((c32 - d32) * weight) >> 5)) & GFX_EXPANDED_MASK);
}

constexpr uint16_t gfx_blendRGB565(uint16_t d, uint16_t c, uint8_t alpha) {
    return gfx_blendWeighted(d, c, gfx_blendWeight(alpha));
}

// One channel of the blend on small signed numbers (the difference times 32 fits 16 bits), the
// form that the span loops below use so that they vectorise on 16-bit lanes.
constexpr int gfx_blendChannel(int d, int c, int weight) {
    return d + (int16_t((c - d) * weight) >> 5);
}

constexpr uint16_t gfx_blendChannels(uint16_t d, uint16_t c, int weight) {
    const int r = gfx_blendChannel(d >> 11, c >> 11, weight);
    const int g = gfx_blendChannel((d >> 5) & 63, (c >> 5) & 63, weight);
    const int b = gfx_blendChannel(d & 31, c & 31, weight);
    return uint16_t((r << 11) | (g << 5) | b);
}

// n pixels moved towards one colour, or towards colours of their own, by weight/32 (1..31).
void gfx_blendSpan(uint16_t* p, uint16_t c, uint32_t n, uint32_t weight);
void gfx_blendSpan(uint16_t* p, const uint16_t* src, uint32_t n, uint32_t weight);
// n pixels moved towards one colour, each by its own weight/32 (0: unchanged, 32: the colour).
void gfx_blendSpanWeights(uint16_t* p, uint16_t c, const uint8_t* weights, uint32_t n);

// Product of two alphas: symmetric, product(a, 255) = a, product(a, 0) = 0.
constexpr uint8_t gfx_alphaProduct(uint32_t a, uint32_t b) {
    const uint32_t ab = a * b;
    return uint8_t((ab + (ab >> 8) + 1) >> 8);
}

// Fills nbytes / 2 pixels at dst with value. A plain 16-bit fill: the compiler turns it into
// wide aligned stores, and it writes exactly nbytes / 2 pixels for every count and alignment.
inline void memset16(uint16_t* dst, uint16_t value, uint32_t nbytes) {
    std::fill_n(dst, nbytes / 2, value);
}

// Sets `__hwalpha` back to 255 when a drawing call ends, also when it is left by an exception.
struct HwAlphaReset {
    HwAlphaReset() = default;
    HwAlphaReset(const HwAlphaReset&) = delete;
    HwAlphaReset& operator=(const HwAlphaReset&) = delete;
    ~HwAlphaReset() { __hwalpha = 255; }
};
