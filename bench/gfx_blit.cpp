// Image blits on a 1280 x 960 frame: a 112 x 112 alpha-only icon drawn in a colour, and a
// full-frame raw picture. Each figure is also reported as `x_memset` (see frame_ratio.h).

#include "frame_ratio.h"
#include "gfx/blit.h"
#include "gfx/image.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using bench_frame::frame;
using bench_frame::kHeight;
using bench_frame::kWidth;
using bench_frame::measure;

// A 112 x 112 ring with soft edges, run-coded as RLEALPHA: runs of 0 and 255 up to 64 pixels,
// other alphas one byte per pixel.
std::vector<uint64_t> ringIcon() {
    std::vector<uint8_t> codes;
    uint8_t runAlpha = 0;
    int run = 0;
    auto flush = [&] {
        if (run > 0) {
            codes.push_back(uint8_t(((run - 1) << 2) | (runAlpha == 255 ? 2 : 0) | 1));
        }
        run = 0;
    };
    for (int y = 0; y < 112; ++y) {
        for (int x = 0; x < 112; ++x) {
            const double d = std::hypot(x - 55.5, y - 55.5);
            const double cover = std::clamp(std::min(d - 30.0, 52.0 - d), 0.0, 1.0);
            const uint8_t a = uint8_t(std::lround(cover * 255));
            if (a == 0 || a == 255) {
                if (run > 0 && (a != runAlpha || run == 64)) {
                    flush();
                }
                runAlpha = a;
                ++run;
            } else {
                flush();
                codes.push_back(uint8_t(a & 0xFE));
            }
        }
    }
    flush();
    std::vector<uint64_t> block((12 + codes.size() + 7) / 8);
    auto* bytes = reinterpret_cast<uint8_t*>(block.data());
    auto* img = reinterpret_cast<image*>(bytes);
    img->width = 112;
    img->height = 112;
    img->flags = 6;
    const uint32_t count = uint32_t(codes.size());
    std::memcpy(bytes + 8, &count, 4);
    std::memcpy(bytes + 12, codes.data(), codes.size());
    return block;
}

void BM_Icon112RleAlphaMasked(benchmark::State& state) {
    static std::vector<uint64_t> icon = ringIcon();
    const image* src = reinterpret_cast<const image*>(icon.data());
    image* img = frame();
    measure(state, [&] { gfx_blit_masked_alpha(src, 600, 400, img, 0x07E0, 255); });
}

void BM_FullFrameRawBlit(benchmark::State& state) {
    static image* picture = [] {
        image* p = gfx_createImage(kWidth, kHeight);
        for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i) {
            gfx_imagePixels(p)[i] = uint16_t(i * 2654435761u >> 16);
        }
        return p;
    }();
    image* img = frame();
    measure(state, [&] { gfx_blit(picture, 0, 0, img); });
}

}  // namespace

BENCHMARK(bench_frame::FrameMemset);
BENCHMARK(BM_Icon112RleAlphaMasked);
BENCHMARK(BM_FullFrameRawBlit);

BENCHMARK_MAIN();
