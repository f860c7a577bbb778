/*
 * Formats the clock as text; the settings line orders day and month by language.
 */
#include "screens/system/clock_text.h"

#include "i18n/format_buffer.h"

int clock_hour12(int hour) {
    // Hour 0 gives 0 and reads 12; hour 13 gives 1.
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

const char* clock_meridiem(int hour) {
    return hour > 11 ? "PM" : "AM";
}

std::string clock_settingsText(const TimeMachine& clock, Language language) {
    using Text = format::FormatBuffer<32>;
    if (language == LANGUAGE_EN_US) {
        // month + 1 because months are stored 0..11.
        return Text::raw("%02i:%02i %s, %02i/%02i/%i", clock_hour12(clock.hour), clock.minute,
                         clock_meridiem(clock.hour), clock.month + 1, clock.day, clock.year);
    }
    return Text::raw("%02i:%02i, %02i/%02i/%i", clock.hour, clock.minute, clock.day, clock.month + 1, clock.year);
}
