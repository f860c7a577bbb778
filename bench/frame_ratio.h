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
#include <ctime>
#include <utility>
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

// The processor time the calling thread has used, in ms: unlike wall time it does not count the
// time the thread waited for a core, which on a busy machine would make the 99th percentile of
// short frames a measure of the scheduler.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// `body` and a memset of the frame at `pixels`, by turns, each timed in processor time of the
// calling thread: both meet the same conditions (clock speed, the memory traffic of others), so
// their ratio holds on a busy machine. The memset is timed ten at a time, so that reading the
// processor clock (a system call) adds nothing noticeable to it. Returns {body, memset}.
template <class Body>
std::pair<Percentiles, Percentiles> timeFramesAgainstMemset(int frames, void* pixels, Body body) {
    constexpr int batch = 10;
    std::vector<double> drawn;
    std::vector<double> memsets;
    drawn.reserve(size_t(frames));
    memsets.reserve(size_t(frames));
    for (int i = 0; i < frames; ++i) {
        double start = threadCpuMs();
        body();
        benchmark::ClobberMemory();
        drawn.push_back(threadCpuMs() - start);
        start = threadCpuMs();
        for (int k = 0; k < batch; ++k) {
            std::memset(pixels, k, size_t(kWidth) * kHeight * 2);
            benchmark::ClobberMemory();
        }
        memsets.push_back((threadCpuMs() - start) / batch);
    }
    const auto percentiles = [](std::vector<double>& ms) {
        std::sort(ms.begin(), ms.end());
        return Percentiles{ms[ms.size() / 2], ms[ms.size() * 99 / 100]};
    };
    return {percentiles(drawn), percentiles(memsets)};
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
