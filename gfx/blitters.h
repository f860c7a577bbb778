#pragma once
// Blitters: light value objects, built on the caller's stack for one drawing call, that bind a
// target image and an origin inside it and write pixels, runs and rectangles. The drawing
// algorithms (decoders, shapes, lines, fills, glyphs) are templates over the blitter kind, so
// one algorithm serves plain targets, column-major targets and targets with an alpha plane.
//
// Blitter position (x, y) is target pixel (x0 + x, y0 + y).
//   RGB565::*         row-major RGB565 target; pixels are blended (gfx_blendRGB565)
//   RGB565_SWAPXY::*  column-major RGB565 target; pixel (x, y) at index x * height + y;
//                     never blended: the colour is stored as it is
//   RGB565_ALPHA::*   alpha target (colour plane then alpha plane); colour and alpha replaced
// Kinds with their own alpha apply the product of it and each operation's alpha; masked kinds
// AND each colour with their mask colour; source kinds carry the inclusive rectangle of the
// source image that a decoder draws, its top-left corner landing on blitter position (0, 0).
//
// Single pixels and rectangles (`safe`) are bounds-tested; runs (`operator()` with a count)
// are not: decoders clip before they hand runs over. UI thread only.

#include "gfx/blend.h"
#include "gfx/image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gfxAlgorithms {

// An inclusive rectangle of source pixels: columns x1..x2, rows y1..y2.
struct SourceRect {
    int x1;
    int y1;
    int x2;
    int y2;
};

namespace detail {

// The part of a w x h rectangle at target (x, y) that lies inside a width x height image.
struct Box {
    int x;
    int y;
    int w;
    int h;
};

inline bool clipToImage(long long x, long long y, long long w, long long h, int width, int height,
                        Box* out) {
    const long long left = std::max(x, 0LL);
    const long long top = std::max(y, 0LL);
    const long long right = std::min(x + w, static_cast<long long>(width));
    const long long bottom = std::min(y + h, static_cast<long long>(height));
    if (right <= left || bottom <= top) {
        return false;
    }
    *out = {int(left), int(top), int(right - left), int(bottom - top)};
    return true;
}

enum class Target { Raw, SwapXY, AlphaPlane };
enum class Flavor { Plain, Alpha, Source, SourceAlpha, Masked, SourceMasked };

template <Target T, Flavor F>
struct Kind {
    static constexpr bool hasOwnAlpha = F == Flavor::Alpha || F == Flavor::SourceAlpha ||
                                        F == Flavor::Masked || F == Flavor::SourceMasked;
    static constexpr bool masked = F == Flavor::Masked || F == Flavor::SourceMasked;
    static constexpr bool hasSourceRect =
        F == Flavor::Source || F == Flavor::SourceAlpha || F == Flavor::SourceMasked;
    // Alpha-target kinds also write pixels of alpha 0 (colour, alpha 0); the other kinds leave
    // the target unchanged there, so decoders may skip transparent runs for them.
    static constexpr bool writesTransparent = T == Target::AlphaPlane;
    // Only plain targets blend; the others store the colour whatever the alpha.
    static constexpr bool blends = T == Target::Raw;

    int stride_bytes;  // bytes from one row (column-major: column) to the next
    uint16_t* origin;  // address of blitter position (0, 0); may lie outside the pixels
    image* img;
    int x0;
    int y0;
    uint8_t globalAlpha = 255;
    uint16_t mask = 0xFFFF;
    SourceRect source{0, 0, 0, 0};

    Kind(image* target, int x, int y) : img(target), x0(x), y0(y) {
        const long long line = T == Target::SwapXY ? target->height : target->width;
        stride_bytes = int(line * 2);
        const long long index = T == Target::SwapXY ? (long long)x * line + y : (long long)y * line + x;
        // Integer arithmetic: the origin of a blitter placed partly outside the image lies
        // outside the pixel data and is only ever used with offsets that lead back inside.
        origin = reinterpret_cast<uint16_t*>(reinterpret_cast<uintptr_t>(gfx_imagePixels(target)) +
                                             uintptr_t(index * 2));
    }

