#pragma once
// Choice of the decoder by the source's encoding. Encodings without a decoder (5, 8-14) draw
// nothing. UI thread only.

#include "gfx/blitters.h"
#include "gfx/decode_dxt1.h"
#include "gfx/decode_planes.h"
#include "gfx/decode_runs.h"
#include "gfx/decode_svgz.h"
#include "gfx/image.h"

namespace gfxAlgorithms::Image {

// The whole source at (x, y) through a blitter B built from (dst, x, y, args...).
template <class B, class... Args>
void decodeWhole(const image* src, image* dst, int x, int y, Args... args) {
    switch (gfx_imageEncoding(src)) {
    case GFX_ENC_RGB565:
        RGB565::decode<B>(src, dst, x, y, args...);
        break;
    case GFX_ENC_RGB565_RLEALPHA:
        RGB565_RLEALPHA::decode<B>(src, dst, x, y, args...);
        break;
    case GFX_ENC_RGB565_ALPHA:
        RGB565_ALPHA::decode<B>(src, dst, x, y, args...);
        break;
    case GFX_ENC_RGBA5658_RLE:
        RGBA5658_RLE::decode<B>(src, dst, x, y, args...);
        break;
    case GFX_ENC_DXT1:
        DXT1::decode<B>(src, dst, x, y, args...);
        break;
    case GFX_ENC_RLEALPHA:
        RLEALPHA::decode<B>(src, dst, x, y, args...);
        break;
    case GFX_ENC_RLEALPHAPLUS:
        RLEALPHAPLUS::decode<B>(src, dst, x, y, args...);
        break;
    case GFX_ENC_EMBEDDED_SVGZ:
        EMBEDDED_SVGZ::decode<B>(src, dst, x, y, args...);
        break;
    default:
        break;
    }
}

// The source rectangle r (already clipped) through blitter b.
template <class B>
void decodeRect(const image* src, B& b, const SourceRect& r) {
    switch (gfx_imageEncoding(src)) {
    case GFX_ENC_RGB565:
        RGB565::decodeRect(src, b, r);
        break;
    case GFX_ENC_RGB565_RLEALPHA:
        RGB565_RLEALPHA::decodeRect(src, b, r);
        break;
    case GFX_ENC_RGB565_ALPHA:
        RGB565_ALPHA::decodeRect(src, b, r);
        break;
    case GFX_ENC_RGBA5658_RLE:
        RGBA5658_RLE::decodeRect(src, b, r);
        break;
    case GFX_ENC_DXT1:
        DXT1::decodeRect(src, b, r);
        break;
    case GFX_ENC_RLEALPHA:
        RLEALPHA::decodeRect(src, b, r);
        break;
    case GFX_ENC_RLEALPHAPLUS:
        RLEALPHAPLUS::decodeRect(src, b, r);
        break;
    case GFX_ENC_EMBEDDED_SVGZ:
        EMBEDDED_SVGZ::decodeRect(src, b, r);
        break;
    default:
        break;
    }
}

// The unclipped path of the whole-image blits: BPlain on plain targets, BAlpha on alpha
// targets. Column-major targets are addressed as plain ones here, so BSwap is never chosen.
template <class BPlain, class BAlpha, class BSwap, class... Args>
void blit(const image* src, image* dst, int x, int y, Args... args) {
    if (gfx_isAlphaTarget(dst)) {
        decodeWhole<BAlpha>(src, dst, x, y, args...);
    } else {
        decodeWhole<BPlain>(src, dst, x, y, args...);
    }
}

}  // namespace gfxAlgorithms::Image
