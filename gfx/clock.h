#pragma once
// The one time base: a 32-bit count of milliseconds since the program started, from a
// monotonic clock (a wall-clock step must not freeze timers or pacing). Any thread.

#include <cstdint>

uint32_t get_ticks_count();

// How often the calling thread has read the clock so far. Whatever read it in between may
// follow the time (a blink, a fade, a deadline of its own), so it can change with nothing
// else having changed.
uint64_t clock_readCount();

// A one-shot deadline `delay` ms from now; 0 means "no deadline", so it is never returned.
uint32_t timer_new(uint32_t delay);

// False for 0; otherwise whether the deadline has been reached. Wrap-safe: a deadline set just
// before the 32-bit wrap is reached just after it.
bool timer_is_timed_out(uint32_t deadline);

// Whether tick `now` is at or past tick `deadline`, for deadlines less than 2^31 ms away.
inline bool ticks_reached(uint32_t now, uint32_t deadline) {
    return int32_t(now - deadline) >= 0;
}

// Tests replace the clock with their own; nullptr restores the monotonic clock.
using TickSource = uint32_t (*)();
void clock_setTickSource(TickSource source);
