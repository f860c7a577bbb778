/*
 * Step arithmetic on the clock's fields. wrapStep wraps a value between two bounds and pulls an
 * out-of-range value back in. keepDayInMonth clamps the day after a month or year changes.
 * clock_writeRecord copies the fields into the broken-down time.
 */
#include "screens/system/clock_steps.h"

#include <algorithm>

namespace {

// The next or previous value of a field that wraps from `last` to `first` and back.
int wrapStep(int value, int first, int last, bool up) {
    if (up) {
        // Up from `last`, or from any value outside the range, gives `first`: minute 59 goes to 0,
        // and hour 30 goes to 0.
        return value < first || value >= last ? first : value + 1;
    }
    // Down from `first`, or from a value outside the range, gives `last`: hour 0 goes to 23, and
    // hour 30 goes to 23.
    return value <= first || value > last ? last : value - 1;
}

void keepDayInMonth(TimeMachine& clock) {
    // Day 31 with the month stepped to 1 (February) in 2017 becomes 28.
    clock.day = std::min(clock.day, clock_daysInMonth(clock.month, clock.year));
}

}  // namespace

int clock_daysInMonth(int month, int year) {
    switch (month) {
    case 1:
        // Months are 0-based, so 1 is February.
        return year % 4 == 0 ? 29 : 28;
    case 3:
    case 5:
    case 8:
    case 10:
        return 30;
    default:
        return 31;
    }
}

void clock_step(TimeMachine& clock, ClockField field, bool up) {
    switch (field) {
    case CLOCK_DAY:
        clock.day = wrapStep(clock.day, 1, clock_daysInMonth(clock.month, clock.year), up);
        break;
    case CLOCK_MONTH:
        clock.month = wrapStep(clock.month, 0, 11, up);
        keepDayInMonth(clock);
        break;
    case CLOCK_YEAR:
        clock.year = wrapStep(clock.year, CLOCK_FIRST_YEAR, CLOCK_LAST_YEAR, up);
        keepDayInMonth(clock);
        break;
    case CLOCK_HOUR:
        clock.hour = wrapStep(clock.hour, 0, 23, up);
        break;
    case CLOCK_MINUTE:
        clock.minute = wrapStep(clock.minute, 0, 59, up);
        break;
    }
}

void clock_writeRecord(TimeMachine& clock) {
    clock.tm.tm_min = clock.minute;
    clock.tm.tm_hour = clock.hour;
    clock.tm.tm_mday = clock.day;
    clock.tm.tm_mon = clock.month;
    // tm_year counts from 1900: 2024 is written as 124.
    clock.tm.tm_year = clock.year - 1900;
}
