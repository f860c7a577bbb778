#include "gfx/clock.h"

#include <atomic>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Taken during static initialisation, before main and before any thread starts.
const Clock::time_point global_time = Clock::now();

std::atomic<TickSource> tickSource{nullptr};

thread_local uint64_t readCount = 0;

}  // namespace

uint32_t get_ticks_count() {
    ++readCount;
    if (TickSource source = tickSource.load(std::memory_order_relaxed)) {
        return source();
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - global_time);
    return uint32_t(uint64_t(elapsed.count()));
}

uint64_t clock_readCount() {
    return readCount;
}

uint32_t timer_new(uint32_t delay) {
    const uint32_t deadline = get_ticks_count() + delay;
    // 0 means "no deadline"; one that lands on 0 after the wrap fires a millisecond later instead
    // of never.
    return deadline == 0 ? 1 : deadline;
}

bool timer_is_timed_out(uint32_t deadline) {
    if (deadline == 0) {
        return false;
    }
    return ticks_reached(get_ticks_count(), deadline);
}

void clock_setTickSource(TickSource source) {
    tickSource.store(source, std::memory_order_relaxed);
}