    uint8_t alphaFor(uint8_t a) const {
        if constexpr (hasOwnAlpha) {
            return gfx_alphaProduct(globalAlpha, a);
        } else {
            return a;
        }
    }
    uint16_t colourFor(uint16_t c) const {
        if constexpr (masked) {
            return c & mask;
        } else {
            return c;
        }
    }

    bool inImage(int x, int y) const {
        const long long tx = (long long)x0 + x;
        const long long ty = (long long)y0 + y;
        return tx >= 0 && ty >= 0 && tx < img->width && ty < img->height;
    }

    // The source rectangle a decoder walks: the kind's own, or the whole source.
    SourceRect sourceRect(const image* src) const {
        if constexpr (hasSourceRect) {
            return source;
        } else {
            return {0, 0, int(src->width) - 1, int(src->height) - 1};
        }
    }

    // One pixel with the blitter alpha (combined with `alpha`), bounds-tested.
    void safe(int x, int y, uint16_t colour) { safe(x, y, colour, uint8_t(255)); }
    void safe(int x, int y, uint16_t colour, uint8_t alpha) {
        const uint8_t a = alphaFor(alpha);
        __hwalpha = a;
        if (inImage(x, y)) {
            put(x, y, colourFor(colour), a);
        }
    }

    // w x h pixels with top-left at blitter position (x, y), clipped to the image.
    void safe(int x, int y, uint16_t colour, uint16_t w, uint16_t h, uint8_t alpha) {
        Box box;
        if (!clipToImage((long long)x0 + x, (long long)y0 + y, w, h, img->width, img->height, &box)) {
            return;
        }
        const uint8_t a = alphaFor(alpha);
        const uint16_t c = colourFor(colour);
        __hwalpha = a;
        uint16_t* pixels = gfx_imagePixels(img);
        if constexpr (T == Target::Raw) {
            const uint32_t weight = gfx_blendWeight(a);
            for (int row = 0; row < box.h; ++row) {
                uint16_t* p = pixels + size_t(box.y + row) * img->width + box.x;
                if (weight == 32) {
                    memset16(p, c, uint32_t(box.w) * 2);
                } else if (weight != 0) {
                    gfx_blendSpan(p, c, uint32_t(box.w), weight);
                }
            }
        } else if constexpr (T == Target::SwapXY) {
            if (a == 0) {
                return;
            }
            for (int column = 0; column < box.w; ++column) {
                memset16(pixels + size_t(box.x + column) * img->height + box.y, c, uint32_t(box.h) * 2);
            }
        } else {
            uint8_t* alphas = gfx_imageAlphaPlane(img);
            for (int row = 0; row < box.h; ++row) {
                const size_t index = size_t(box.y + row) * img->width + box.x;
                memset16(pixels + index, c, uint32_t(box.w) * 2);
                std::memset(alphas + index, a, size_t(box.w));
            }
        }
    }

    // A run of `count` pixels of one colour from (x, y) towards increasing x. Not bounds-tested.
    void operator()(int x, int y, uint16_t colour, uint32_t count, uint8_t alpha) {
        const uint8_t a = alphaFor(alpha);
        const uint16_t c = colourFor(colour);
        __hwalpha = a;
        uint16_t* p = at(x, y);
        if constexpr (T == Target::Raw) {
            const uint32_t weight = gfx_blendWeight(a);
            if (weight == 32) {
                memset16(p, c, count * 2);
            } else if (weight != 0) {
                blendRun(p, c, count, weight);
            }
        } else if constexpr (T == Target::SwapXY) {
            if (a == 0) {
                return;
            }
            const ptrdiff_t step = stride_bytes / 2;
            for (uint32_t i = 0; i < count; ++i) {
                p[ptrdiff_t(i) * step] = c;
            }
        } else {
            memset16(p, c, count * 2);
            std::memset(alphaAt(x, y), a, count);
        }
    }

