// The clock of the settings, date and time screens: the settings tile's text per language, the
// field steps (days within their month, the leap years, the year's wrap), the record handed to
// the device, and the two screens: the hold schedule on the test's clock, taps that change
// nothing, the clock that stops following the device while it is edited and follows it again
// 100 ms after a screen comes in, the US order of the values and the labels, and Next, Done and
// back with the history.

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ecpp/event_loop.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "i18n/i18n.h"
#include "screens/system/clock_steps.h"
#include "screens/system/clock_text.h"
#include "screens/system/date_screen.h"
#include "screens/system/time_screen.h"
#include "system_screen_helpers.h"
#include "tests/widgets/touch_driver.h"

namespace {

TimeMachine at(int day, int month, int year, int hour = 0, int minute = 0) {
    TimeMachine c;
    c.day = day;
    c.month = month;
    c.year = year;
    c.hour = hour;
    c.minute = minute;
    return c;
}

TEST(ClockText, SettingsTileInEachLanguage) {
    struct Case {
        int hour, minute;
        Language language;
        const char* text;
    };
    const Case cases[] = {
        {0, 5, LANGUAGE_EN_US, "12:05 AM, 07/03/2024"}, {12, 30, LANGUAGE_EN_US, "12:30 PM, 07/03/2024"},
        {13, 0, LANGUAGE_EN_US, "01:00 PM, 07/03/2024"}, {11, 59, LANGUAGE_EN_US, "11:59 AM, 07/03/2024"},
        {23, 9, LANGUAGE_EN_US, "11:09 PM, 07/03/2024"}, {0, 5, LANGUAGE_EN, "00:05, 03/07/2024"},
        {13, 0, LANGUAGE_EN, "13:00, 03/07/2024"},       {12, 30, LANGUAGE_DE, "12:30, 03/07/2024"},
        {23, 59, LANGUAGE_FI, "23:59, 03/07/2024"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clock_settingsText(at(3, 6, 2024, c.hour, c.minute), c.language), c.text)
            << c.hour << ":" << c.minute << " language " << c.language;
    }
    // The widest device clock still fits the 31 characters.
    EXPECT_EQ(clock_settingsText(at(31, 11, 2106, 23, 59), LANGUAGE_EN_US), "11:59 PM, 12/31/2106");
    EXPECT_EQ(clock_settingsText(at(31, 11, 99999, 23, 59), LANGUAGE_EN_US).size(), 21u);
}

TEST(ClockSteps, FieldsStepWithinTheirRanges) {
    struct Case {
        TimeMachine from;
        ClockField field;
        bool up;
        int day, month, year, hour, minute;
    };
    const Case cases[] = {
        // Days wrap inside their month.
        {at(31, 0, 2024), CLOCK_DAY, true, 1, 0, 2024, 0, 0},
        {at(1, 2, 2024), CLOCK_DAY, false, 31, 2, 2024, 0, 0},
        {at(29, 1, 2024), CLOCK_DAY, true, 1, 1, 2024, 0, 0},
        {at(28, 1, 2023), CLOCK_DAY, true, 1, 1, 2023, 0, 0},
        {at(1, 1, 2023), CLOCK_DAY, false, 28, 1, 2023, 0, 0},
        {at(1, 10, 2023), CLOCK_DAY, false, 30, 10, 2023, 0, 0},
        // A month keeps the day within its length.
        {at(31, 0, 2023), CLOCK_MONTH, true, 28, 1, 2023, 0, 0},
        {at(31, 0, 2024), CLOCK_MONTH, true, 29, 1, 2024, 0, 0},
        {at(31, 2, 2024), CLOCK_MONTH, true, 30, 3, 2024, 0, 0},
        {at(31, 2, 2023), CLOCK_MONTH, false, 28, 1, 2023, 0, 0},
        {at(31, 2, 2024), CLOCK_MONTH, false, 29, 1, 2024, 0, 0},
        {at(15, 11, 2024), CLOCK_MONTH, true, 15, 0, 2024, 0, 0},  // the year stays
        {at(31, 0, 2024), CLOCK_MONTH, false, 31, 11, 2024, 0, 0},
        // Years run round 2016..2037 and keep the day within February.
        {at(29, 1, 2024), CLOCK_YEAR, true, 28, 1, 2025, 0, 0},
        {at(15, 5, 2037), CLOCK_YEAR, true, 15, 5, 2016, 0, 0},
        {at(15, 5, 2016), CLOCK_YEAR, false, 15, 5, 2037, 0, 0},
        {at(29, 1, 2016), CLOCK_YEAR, false, 28, 1, 2037, 0, 0},
        {at(28, 1, 2037), CLOCK_YEAR, true, 28, 1, 2016, 0, 0},
        {at(29, 1, 2020), CLOCK_YEAR, false, 28, 1, 2019, 0, 0},
        // A device clock outside the range steps back into it.
        {at(1, 0, 2040), CLOCK_YEAR, true, 1, 0, 2016, 0, 0},
        {at(1, 0, 2040), CLOCK_YEAR, false, 1, 0, 2037, 0, 0},
        {at(1, 0, 1970), CLOCK_YEAR, true, 1, 0, 2016, 0, 0},
        // Hours and minutes wrap.
        {at(1, 0, 2024, 0, 0), CLOCK_HOUR, false, 1, 0, 2024, 23, 0},
        {at(1, 0, 2024, 23, 0), CLOCK_HOUR, true, 1, 0, 2024, 0, 0},
        {at(1, 0, 2024, 12, 59), CLOCK_MINUTE, true, 1, 0, 2024, 12, 0},
        {at(1, 0, 2024, 12, 0), CLOCK_MINUTE, false, 1, 0, 2024, 12, 59},
        {at(1, 0, 2024, 12, 30), CLOCK_MINUTE, true, 1, 0, 2024, 12, 31},
    };
    for (const Case& c : cases) {
        TimeMachine clock = c.from;
        clock_step(clock, c.field, c.up);
        EXPECT_EQ((std::vector<int>{clock.day, clock.month, clock.year, clock.hour, clock.minute}),
                  (std::vector<int>{c.day, c.month, c.year, c.hour, c.minute}))
            << "field " << c.field << (c.up ? " up" : " down") << " from " << c.from.day << "/" << c.from.month + 1
            << "/" << c.from.year << " " << c.from.hour << ":" << c.from.minute;
    }
}

TEST(ClockSteps, RecordTakesTheFieldsAndKeepsTheRest) {
    TimeMachine clock = at(29, 1, 2024, 13, 45);
    clock.tm.tm_sec = 17;
    clock.tm.tm_wday = 4;
    clock.tm.tm_yday = 100;
    clock_writeRecord(clock);
    EXPECT_EQ(clock.tm.tm_min, 45);
    EXPECT_EQ(clock.tm.tm_hour, 13);
    EXPECT_EQ(clock.tm.tm_mday, 29);
    EXPECT_EQ(clock.tm.tm_mon, 1);
    EXPECT_EQ(clock.tm.tm_year, 124);
    EXPECT_EQ(clock.tm.tm_sec, 17);
    EXPECT_EQ(clock.tm.tm_wday, 4);
    EXPECT_EQ(clock.tm.tm_yday, 100);
}

// 2024-07-03 00:05:00 UTC.
constexpr time_t kDeviceTime = 1719965100;
constexpr auto deviceClock = fixedDeviceClock<kDeviceTime>;

// A model in a language of the test's choosing that keeps the times handed to the device.
class ClockModel : public DornaManager {
public:
    Language language() const override { return shownLanguage; }
    void sendTime(tm t) override { sent.push_back(t); }

