#pragma once
// Source images for the decoder tests, built byte by byte from a logical picture (a colour and
// an alpha per pixel) with small encoders written from the byte formats. Each record lives in
// a block of exactly its size, so any read past it is an overflow under AddressSanitizer.

#include "gfx/image.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

struct TestPicture {
    int w = 0;
    int h = 0;
    std::vector<uint16_t> colour;  // row by row
    std::vector<uint8_t> alpha;

    uint16_t c(int x, int y) const { return colour[size_t(y) * w + x]; }
    uint8_t a(int x, int y) const { return alpha[size_t(y) * w + x]; }
};

class TestImage {
public:
    TestImage(int w, int h, uint32_t flags) {
        u16(uint16_t(w));
        u16(uint16_t(h));
        u32(flags);
    }
    TestImage& u8(uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    TestImage& u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
    TestImage& u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
    TestImage& bytes(const std::vector<uint8_t>& v) {
        bytes_.insert(bytes_.end(), v.begin(), v.end());
        return *this;
    }
    size_t size() const { return bytes_.size(); }

    // The finished record, in a block of exactly its size.
    image* get() {
        if (!block_) {
            block_ = std::make_unique<uint8_t[]>(bytes_.size());
            std::memcpy(block_.get(), bytes_.data(), bytes_.size());
        }
        return reinterpret_cast<image*>(block_.get());
    }

private:
    std::vector<uint8_t> bytes_;
    std::unique_ptr<uint8_t[]> block_;
};

namespace test_encode {

inline TestImage raw565(const TestPicture& p, uint32_t flags = 0) {
    TestImage img(p.w, p.h, flags);
    for (uint16_t c : p.colour) {
        img.u16(c);
    }
    return img;
}

inline TestImage alphaPlanes(const TestPicture& p) {
    TestImage img = raw565(p, 2);
    for (uint8_t a : p.alpha) {
        img.u8(a);
    }
    return img;
}

// Runs of equal alpha, at most 256 long; count = number of codes.
inline TestImage rgb565RleAlpha(const TestPicture& p) {
    TestImage img = raw565(p, 1);
    std::vector<uint8_t> codes;
    size_t n = 0;
    for (size_t i = 0; i < p.alpha.size();) {
        size_t run = 1;
        while (i + run < p.alpha.size() && p.alpha[i + run] == p.alpha[i] && run < 256) {
            ++run;
        }
        const uint16_t code = uint16_t(((run - 1) << 8) | p.alpha[i]);
        codes.push_back(uint8_t(code));
        codes.push_back(uint8_t(code >> 8));
        ++n;
        i += run;
    }
    img.u32(uint32_t(n)).bytes(codes);
    return img;
}

// Runs of equal colour and alpha, at most 256 long; count = number of runs.
inline TestImage rgba5658Rle(const TestPicture& p) {
    TestImage img(p.w, p.h, 3);
    std::vector<uint8_t> runs;
    for (size_t i = 0; i < p.alpha.size();) {
        size_t run = 1;
        while (i + run < p.alpha.size() && p.alpha[i + run] == p.alpha[i] && p.colour[i + run] == p.colour[i] &&
               run < 256) {
            ++run;
        }
        runs.insert(runs.end(), {uint8_t(p.colour[i]), uint8_t(p.colour[i] >> 8), p.alpha[i], uint8_t(run - 1)});
        i += run;
    }
    img.u32(uint32_t(runs.size() / 4)).bytes(runs);
    return img;
}

// Alpha only: runs of 0 or 255 up to 64 long, any odd alpha as a single pixel (other alphas
// are not representable); count = number of code bytes.
inline TestImage rleAlpha(const TestPicture& p) {
    TestImage img(p.w, p.h, 6);
    std::vector<uint8_t> codes;
    for (size_t i = 0; i < p.alpha.size();) {
        const uint8_t a = p.alpha[i];
        if (a == 0 || a == 255) {
            size_t run = 1;
            while (i + run < p.alpha.size() && p.alpha[i + run] == a && run < 64) {
                ++run;
            }
            codes.push_back(uint8_t(((run - 1) << 2) | (a == 255 ? 2 : 0) | 1));
            i += run;
        } else {
            codes.push_back(uint8_t(a & 0xFE));
            ++i;
        }
    }
    img.u32(uint32_t(codes.size())).bytes(codes);
    return img;
}

// Runs of equal alpha, each of non-zero alpha followed by its colours; count = number of codes.
inline TestImage rleAlphaPlus(const TestPicture& p) {
    TestImage img(p.w, p.h, 7);
    std::vector<uint8_t> codes;
    size_t n = 0;
    for (size_t i = 0; i < p.alpha.size();) {
        size_t run = 1;
        while (i + run < p.alpha.size() && p.alpha[i + run] == p.alpha[i] && run < 256) {
            ++run;
        }
        const uint16_t code = uint16_t(((run - 1) << 8) | p.alpha[i]);
        codes.push_back(uint8_t(code));
        codes.push_back(uint8_t(code >> 8));
        if (p.alpha[i] != 0) {
            for (size_t k = i; k < i + run; ++k) {
                codes.push_back(uint8_t(p.colour[k]));
                codes.push_back(uint8_t(p.colour[k] >> 8));
            }
        }
        ++n;
        i += run;
    }
    // The count bounds the codes read (4 bytes per count); keep it large enough for them all.
    img.u32(uint32_t((codes.size() + 3) / 4)).bytes(codes);
    while (img.size() % 4 != 0) {
        img.u8(0);
    }
    return img;
}

}  // namespace test_encode
