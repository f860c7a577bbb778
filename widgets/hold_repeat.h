#pragma once
// The press-and-hold schedule of arrows and steppers: the first held touch steps at once, each
// further step waits 200 - a ms, a growing by 10 after each step while it is below a limit, and
// letting go starts over with a = 0 (a stepper's next hold also steps at once). Lists grow a up
// to 120 (steps every 80 ms at full speed), steppers up to 100; a limit of 0 steps at a steady
// 200 ms. Times are ticks of get_ticks_count(), passed in so that a test can drive the schedule.
// UI thread only.

#include <cstdint>

constexpr int HOLD_REPEAT_LIST_LIMIT = 120;
constexpr int HOLD_REPEAT_STEPPER_LIMIT = 100;
constexpr int HOLD_REPEAT_STEADY = 0;

class HoldRepeat {
public:
    // The first step may happen from `now` on.
    HoldRepeat(int accelerationLimit, uint32_t now) : limit(accelerationLimit), deadline(now) {}

    // True when a held touch at `now` steps; the schedule then waits for the next step.
    bool step(uint32_t now);
    // The touch was let go or left the control: the next hold starts slow again. A step taken
    // just before still holds off the next one until its wait is over.
    void release() { acceleration = 0; }
    // A stepper's touch other than a hold (press, release, leaving it): the next held touch
    // steps at once and slow, however short the wait of the step before was.
    void restart(uint32_t now) {
        acceleration = 0;
        deadline = now;
    }

    int acceleration = 0;  // a, in ms taken off the 200 ms wait
    const int limit;
    uint32_t deadline;  // the tick from which the next step may happen
};
