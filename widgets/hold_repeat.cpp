/*
 * A due step grows the acceleration before setting its deadline, so even the first wait is 190 ms;
 * with a limit of 120 it reaches 80 ms.
 */
#include "widgets/hold_repeat.h"

#include "gfx/clock.h"

namespace {

constexpr int BASE_WAIT = 200;
constexpr int ACCELERATION_STEP = 10;

}  // namespace

bool HoldRepeat::step(uint32_t now) {
    if (!ticks_reached(now, deadline)) {
        return false;
    }
    if (acceleration < limit) {
        acceleration += ACCELERATION_STEP;
    }
    deadline = now + uint32_t(BASE_WAIT - acceleration);
    return true;
}