    // A run of `count` pixels whose colours are taken from `src`, all with one alpha. The masked
    // kind stores (colour AND mask) unblended wherever its alpha is not 0; the masked source
    // kind blends the colours unmasked. Not bounds-tested.
    void operator()(int x, int y, const uint16_t* src, uint32_t count, uint8_t alpha) {
        const uint8_t a = alphaFor(alpha);
        __hwalpha = a;
        uint16_t* p = at(x, y);
        if constexpr (T == Target::Raw) {
            if constexpr (F == Flavor::Masked) {
                if (a == 0) {
                    return;
                }
                const uint16_t m = mask;
                for (uint32_t i = 0; i < count; ++i) {
                    p[i] = src[i] & m;
                }
            } else {
                const uint32_t weight = gfx_blendWeight(a);
                if (weight == 32) {
                    std::memmove(p, src, size_t(count) * 2);
                } else if (weight != 0) {
                    blendRun(p, src, count, weight);
                }
            }
        } else if constexpr (T == Target::SwapXY) {
            if (a == 0) {
                return;
            }
            const uint16_t m = F == Flavor::Masked ? mask : uint16_t(0xFFFF);
            const ptrdiff_t step = stride_bytes / 2;
            for (uint32_t i = 0; i < count; ++i) {
                p[ptrdiff_t(i) * step] = src[i] & m;
            }
        } else {
            std::memmove(p, src, size_t(count) * 2);
            std::memset(alphaAt(x, y), a, count);
        }
    }

protected:
    uint16_t* at(int x, int y) const {
        if constexpr (T == Target::SwapXY) {
            return origin + ptrdiff_t(x) * (stride_bytes / 2) + y;
        } else {
            return origin + ptrdiff_t(y) * (stride_bytes / 2) + x;
        }
    }
    uint8_t* alphaAt(int x, int y) const {
        return gfx_imageAlphaPlane(img) + (ptrdiff_t(y0) + y) * img->width + x0 + x;
    }
    // Short runs (soft edges of icons and glyphs) are blended in place; long ones go to the
    // vectorised span loops.
    static void blendRun(uint16_t* p, uint16_t c, uint32_t count, uint32_t weight) {
        if (count < 16) {
            for (uint32_t i = 0; i < count; ++i) {
                p[i] = gfx_blendWeighted(p[i], c, weight);
            }
        } else {
            gfx_blendSpan(p, c, count, weight);
        }
    }
    static void blendRun(uint16_t* p, const uint16_t* src, uint32_t count, uint32_t weight) {
        if (count < 16) {
            for (uint32_t i = 0; i < count; ++i) {
                p[i] = gfx_blendWeighted(p[i], src[i], weight);
            }
        } else {
            gfx_blendSpan(p, src, count, weight);
        }
    }
    void put(int x, int y, uint16_t c, uint8_t a) {
        uint16_t* p = at(x, y);
        if constexpr (T == Target::Raw) {
            *p = gfx_blendRGB565(*p, c, a);
        } else if constexpr (T == Target::SwapXY) {
            *p = c;
        } else {
            *p = c;
            *alphaAt(x, y) = a;
        }
    }
};

template <Target T>
struct Blit : Kind<T, Flavor::Plain> {
    Blit(image* target, int x0, int y0) : Kind<T, Flavor::Plain>(target, x0, y0) {}
    using Kind<T, Flavor::Plain>::operator();
    // One pixel, bounds-tested (the line algorithm and screens draw single pixels with it).
    void operator()(int x, int y, uint16_t colour, uint8_t alpha) { this->safe(x, y, colour, alpha); }
};

template <Target T>
struct BlitAlpha : Kind<T, Flavor::Alpha> {
    BlitAlpha(image* target, int x0, int y0, uint8_t alpha = 255) : Kind<T, Flavor::Alpha>(target, x0, y0) {
        this->globalAlpha = alpha;
    }
};

template <Target T>
struct BlitSource : Kind<T, Flavor::Source> {
    BlitSource(image* target, int x0, int y0, uint16_t sx1, uint16_t sy1, uint16_t sx2, uint16_t sy2)
        : Kind<T, Flavor::Source>(target, x0, y0) {
        this->source = {sx1, sy1, sx2, sy2};
    }
};

template <Target T>
struct BlitSourceAlpha : Kind<T, Flavor::SourceAlpha> {
    BlitSourceAlpha(image* target, int x0, int y0, uint8_t alpha, uint16_t sx1, uint16_t sy1, uint16_t sx2,
                    uint16_t sy2)
        : Kind<T, Flavor::SourceAlpha>(target, x0, y0) {
        this->globalAlpha = alpha;
        this->source = {sx1, sy1, sx2, sy2};
    }
};

template <Target T>
struct BlitMaskedAlpha : Kind<T, Flavor::Masked> {
    BlitMaskedAlpha(image* target, int x0, int y0, uint16_t colour, uint8_t alpha)
        : Kind<T, Flavor::Masked>(target, x0, y0) {
        this->mask = colour;
        this->globalAlpha = alpha;
    }
};

template <Target T>
struct BlitSourceMaskedAlpha : Kind<T, Flavor::SourceMasked> {
    BlitSourceMaskedAlpha(image* target, int x0, int y0, uint16_t colour, int alpha, uint16_t sx1, uint16_t sy1,
                          uint16_t sx2, uint16_t sy2)
        : Kind<T, Flavor::SourceMasked>(target, x0, y0) {
        this->mask = colour;
        this->globalAlpha = uint8_t(std::clamp(alpha, 0, 255));
        this->source = {sx1, sy1, sx2, sy2};
    }
};

}  // namespace detail

