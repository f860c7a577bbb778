#pragma once
// Shared by the graphics benchmarks: a 1280 x 960 frame, the plain memset of one frame that
// every program registers first, and `measure`, which reports each figure also as `x_memset`,
// its time over the frame memset's time in the same run.

#include "gfx/image.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace bench_frame {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
inline double memsetSeconds = 0;

inline image* frame() {
    static image* img = gfx_createImage(kWidth, kHeight);
    return img;
}

template <class Body>
void measure(benchmark::State& state, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (memsetSeconds > 0 && state.iterations() > 0) {
        state.counters["x_memset"] = seconds / double(state.iterations()) / memsetSeconds;
    }
}

inline void FrameMemset(benchmark::State& state) {
    image* img = frame();
    int value = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::memset(gfx_imagePixels(img), value++ & 0xFF, size_t(kWidth) * kHeight * 2);
        benchmark::ClobberMemory();
    }
    memsetSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
}

}  // namespace bench_frame
