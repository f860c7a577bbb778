// Pixel core on a 1280 x 960 frame. Each figure is also reported as `x_memset`, its time over
// the time of one plain memset of the frame measured in the same run (registered first).

#include "emg_envelope.h"
#include "frame_ratio.h"
#include "gfx/fill.h"
#include "gfx/image.h"
#include "gfx/line.h"
#include "gfx/rounded_rect.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using bench_frame::frame;
using bench_frame::kHeight;
using bench_frame::kWidth;
using bench_frame::measure;

void BM_FullFrameOpaqueFill(benchmark::State& state) {
    image* img = frame();
    uint16_t colour = 0;
    measure(state, [&] { gfx_fillColorA(img, 0, 0, kWidth - 1, kHeight - 1, colour++, 255); });
}

void BM_FullFrameBlend128(benchmark::State& state) {
    image* img = frame();
    uint16_t colour = 0x1234;
    measure(state, [&] { gfx_fillColorA(img, 0, 0, kWidth - 1, kHeight - 1, colour += 0x0841, 128); });
}

void BM_AALines1000Width4(benchmark::State& state) {
    image* img = frame();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, kWidth - 1);
    std::uniform_int_distribution<int> y(0, kHeight - 1);
    std::vector<int> ends(4000);
    for (size_t i = 0; i < ends.size(); i += 2) {
        ends[i] = x(rng);
        ends[i + 1] = y(rng);
    }
    measure(state, [&] {
        for (size_t i = 0; i < ends.size(); i += 4) {
            gfx_drawAAline(img, ends[i], ends[i + 1], ends[i + 2], ends[i + 3], 0xFFFF, 4);
        }
    });
}

// The live graph's traces as each frame draws them: two channels of 256 segments, 4 pixels
// apart, 8 pixels wide, over a 500-pixel plot (work at 150 % of the threshold, rest at 30 %).
void BM_GraphTraces2x256Width8(benchmark::State& state) {
    image* img = frame();
    constexpr int segments = 256;
    constexpr int baseline = 700;
    std::vector<int> ys[2];
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k <= segments; ++k) {
            ys[t].push_back(baseline - bench_emg::amplitude(k, 17 * t, 100) * 500 / 160);
        }
    }
    measure(state, [&] {
        for (int t = 0; t < 2; ++t) {
            for (int k = 0; k < segments; ++k) {
                gfx_drawAAline(img, 100 + 4 * k, ys[t][size_t(k)], 104 + 4 * k, ys[t][size_t(k) + 1],
                               t == 0 ? 0x07E0 : 0xF800, 8);
            }
        }
    });
}

void BM_RoundedRect288x256(benchmark::State& state) {
    image* img = frame();
    measure(state, [&] { gfx_drawRoundedRect(img, 0x39E7, rect{400, 300, 288, 256}, 24, 15, 255); });
}

// A translucent framed shape of the games notice's size: drawn opaque and blended once.
void BM_FramedRoundedRect1200x200Alpha221(benchmark::State& state) {
    image* img = frame();
    measure(state, [&] {
        gfx_drawRoundedRectWithOutline(img, 0xC618, 0xFFFF, 4, rect{40, 380, 1200, 200}, 32, 15, 221);
    });
}

}  // namespace

BENCHMARK(bench_frame::FrameMemset);
BENCHMARK(BM_FullFrameOpaqueFill);
BENCHMARK(BM_FullFrameBlend128);
BENCHMARK(BM_AALines1000Width4);
BENCHMARK(BM_GraphTraces2x256Width8);
BENCHMARK(BM_RoundedRect288x256);
BENCHMARK(BM_FramedRoundedRect1200x200Alpha221);

BENCHMARK_MAIN();
