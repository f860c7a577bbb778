/*
 * Builds an RLEALPHA image alpha by alpha: the constructor reserves one code byte a pixel, push
 * merges runs, and finish writes the count and hands over the block.
 */
#include "gfx/rlealpha_encode.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace gfxAlgorithms::RLEALPHA {

namespace {
constexpr uint32_t kMaxRun = 64;
}

encode::encode(int width, int height, Completion done) : completion(std::move(done)) {
    // Sizes beyond the u16 fields leave no image; push then ignores every pixel and finish passes
    // nullptr.
    if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF) {
        return;
    }
    pixelsLeft = uint64_t(width) * uint64_t(height);
    const size_t bytes = GFX_RLEALPHA_CODES_OFFSET + size_t(pixelsLeft);
    // aligned_alloc wants a multiple of the alignment, so the size rounds up to 8.
    void* block = std::aligned_alloc(8, (bytes + 7) & ~size_t(7));
    if (block == nullptr) {
        pixelsLeft = 0;
        return;
    }
    std::memset(block, 0, bytes);
    img = static_cast<image*>(block);
    img->width = uint16_t(width);
    img->height = uint16_t(height);
    img->flags = GFX_ENC_RLEALPHA;
    codes = reinterpret_cast<uint8_t*>(block) + GFX_RLEALPHA_CODES_OFFSET;
}

encode::~encode() {
    std::free(img);
}

void encode::push(uint8_t alpha) {
    if (pixelsLeft == 0) {
        return;
    }
    --pixelsLeft;
    // Only alpha 0 and 255 merge, up to 64 pixels: 70 pixels of 255 give code 255 ((63 << 2) | 3),
    // then 23 ((5 << 2) | 3).
    if (pending && alpha == runAlpha && (alpha == 0 || alpha == 255) && runLength < kMaxRun) {
        ++runLength;
        return;
    }
    if (pending) {
        emitRun();
    }
    pending = true;
    runAlpha = alpha;
    runLength = 1;
}

void encode::emitRun() {
    if (runAlpha == 0 || runAlpha == 255) {
        codes[count] = uint8_t(((runLength - 1) << 2) | (runAlpha == 255 ? 2 : 0) | 1);
    } else {
        // Clearing bit 0 keeps single pixels apart from run codes.
        codes[count] = runAlpha & 0xFE;
    }
    ++count;
    pending = false;
}

void encode::finish() {
    if (img != nullptr) {
        if (pending) {
            emitRun();
        }
        std::memcpy(reinterpret_cast<uint8_t*>(img) + GFX_RLEALPHA_COUNT_OFFSET, &count, sizeof count);
    }
    image* done = std::exchange(img, nullptr);
    codes = nullptr;
    if (completion) {
        completion(done);
    } else {
        std::free(done);
    }
}

}  // namespace gfxAlgorithms::RLEALPHA
