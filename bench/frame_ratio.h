#pragma once
// Shared by the graphics benchmarks: a 1280 x 960 frame, the plain memset of one frame that
// every program registers first, and `measure`, which reports each figure also as `x_memset`,
// its time over the frame memset's time in the same run; `timeFrames` for the programs that
// report the median and the 99th percentile of single frames.

#include "gfx/image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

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

struct Percentiles {
    double median;  // ms
    double p99;     // ms
};

// Runs `body` `frames` times and times each run on its own.
template <class Body>
Percentiles timeFrames(int frames, Body body) {
    std::vector<double> ms;
    ms.reserve(size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        benchmark::ClobberMemory();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100]};
}

// The median and the 99th percentile of one plain memset of the frame at `pixels`.
inline Percentiles memsetFrames(int frames, void* pixels) {
    return timeFrames(frames, [pixels] { std::memset(pixels, 0, size_t(kWidth) * kHeight * 2); });
}

// The counters of a frame timed against the frame memset of the same run: the frame's median
// and 99th percentile, the memset's median, and both frame figures over the memset's median.
inline void reportFrames(benchmark::State& state, const Percentiles& draw, const Percentiles& memset) {
    state.counters["median_ms"] = draw.median;
    state.counters["p99_ms"] = draw.p99;
    state.counters["memset_median_ms"] = memset.median;
    state.counters["x_memset"] = draw.median / memset.median;
    state.counters["p99_x_memset"] = draw.p99 / memset.median;
}

}  // namespace bench_frame
