#include "gfx/blend.h"

uint16_t __hwalpha = 255;

// The span loops run over whole frames every turn. They are compiled twice, for the baseline
// instruction set and for AVX2 (twice the 16-bit lanes), and the loader picks the one the
// processor runs; the weight is a local so that the loops vectorise.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define GFX_SPAN_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define GFX_SPAN_CLONES
#endif

GFX_SPAN_CLONES void gfx_blendSpan(uint16_t* p, uint16_t c, uint32_t n, uint32_t weight) {
    const int w = int(weight);
    for (uint32_t i = 0; i < n; ++i) {
        p[i] = gfx_blendChannels(p[i], c, w);
    }
}

GFX_SPAN_CLONES void gfx_blendSpan(uint16_t* p, const uint16_t* src, uint32_t n, uint32_t weight) {
    const int w = int(weight);
    for (uint32_t i = 0; i < n; ++i) {
        p[i] = gfx_blendChannels(p[i], src[i], w);
    }
}

GFX_SPAN_CLONES void gfx_blendSpanWeights(uint16_t* p, uint16_t c, const uint8_t* weights, uint32_t n) {
    // Whole vectors in the per-channel form; the few pixels left (most spans of a text's edges are
    // shorter than a vector) in the 32-bit form, half the work per pixel, the same pixels.
    const uint32_t vectors = n & ~15u;
    uint32_t i = 0;
    for (; i < vectors; ++i) {
        p[i] = gfx_blendChannels(p[i], c, weights[i]);
    }
    for (; i < n; ++i) {
        p[i] = gfx_blendWeighted(p[i], c, weights[i]);
    }
}
