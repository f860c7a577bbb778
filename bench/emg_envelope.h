#pragma once
// The EMG the graph benchmarks draw: alternating work and rest periods of 40 samples against a
// threshold (0.01 µV units): 30 % of it at rest and 150 % at work, a ramp of 8 samples between
// them, and a ripple of up to 5 % of the threshold on top.

#include <algorithm>
#include <cmath>

namespace bench_emg {

constexpr int PERIOD = 40;  // samples of a work or a rest period

// Sample `k` of a channel whose periods are shifted by `phase` samples.
inline int amplitude(int k, int phase, int threshold) {
    const int t = (k + phase) % (2 * PERIOD);
    const double rest = 0.3 * threshold;
    const double work = 1.5 * threshold;
    const double level = t < PERIOD ? rest + (work - rest) * std::min(1.0, t / 8.0)
                                    : work - (work - rest) * std::min(1.0, (t - PERIOD) / 8.0);
    return int(level + threshold * (0.03 * std::sin((k + phase) * 1.7) + 0.02 * std::sin((k + phase) * 0.45)));
}

}  // namespace bench_emg
