/*
 * Keeps the blinking phase. The constructor sets the first deadline, and advance, called once per
 * frame, flips the phase and sets the next deadline once the current one is reached.
 */
#include "screens/system/notice_blink.h"

#include "gfx/clock.h"

NoticeBlink::NoticeBlink(uint32_t period, uint32_t now) : nextToggleTime(0), period(period) {
    nextToggleTime = deadlineAfter(now);
}

void NoticeBlink::advance(uint32_t now) {
    if (nextToggleTime == 0 || !ticks_reached(now, nextToggleTime)) {
        return;
    }
    nextToggleTime = deadlineAfter(now);
    blinkPhase ^= 1;
}

uint32_t NoticeBlink::deadlineAfter(uint32_t now) const {
    const uint32_t deadline = now + period;
    // For example, now 0xFFFFFFF0 with period 16 wraps to 0, which becomes 1.
    return deadline == 0 ? 1 : deadline;
}