namespace RGB565 {
using blit = detail::Blit<detail::Target::Raw>;
using blitAlpha = detail::BlitAlpha<detail::Target::Raw>;
using blitSource = detail::BlitSource<detail::Target::Raw>;
using blitSourceAlpha = detail::BlitSourceAlpha<detail::Target::Raw>;
using blitMaskedAlpha = detail::BlitMaskedAlpha<detail::Target::Raw>;
using blitSourceMaskedAlpha = detail::BlitSourceMaskedAlpha<detail::Target::Raw>;
}  // namespace RGB565

namespace RGB565_SWAPXY {
using blit = detail::Blit<detail::Target::SwapXY>;
using blitAlpha = detail::BlitAlpha<detail::Target::SwapXY>;
using blitSource = detail::BlitSource<detail::Target::SwapXY>;
using blitSourceAlpha = detail::BlitSourceAlpha<detail::Target::SwapXY>;
using blitMaskedAlpha = detail::BlitMaskedAlpha<detail::Target::SwapXY>;
using blitSourceMaskedAlpha = detail::BlitSourceMaskedAlpha<detail::Target::SwapXY>;
}  // namespace RGB565_SWAPXY

namespace RGB565_ALPHA {
using blit = detail::Blit<detail::Target::AlphaPlane>;
using blitAlpha = detail::BlitAlpha<detail::Target::AlphaPlane>;
}  // namespace RGB565_ALPHA

// An N x N block of raw pixels: pixel (x, y) at out[y * N + x], stored without blending.
template <int N>
struct StaticRawBlitter {
    static constexpr bool writesTransparent = true;
    uint16_t* out;

    explicit StaticRawBlitter(uint16_t* block) : out(block) {}

    void safe(int x, int y, uint16_t colour, uint8_t = 255) {
        if (x >= 0 && y >= 0 && x < N && y < N) {
            out[y * N + x] = colour;
        }
    }
    void operator()(int x, int y, uint16_t colour, uint32_t count, uint8_t) {
        std::fill_n(out + y * N + x, count, colour);
    }
    void operator()(int x, int y, const uint16_t* src, uint32_t count, uint8_t) {
        std::copy_n(src, count, out + y * N + x);
    }
};

}  // namespace gfxAlgorithms