    Language shownLanguage = LANGUAGE_EN;
    std::vector<tm> sent;
};

class ClockScreens : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        i18n_loadTranslationData("Month7 Jul\nMonth11 Nov\nDay Day\nMonth Month\nYear Year\nHourTag Hour\n"
                                 "MinuteTag Minute\ndate Date\ntime Time\nNext Next\ndone Done\n");
        model.clock.timeSource = deviceClock;
        model.clock.active = true;
        model.clock.refreshState();
    }

    // Runs the timers that are due after `ms` more milliseconds.
    void after(uint32_t ms) {
        advance(ms);
        ecpp::globalLoop.process();
    }

    // The screen's rows 420..540, where the values stand, against the texts drawn alone.
    void expectValues(ecpp::Item& screen, const std::vector<std::pair<int, std::string>>& texts) {
        clear();
        screen.draw();
        const std::vector<uint16_t> shown = snapshot();
        clear();
        for (const auto& [x, text] : texts) {
            gfx_drawTextA(frame, 0xFFFF, 255, font_segoe_17, x, 440, text.c_str());
        }
        int differing = 0;
        for (int y = 420; y < 540; ++y) {
            for (int x = 0; x < 1280; ++x) {
                differing += pixel(x, y) != shown[size_t(y * 1280 + x)];
            }
        }
        EXPECT_EQ(differing, 0);
    }

    ClockModel model;
};

