/*
 * Feeds each byte of an alpha canvas's alpha plane, which follows its 16-bit colour plane, into an
 * RLEALPHA encoder that hands back the finished image through its callback.
 */
#include "gfx/alpha_optimize.h"

#include "gfx/blend.h"
#include "gfx/rlealpha_encode.h"

image* gfx_optimizeAlphaOnly(const image* src) {
    // Only an alpha target has an alpha plane to read.
    if (src == nullptr || !gfx_isAlphaTarget(src)) {
        return nullptr;
    }
    __hwalpha = 255;
    image* result = nullptr;
    gfxAlgorithms::RLEALPHA::encode encoder(src->width, src->height, [&result](image* img) { result = img; });
    // If the encoder fails to start, NULL is returned and nothing is encoded.
    if (!encoder.ok()) {
        return nullptr;
    }
    const uint8_t* alpha = gfx_imagePayload(src) + size_t(src->width) * src->height * 2;
    const size_t pixels = size_t(src->width) * src->height;
    for (size_t i = 0; i < pixels; ++i) {
        encoder.push(alpha[i]);
    }
    encoder.finish();
    return result;
}
