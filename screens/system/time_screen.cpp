/*
 * Builds the time page on ClockEditScreen: hour and minute field tiles, a done tile that sends the
 * clock and pops back, and texts whose lambdas read the model's clock through a reference, so each
 * call gives its current value.
 */
#include "screens/system/time_screen.h"

#include <string>

#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "screens/system/clock_text.h"

namespace {

constexpr int VALUE_Y = 440;
constexpr int TIME_LABEL_Y = 760;

}  // namespace

TimeScreen::TimeScreen(DornaManager& manager) : ClockEditScreen(manager, SCREEN_TIME.code, "time") {
    // The header goes back to the date screen by replacing this one, after dropping the last
    // recorded code.
    header->onTouchReleased([this](int, int) {
        dropLastScreenCode();
        this->manager.replaceScreen(SCREEN_DATE.name);
    });
    addActionTile(rect{27, 25, 13, 5}, "done")->onPressed([this] {
        sendClock();
        this->manager.popScreen();
    });

    addFieldTiles(rect{3, 7, 6, 6}, rect{3, 17, 6, 6}, CLOCK_HOUR);
    addFieldTiles(rect{15, 7, 6, 6}, rect{15, 17, 6, 6}, CLOCK_MINUTE);

    const TimeMachine& clock = manager.clock;
    // With US English the hour shows on the 12-hour dial, followed by its meridiem text; the
    // choice is fixed when the screen is built.
    const bool twelveHours = usEnglish;
    addText(160, VALUE_Y, [&clock, twelveHours] {
        return format::FormatBuffer<16>::raw("%02i", twelveHours ? clock_hour12(clock.hour) : clock.hour);
    });
    addText(380, VALUE_Y, [] { return std::string(":"); });
    addText(540, VALUE_Y, [&clock] { return format::FormatBuffer<16>::raw("%02i", clock.minute); });
    if (twelveHours) {
        addText(760, VALUE_Y, [&clock] { return std::string(clock_meridiem(clock.hour)); });
    }
    addText(120, TIME_LABEL_Y, [] { return std::string(i18n("HourTag")); });
    addText(460, TIME_LABEL_Y, [] { return std::string(i18n("MinuteTag")); });
}