TEST_F(ClockScreens, HoldingStepsOnTheStepperScheduleAndATapChangesNothing) {
    auto screen = ecpp::makeShared<DateScreen>(model);
    const int x = 192, y = 320;  // the day's + tile
    press(*screen, x, y);
    release(*screen);
    EXPECT_EQ(model.clock.day, 3);
    EXPECT_TRUE(model.clock.active);
    EXPECT_TRUE(model.sent.empty());

    press(*screen, x, y);
    std::vector<uint32_t> stepsAt;
    const uint32_t start = testclock::now;
    int day = model.clock.day;
    for (int t = 10; t <= 2000; t += 10) {
        advance(10);
        touch(*screen, true, x, y);
        if (model.clock.day != day) {
            stepsAt.push_back(testclock::now - start);
            day = model.clock.day;
        }
    }
    const std::vector<uint32_t> expected = {10, 200, 380, 550, 710, 860, 1000, 1130, 1250, 1360, 1460, 1560,
                                            1660, 1760, 1860, 1960};
    EXPECT_EQ(stepsAt, expected);
    EXPECT_FALSE(model.clock.active);  // the edit is not overwritten by the device's clock
    ASSERT_EQ(model.sent.size(), expected.size());
    EXPECT_EQ(model.sent.back().tm_mday, model.clock.day);
    EXPECT_EQ(model.sent.back().tm_year, 124);

    // Let go 40 ms after a step and pressed again: the first held report steps at once.
    release(*screen);
    press(*screen, x, y);
    advance(10);
    touch(*screen, true, x, y);
    EXPECT_NE(model.clock.day, day);
    day = model.clock.day;

    // A held report away from the tile does not step.
    touch(*screen, true, 700, 900);
    advance(500);
    touch(*screen, true, 700, 900);
    EXPECT_EQ(model.clock.day, day);
}

TEST_F(ClockScreens, EachTileStepsItsField) {
    auto date = ecpp::makeShared<DateScreen>(model);
    auto time = ecpp::makeShared<TimeScreen>(model);
    struct Case {
        ecpp::Item* screen;
        int x, y;
        int day, month, year, hour, minute;
    };
    // One step each from 3 July 2024 00:05.
    const Case cases[] = {
        {date.get(), 192, 640, 2, 6, 2024, 0, 5},  {date.get(), 576, 320, 3, 7, 2024, 0, 5},
        {date.get(), 576, 640, 3, 5, 2024, 0, 5},  {date.get(), 960, 320, 3, 6, 2025, 0, 5},
        {date.get(), 960, 640, 3, 6, 2023, 0, 5},  {time.get(), 192, 320, 3, 6, 2024, 1, 5},
        {time.get(), 192, 640, 3, 6, 2024, 23, 5}, {time.get(), 576, 320, 3, 6, 2024, 0, 6},
        {time.get(), 576, 640, 3, 6, 2024, 0, 4},
    };
    for (const Case& c : cases) {
        model.clock.active = true;
        model.clock.refreshState();
        press(*c.screen, c.x, c.y);
        advance(10);
        touch(*c.screen, true, c.x, c.y);
        release(*c.screen);
        advance(300);
        EXPECT_EQ((std::vector<int>{model.clock.day, model.clock.month, model.clock.year, model.clock.hour,
                                    model.clock.minute}),
                  (std::vector<int>{c.day, c.month, c.year, c.hour, c.minute}))
            << c.x << "," << c.y;
    }
}

TEST_F(ClockScreens, TheClockFollowsTheDeviceAgain100MsAfterTheScreenComesIn) {
    auto screen = ecpp::makeShared<TimeScreen>(model);
    model.clock.active = false;
    model.clock.hour = 7;
    after(100);
    EXPECT_EQ(model.clock.hour, 7);  // still the edit

    screen->triggerScreenIn();
    screen->runAllDeferred();
    after(90);
    EXPECT_FALSE(model.clock.active);
    after(10);
    EXPECT_TRUE(model.clock.active);
    after(100);
    EXPECT_EQ(model.clock.hour, 0);
}

