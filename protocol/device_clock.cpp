/*
 * Supplies the device-clock time function and the refresh that breaks a time source's value into
 * UTC fields.
 */
#include "protocol/device_clock.h"

#include "protocol/device_state.h"

time_t timeFromKqdev(time_t* out) {
    const time_t now = time_t(kqdev.clock);
    if (out != nullptr) {
        *out = now;
    }
    return now;
}

void TimeMachine::refreshState() {
    if (!active || timeSource == nullptr) {
        return;
    }
    const time_t now = timeSource(nullptr);
    std::tm broken{};
    // If the breakdown fails, every field keeps its previous value. tm_mon stays 0-based, and 1900
    // is added to get the year.
    if (gmtime_r(&now, &broken) == nullptr) {
        return;
    }
    tm = broken;
    hour = broken.tm_hour;
    minute = broken.tm_min;
    day = broken.tm_mday;
    month = broken.tm_mon;
    year = broken.tm_year + 1900;
}
