#pragma once
// Decoders of the run-coded encodings. Runs continue across row ends; a run longer than what is
// left of the image is cut; runs of alpha 0 are skipped except by alpha-target blitters, which
// write them (colour and alpha 0). UI thread only.
//   RGB565_RLEALPHA  colour plane, u32 count, u16 codes: alpha = low byte, (high byte) + 1 pixels
//   RGBA5658_RLE     u32 count, 4-byte runs: u16 colour, alpha, length - 1
//   RLEALPHA         u32 count, one-byte codes: bit 0 set: ((b >> 2) & 63) + 1 pixels of alpha
//                    255 (bit 1 set) or 0; bit 0 clear: one pixel of alpha b | 1; colour white
//   RLEALPHAPLUS     u32 count, u16 codes as RGB565_RLEALPHA, each run of non-zero alpha
//                    followed by one u16 colour per pixel; runs of alpha 0 leave the target as is

#include "gfx/decode_common.h"

namespace gfxAlgorithms {

namespace RGB565_RLEALPHA {

template <class B>
void decodeRect(const image* src, B& b, const SourceRect& r) {
    const size_t pixels = size_t(src->width) * src->height;
    const uint16_t* plane = gfx_imagePixels(src);
    decode::CodeStream codes(gfx_imagePayload(src) + pixels * 2);
    uint8_t alpha = 0;
    decode::walkRuns(
        src->width, src->height, r,
        [&](uint32_t* length) {
            if (!codes.has(2)) {
                return false;
            }
            const uint16_t code = decode::load16(codes.next);
            codes.next += 2;
            alpha = uint8_t(code & 0xFF);
            *length = uint32_t(code >> 8) + 1;
            return true;
        },
        [&](int row, int col, int n) {
            decode::drawPiece(b, r, row, col, n, alpha,
                              [&](int from) { return plane + size_t(row) * src->width + from; });
        });
}

template <class B, class... Args>
void decode(const image* src, image* dst, int x, int y, Args... args) {
    decode::run<B>([](const image* s, B& b, const SourceRect& r) { decodeRect(s, b, r); }, src, dst, x, y, args...);
}

}  // namespace RGB565_RLEALPHA

namespace RGBA5658_RLE {

template <class B>
void decodeRect(const image* src, B& b, const SourceRect& r) {
    decode::CodeStream codes(gfx_imagePayload(src));
    uint16_t colour = 0;
    uint8_t alpha = 0;
    decode::walkRuns(
        src->width, src->height, r,
        [&](uint32_t* length) {
            if (!codes.has(4)) {
                return false;
            }
            colour = decode::load16(codes.next);
            alpha = codes.next[2];
            *length = uint32_t(codes.next[3]) + 1;
            codes.next += 4;
            return true;
        },
        [&](int row, int col, int n) { decode::drawPiece(b, r, row, col, n, alpha, [&](int) { return colour; }); });
}

template <class B, class... Args>
void decode(const image* src, image* dst, int x, int y, Args... args) {
    decode::run<B>([](const image* s, B& b, const SourceRect& r) { decodeRect(s, b, r); }, src, dst, x, y, args...);
}

}  // namespace RGBA5658_RLE

namespace RLEALPHA {

template <class B>
void decodeRect(const image* src, B& b, const SourceRect& r) {
    decode::CodeStream codes(gfx_imagePayload(src));
    uint8_t alpha = 0;
    decode::walkRuns(
        src->width, src->height, r,
        [&](uint32_t* length) {
            if (!codes.has(1)) {
                return false;
            }
            const uint8_t code = *codes.next++;
            if (code & 1) {
                alpha = (code & 2) ? 255 : 0;
                *length = uint32_t((code >> 2) & 63) + 1;
            } else {
                alpha = code | 1;
                *length = 1;
            }
            return true;
        },
        [&](int row, int col, int n) {
            decode::drawPiece(b, r, row, col, n, alpha, [](int) { return uint16_t(0xFFFF); });
        });
}

template <class B, class... Args>
void decode(const image* src, image* dst, int x, int y, Args... args) {
    decode::run<B>([](const image* s, B& b, const SourceRect& r) { decodeRect(s, b, r); }, src, dst, x, y, args...);
}

}  // namespace RLEALPHA

namespace RLEALPHAPLUS {

template <class B>
void decodeRect(const image* src, B& b, const SourceRect& r) {
    decode::CodeStream codes(gfx_imagePayload(src));
    uint8_t alpha = 0;
    decode::walkRuns(
        src->width, src->height, r,
        [&](uint32_t* length) {
            if (!codes.has(2)) {
                return false;
            }
            const uint16_t code = decode::load16(codes.next);
            alpha = uint8_t(code & 0xFF);
            *length = uint32_t(code >> 8) + 1;
            // A run's colours must be there in full before any of its pixels is drawn.
            if (alpha != 0 && !codes.has(2 + size_t(*length) * 2)) {
                return false;
            }
            codes.next += 2;
            return true;
        },
        [&](int row, int col, int n) {
            if (alpha == 0) {
                return;
            }
            int from = 0;
            int count = 0;
            if (decode::visible(r, row, col, n, &from, &count)) {
                // Colours are 2-byte aligned in any image block, so they can be read in place.
                const auto* colours = reinterpret_cast<const uint16_t*>(codes.next) + (from - col);
                b(from - r.x1, row - r.y1, colours, uint32_t(count), alpha);
            }
            codes.next += size_t(n) * 2;
        });
}

template <class B, class... Args>
void decode(const image* src, image* dst, int x, int y, Args... args) {
    decode::run<B>([](const image* s, B& b, const SourceRect& r) { decodeRect(s, b, r); }, src, dst, x, y, args...);
}

}  // namespace RLEALPHAPLUS

}  // namespace gfxAlgorithms
