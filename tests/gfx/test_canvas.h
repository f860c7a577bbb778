#pragma once
// Small target images for the pixel tests: the image sits between guard words inside a larger
// block, so a write past the pixel data or before the image shows up as a changed guard or
// header (and under AddressSanitizer as an overflow of the block itself when it goes further).

#include "gfx/image.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

class TestCanvas {
public:
    static constexpr uint16_t kGuard = 0xA5C3;
    static constexpr size_t kGuardWords = 64;

    // A plain RGB565 image (flags 0) filled with `fill`, or an alpha target (flags 0x12) whose
    // colour plane is `fill` and alpha plane `alphaFill`.
    TestCanvas(int w, int h, uint16_t fill = 0, uint32_t flags = 0, uint8_t alphaFill = 0)
        : words_(kGuardWords + 4 + wordsFor(w, h, flags) + kGuardWords, kGuard) {
        auto* img = get();
        img->width = uint16_t(w);
        img->height = uint16_t(h);
        img->flags = flags;
        for (size_t i = 0; i < size_t(w) * h; ++i) {
            gfx_imagePixels(img)[i] = fill;
        }
        if ((flags & 0x0F) == 2) {
            std::memset(gfx_imageAlphaPlane(img), alphaFill, size_t(w) * h);
        }
        w_ = w;
        h_ = h;
        flags_ = flags;
    }

    image* get() { return reinterpret_cast<image*>(words_.data() + kGuardWords); }
    int width() const { return w_; }
    int height() const { return h_; }

    // Row-major pixel (x, y); column-major images use `raw(index)`.
    uint16_t& at(int x, int y) { return gfx_imagePixels(get())[size_t(y) * w_ + x]; }
    uint16_t& raw(size_t index) { return gfx_imagePixels(get())[index]; }
    uint8_t& alphaAt(int x, int y) { return gfx_imageAlphaPlane(get())[size_t(y) * w_ + x]; }

    // The header is unchanged and no guard word before the image or behind the pixel data was
    // touched.
    bool intact() {
        const image* img = get();
        if (img->width != w_ || img->height != h_ || img->flags != flags_) {
            return false;
        }
        for (size_t i = 0; i < words_.size(); ++i) {
            if ((i < kGuardWords || i >= words_.size() - kGuardWords) && words_[i] != kGuard) {
                return false;
            }
        }
        return true;
    }

    // Number of pixels that differ from `value`.
    size_t countNot(uint16_t value) {
        size_t n = 0;
        for (size_t i = 0; i < size_t(w_) * h_; ++i) {
            n += gfx_imagePixels(get())[i] != value;
        }
        return n;
    }

    // A background no drawing could fake: every pixel (and alpha value) different from its
    // neighbours.
    void fillNoise(uint32_t seed) {
        std::mt19937 random(seed);
        for (size_t i = 0; i < size_t(w_) * h_; ++i) {
            gfx_imagePixels(get())[i] = uint16_t(random());
        }
        if (hasAlphaPlane()) {
            for (size_t i = 0; i < size_t(w_) * h_; ++i) {
                gfx_imageAlphaPlane(get())[i] = uint8_t(random());
            }
        }
    }

    // Number of pixels whose colour (or, on alpha targets, alpha) differs from `other`'s, a canvas
    // of the same size and kind.
    size_t differences(TestCanvas& other) {
        size_t n = 0;
        for (size_t i = 0; i < size_t(w_) * h_; ++i) {
            n += gfx_imagePixels(get())[i] != gfx_imagePixels(other.get())[i] ||
                 (hasAlphaPlane() && gfx_imageAlphaPlane(get())[i] != gfx_imageAlphaPlane(other.get())[i]);
        }
        return n;
    }

private:
    bool hasAlphaPlane() { return gfx_isAlphaTarget(get()); }

    static size_t wordsFor(int w, int h, uint32_t flags) {
        const size_t pixels = size_t(w) * h;
        return (flags & 0x0F) == 2 ? pixels + (pixels + 1) / 2 : pixels;
    }

    std::vector<uint16_t> words_;
    int w_ = 0;
    int h_ = 0;
    uint32_t flags_ = 0;
};
