/*
 * The date step of setting the clock. Its header pops back. Next records this screen's code, sends
 * the clock and puts the time screen in this one's place. The field tiles and value texts come
 * from one of two layouts, picked by the language the base recorded at build time. The texts read
 * the model's clock on each frame.
 */
#include "screens/system/date_screen.h"

#include <string>

#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"

namespace {

// Where the day and the month go; US English swaps them.
struct DateLayout {
    rect dayPlus, dayMinus, monthPlus, monthMinus;
    int dayX, monthX, separatorX, dayLabelX, monthLabelX;
};

constexpr rect FIRST_PLUS{3, 7, 6, 6};
constexpr rect FIRST_MINUS{3, 17, 6, 6};
constexpr rect SECOND_PLUS{15, 7, 6, 6};
constexpr rect SECOND_MINUS{15, 17, 6, 6};

// DAY_FIRST puts the day in the first tile column at x 152 and the month in the second at x 528.
// MONTH_FIRST swaps the tile columns and moves the texts to match.
constexpr DateLayout DAY_FIRST{FIRST_PLUS, FIRST_MINUS, SECOND_PLUS, SECOND_MINUS, 152, 528, 348, 108, 480};
constexpr DateLayout MONTH_FIRST{SECOND_PLUS, SECOND_MINUS, FIRST_PLUS, FIRST_MINUS, 540, 128, 364, 516, 88};

constexpr int VALUE_Y = 440;
constexpr int DATE_LABEL_Y = 760;

std::string translated(const char* key) {
    return i18n(key);
}

}  // namespace

DateScreen::DateScreen(DornaManager& manager) : ClockEditScreen(manager, SCREEN_DATE.code, "date") {
    header->onTouchReleased([this](int, int) {
        dropLastScreenCode();
        this->manager.popScreen();
    });
    addActionTile(rect{27, 0, 13, 5}, "Next")->onPressed([this] {
        // The code is appended before replaceScreen, so the history records the date step although
        // the time screen takes its place.
        this->manager.appendScreenCode(SCREEN_DATE.code);
        sendClock();
        this->manager.replaceScreen(SCREEN_TIME.name);
    });

    const DateLayout& at = usEnglish ? MONTH_FIRST : DAY_FIRST;
    addFieldTiles(at.dayPlus, at.dayMinus, CLOCK_DAY);
    addFieldTiles(at.monthPlus, at.monthMinus, CLOCK_MONTH);
    addFieldTiles(rect{27, 7, 6, 6}, rect{27, 17, 6, 6}, CLOCK_YEAR);

    // The texts capture the manager's clock by reference, so each frame shows the fields as the
    // steps have left them.
    const TimeMachine& clock = manager.clock;
    addText(at.dayX, VALUE_Y, [&clock] { return format::FormatBuffer<16>::raw("%02i", clock.day); });
    addText(at.monthX, VALUE_Y,
            [&clock] { return translated(format::FormatBuffer<16>::raw("Month%d", clock.month + 1).c_str()); });
    addText(at.separatorX, VALUE_Y, [] { return std::string("-"); });
    addText(744, VALUE_Y, [] { return std::string("-"); });
    addText(880, VALUE_Y, [&clock] { return format::FormatBuffer<16>::raw("%i", clock.year); });
    addText(at.dayLabelX, DATE_LABEL_Y, [] { return translated("Day"); });
    addText(at.monthLabelX, DATE_LABEL_Y, [] { return translated("Month"); });
    addText(880, DATE_LABEL_Y, [] { return translated("Year"); });
}
