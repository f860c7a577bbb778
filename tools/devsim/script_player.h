#pragma once
// Plays a section of a device script against a clock: hands out the steps that are due and
// keeps the waits between them.

#include <chrono>
#include <vector>

#include "tools/devsim/device_script.h"

class ScriptPlayer {
public:
    using Clock = std::chrono::steady_clock;

    explicit ScriptPlayer(std::vector<ScriptStep> steps = {}) : steps_(std::move(steps)) {}

    // Starts (or restarts) the section at `now`.
    void start(Clock::time_point now);
    bool playing() const { return playing_; }
    // When the next step is due; far in the future when nothing is playing.
    Clock::time_point nextDue() const;
    // The steps (bytes, connect, disconnect) due at `now`, in order; waits and repeats are
    // handled here.
    std::vector<const ScriptStep*> take(Clock::time_point now);

private:
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    Clock::time_point due_{};
    bool playing_ = false;
};

// How long a wait from `now` may sleep to wake at `due`, in whole milliseconds rounded up: a step
// less than a millisecond away is slept for rather than polled for, and the player's schedule
// (kept from the planned times) absorbs the lateness. 0 when `due` has passed.
int devsim_sleepMs(ScriptPlayer::Clock::time_point now, ScriptPlayer::Clock::time_point due);
