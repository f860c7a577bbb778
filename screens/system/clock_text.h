#pragma once
// The clock as the settings and time screens write it: the 12-hour hour and its AM/PM of US
// English, and the one-line date and time of the settings screen's tile. Any thread.

#include <string>

#include "model/model_language.h"
#include "protocol/device_clock.h"

// The hour (0..23) as a 12-hour clock shows it: 0 and 12 read 12, 13..23 read 1..11.
int clock_hour12(int hour);
// "AM" for the hours 0..11, "PM" for 12..23.
const char* clock_meridiem(int hour);
// The clock's hour, minute and date: "hh:mm AM, MM/DD/YYYY" in US English, "hh:mm, DD/MM/YYYY"
// in every other language. At most 31 characters.
std::string clock_settingsText(const TimeMachine& clock, Language language);
