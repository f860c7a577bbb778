#pragma once
// The two-phase picture of the battery notices. The phase flips on the first frame drawn once
// its period has run out, so each phase lasts at least its period and ends with a frame: the
// blinking follows the frames that are drawn, not a timer. UI thread only.

#include <cstdint>

class NoticeBlink {
public:
    // Phase 0 from `now` until `period` ms later.
    NoticeBlink(uint32_t period, uint32_t now);

    // At the start of a frame drawn at `now`: flips the phase when its time has come, and the
    // next phase lasts `period` ms from now.
    void advance(uint32_t now);

    uint8_t blinkPhase = 0;
    uint32_t nextToggleTime;  // the tick at which the phase next flips; 0: never
    uint32_t period;

private:
    // A deadline `period` ms after `now`; 0 stands for "never", so a deadline that falls on it
    // is taken a millisecond later.
    uint32_t deadlineAfter(uint32_t now) const;
};