TEST_F(ClockScreens, ValuesInTheLanguagesOrder) {
    auto date = ecpp::makeShared<DateScreen>(model);
    expectValues(*date, {{152, "03"}, {348, "-"}, {528, "Jul"}, {744, "-"}, {880, "2024"}});
    auto time = ecpp::makeShared<TimeScreen>(model);
    expectValues(*time, {{160, "00"}, {380, ":"}, {540, "05"}});

    model.shownLanguage = LANGUAGE_EN_US;
    auto usDate = ecpp::makeShared<DateScreen>(model);
    expectValues(*usDate, {{128, "Jul"}, {364, "-"}, {540, "03"}, {744, "-"}, {880, "2024"}});
    auto usTime = ecpp::makeShared<TimeScreen>(model);
    expectValues(*usTime, {{160, "12"}, {380, ":"}, {540, "05"}, {760, "AM"}});
    model.clock.hour = 13;
    expectValues(*usTime, {{160, "01"}, {380, ":"}, {540, "05"}, {760, "PM"}});

    // In US English the month's tiles stand first.
    model.clock.active = false;
    press(*usDate, 192, 320);
    advance(10);
    touch(*usDate, true, 192, 320);
    EXPECT_EQ(model.clock.month, 7);
}

TEST_F(ClockScreens, DateLabelsUnderTheirValuesInTheLanguagesOrder) {
    struct Label {
        int x;
        const char* text;
    };
    struct Case {
        Language language;
        Label labels[3];  // left, middle and right of the screen
    };
    const Case cases[] = {
        {LANGUAGE_EN, {{108, "Day"}, {480, "Month"}, {880, "Year"}}},
        {LANGUAGE_EN_US, {{88, "Month"}, {516, "Day"}, {880, "Year"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.language));
        model.shownLanguage = c.language;
        auto date = ecpp::makeShared<DateScreen>(model);
        clear();
        date->draw();
        const int thirds[] = {0, 400, 800, 1280};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(c.labels[k].text);
            EXPECT_TRUE(inkFits(inkBox(thirds[k], 740, thirds[k + 1] - thirds[k], 100, kBg),
                      textBox(font_segoe_17, c.labels[k].x, 760, c.labels[k].text)));
        }
    }
}

TEST_F(ClockScreens, NextDoneAndBackWithTheHistory) {
    auto below = ecpp::makeShared<DornaScreen>(model, 19);
    model.switchScreen(below);
    model.pushScreen("datescreen");
    after(0);
    ASSERT_TRUE(model.currentScreen<DateScreen>());
    model.screenCodeHistory = {19};

    auto date = model.currentScreen<DateScreen>();
    std::shared_ptr<Tile> next = tileAt(*date, 27, 0);
    ASSERT_TRUE(next);
    model.clock.active = false;
    model.clock.day = 9;
    next->triggerPressed();
    date->runAllDeferred();
    after(200);
    ASSERT_TRUE(model.currentScreen<TimeScreen>());
    EXPECT_EQ(model.stack.size(), 2u);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{19, 30}));
    ASSERT_EQ(model.sent.size(), 1u);
    EXPECT_EQ(model.sent[0].tm_mday, 9);

    // Back on the time screen: the date screen again, one code less.
    auto time = model.currentScreen<TimeScreen>();
    time->header->triggerTouchReleased(0, 0);
    after(200);
    ASSERT_TRUE(model.currentScreen<DateScreen>());
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{19}));

    // Back on the date screen: the screen below; then back again with an empty history.
    model.currentScreen<DateScreen>()->header->triggerTouchReleased(0, 0);
    after(200);
    EXPECT_EQ(model.currentScreen(), below);
    EXPECT_TRUE(model.screenCodeHistory.empty());
    model.pushScreen("timescreen");
    after(200);
    model.currentScreen<TimeScreen>()->header->triggerTouchReleased(0, 0);
    EXPECT_TRUE(model.screenCodeHistory.empty());
}

TEST_F(ClockScreens, DoneSendsTheTimeAndReturnsWithTheHistoryAsItWas) {
    auto below = ecpp::makeShared<DornaScreen>(model, 19);
    model.switchScreen(below);
    model.pushScreen("timescreen");
    after(0);
    model.screenCodeHistory = {19, 30};
    auto time = model.currentScreen<TimeScreen>();
    ASSERT_TRUE(time);
    std::shared_ptr<Tile> done = tileAt(*time, 27, 25);
    ASSERT_TRUE(done);
    model.clock.hour = 21;
    done->triggerPressed();
    time->runAllDeferred();
    after(200);
    EXPECT_EQ(model.currentScreen(), below);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{19, 30}));
    ASSERT_EQ(model.sent.size(), 1u);
    EXPECT_EQ(model.sent[0].tm_hour, 21);
}

}  // namespace
