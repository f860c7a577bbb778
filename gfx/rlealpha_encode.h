#pragma once
// Run-length encoder of alpha planes into alpha-only RLEALPHA images. Used at run time for the
// cached lines of text areas and at build time for the built-in icons.
//
// Codes, one byte each: a run of 1-64 pixels of alpha 0 or 255 is ((n - 1) << 2) | 1, with
// bit 1 set for 255; any other alpha is a single pixel stored as alpha & 0xFE (the decoder
// reads it back as (alpha & 0xFE) | 1).

#include <cstdint>
#include <functional>

#include "gfx/image.h"

namespace gfxAlgorithms::RLEALPHA {

// The encoder: fed one alpha a pixel, it holds the pending run and hands the finished image to
// its completion.
class encode {
public:
    using Completion = std::function<void(image*)>;

    // Reserves the worst case of one code byte a pixel. `ok()` is false when that failed.
    encode(int width, int height, Completion done);
    ~encode();
    encode(const encode&) = delete;
    encode& operator=(const encode&) = delete;

    bool ok() const { return img != nullptr; }

    // The next pixel's alpha, row by row; pixels beyond width x height are ignored.
    void push(uint8_t alpha);

    // Emits the pending run and hands the image to the completion; the encoder then owns
    // nothing. Without room (allocation failed) the completion receives nullptr.
    void finish();

private:
    void emitRun();

    image* img = nullptr;
    uint8_t* codes = nullptr;
    uint32_t count = 0;
    uint64_t pixelsLeft = 0;
    bool pending = false;
    uint8_t runAlpha = 0;
    uint32_t runLength = 0;
    Completion completion;
};

}  // namespace gfxAlgorithms::RLEALPHA

// Offsets of an RLEALPHA image's fields.
constexpr size_t GFX_RLEALPHA_COUNT_OFFSET = 8;
constexpr size_t GFX_RLEALPHA_CODES_OFFSET = 12;
