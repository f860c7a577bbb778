#pragma once
// One step of a field of the model's clock, as the + and − tiles of the date and time screens
// make it: days wrap inside their month, months and years keep the day within the new month,
// years run round 2016..2037, hours and minutes wrap. A field that holds a value outside its
// range (a device clock far in the future) steps back into it. Any thread.

#include "protocol/device_clock.h"

constexpr int CLOCK_FIRST_YEAR = 2016;
constexpr int CLOCK_LAST_YEAR = 2037;

enum ClockField : int { CLOCK_DAY, CLOCK_MONTH, CLOCK_YEAR, CLOCK_HOUR, CLOCK_MINUTE };

// The days of month `month` (0..11) of `year`; every year divisible by 4 is a leap year, which
// holds for the whole range of years. 31 for a month outside 0..11.
int clock_daysInMonth(int month, int year);

// One step up (+) or down (−) of `field`.
void clock_step(TimeMachine& clock, ClockField field, bool up);

// The edited fields into the clock's broken-down time: minute, hour, day, month and the year
// since 1900; the seconds, the weekday, the day of the year and the daylight flag keep the values
// of the last refresh.
void clock_writeRecord(TimeMachine& clock);
