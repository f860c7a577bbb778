#include "host/pixel_convert.h"

#include <vector>

#include <SDL.h>

// Compiled for the baseline instruction set and for AVX2; the loader picks the one the
// processor runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define HOST_CONVERT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define HOST_CONVERT_CLONES
#endif

HOST_CONVERT_CLONES void host_rgb565ToXrgb8888(const uint16_t* src, uint32_t* dst, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // 16-bit arithmetic throughout, so that the loop runs on 16-bit lanes: red and blue
        // level x 1053 / 128 is level x 255 / 31 rounded down for every level 0..31; green
        // 4 x level, one more from level 24 on and two from level 48 on (63 becomes 254).
        const uint16_t p = src[i];
        const uint16_t r = uint16_t(uint16_t((p >> 11) * 1053) >> 7);
        const uint16_t g6 = uint16_t((p >> 5) & 0x3F);
        const uint16_t g = uint16_t((g6 << 2) + (uint16_t(g6 * 43) >> 10));
        const uint16_t b = uint16_t(uint16_t((p & 0x1F) * 1053) >> 7);
        dst[i] = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    }
}

bool host_convertsLikeSdl(uint32_t format) {
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    constexpr int colours = 1 << 16;
    std::vector<uint16_t> all(colours);
    for (int c = 0; c < colours; ++c) {
        all[size_t(c)] = uint16_t(c);
    }
    std::vector<uint32_t> bySdl(colours);
    std::vector<uint32_t> ours(colours);
    // 256 rows of 256 colours.
    if (SDL_ConvertPixels(256, 256, SDL_PIXELFORMAT_RGB565, all.data(), 256 * 2, format, bySdl.data(), 256 * 4) !=
        0) {
        return false;
    }
    host_rgb565ToXrgb8888(all.data(), ours.data(), all.size());
    for (int c = 0; c < colours; ++c) {
        if ((bySdl[size_t(c)] & 0x00FFFFFF) != (ours[size_t(c)] & 0x00FFFFFF)) {
            return false;
        }
    }
    return true;
}
