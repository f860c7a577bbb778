/*
 * Tests `ecpp::Pressable` on a `UIElement`: the started, stopped and pressed events along a
 * contact in each repeat mode, a delay that is not a multiple of the period, holds ended by the
 * button moving or by the finger sliding off, and grid-unit scaling. The fixture puts a 200×100
 * button at 100,100 on a switched-in screen and notes the start time only after the 300 ms switch.
 * Every handler logs its event as milliseconds since that start, so each case compares one
 * timeline.
 */
#include "ecpp/pressable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecpp/screen_manager.h"
#include "ui_fixture.h"

namespace {

using Log = std::vector<std::string>;

// Gives entries like "410 pressed", with the time in milliseconds since the fixture's start.
std::string at(uint32_t time, const char* what) {
    std::string s = std::to_string(time);
    s += ' ';
    s += what;
    return s;
}

class PressableTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        manager = std::make_unique<ecpp::ScreenManager>(0);
        app->addChild(*manager);
        screen = ecpp::makeShared<ecpp::Screen>(*manager);
        button = ecpp::makeShared<ecpp::Pressable<ecpp::UIElement>>(rect{100, 100, 200, 100});
        screen->addUiElement(button);
        manager->switchScreen(screen);
        runFor(300);  // switched and faded in
        // Taken after the switch, so a touch at the start logs time 0.
        start = testclock::now;
        button->onPressed([this] { log.push_back(at(testclock::now - start, "pressed")); });
        button->onStartedPressing([this] { log.push_back(at(testclock::now - start, "started")); });
        button->onStoppedPressing([this] { log.push_back(at(testclock::now - start, "stopped")); });
        button->onTouchPressed([this](int, int) { log.push_back(at(testclock::now - start, "touchPressed")); });
    }
    void TearDown() override {
        button.reset();
        screen.reset();
        manager.reset();
        UiTest::TearDown();
    }

    std::unique_ptr<ecpp::ScreenManager> manager;
    std::shared_ptr<ecpp::Screen> screen;
    std::shared_ptr<ecpp::Pressable<ecpp::UIElement>> button;
    uint32_t start = 0;
    Log log;
};

struct RepeatCase {
    const char* name;
    uint8_t mode;
    bool disabled;
    uint32_t holdMs;
    Log expected;
};

class RepeatTimelines : public PressableTest, public testing::WithParamInterface<RepeatCase> {};

// Pressed at 0, held for holdMs, released; each deferred event is delivered in the turn after
// it was raised.
TEST_P(RepeatTimelines, EventsAlongTheContact) {
    const RepeatCase& c = GetParam();
    button->mode = c.mode;
    button->disabled = c.disabled;
    // 150,150 lies inside the button, which covers 100..300 by 100..200.
    pointer(true, 150, 150);
    runFor(c.holdMs);
    pointer(false);
    runFor(30);
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pressable, RepeatTimelines,
    testing::Values(RepeatCase{"Tap", 0, false, 10, {"0 touchPressed", "10 started", "20 stopped", "20 pressed"}},
                    RepeatCase{"HoldWithoutRepeat", 0, false, 500,
                               {"0 touchPressed", "10 started", "510 stopped", "510 pressed"}},
                    // Pressed again every period once the delay has run down: 400, 500 ... ms.
                    RepeatCase{"RepeatPressed", 1, false, 700,
                               {"0 touchPressed", "10 started", "410 pressed", "510 pressed", "610 pressed",
                                "710 stopped", "710 pressed"}},
                    RepeatCase{"RepeatStartedPressing", 2, false, 350,
                               {"0 touchPressed", "10 started", "110 started", "210 started", "310 started",
                                "360 stopped", "360 pressed"}},
                    // Disabled: none of the three events; the touch events still run.
                    RepeatCase{"Disabled", 1, true, 500, {"0 touchPressed"}}),
    [](const testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST_F(PressableTest, DelayNotAMultipleOfThePeriodDoesNotWrap) {
    button->mode = 1;
    button->delay = 250;
    pointer(true, 150, 150);
    runFor(500);
    pointer(false);
    runFor(20);
    // The countdown reads 0 after the release, and only one repeat was counted.
    EXPECT_EQ(button->countdown, 0);
    EXPECT_EQ(log, (Log{"0 touchPressed", "10 started", "410 pressed", "510 stopped", "510 pressed"}));
    EXPECT_EQ(button->repeatCount, 1);
}

TEST_F(PressableTest, MovedUnderTheFingerEndsTheHoldWithoutAPress) {
    pointer(true, 150, 150);
    runFor(30);
    // The button moves 40 px under the finger while it is still held: stopped comes at 40 ms with
    // no pressed, and the release adds nothing.
    screen->bound.x = -40;  // scrolled by the same contact
    pointer(true, 160, 150);
    runFor(20);
    pointer(false);
    runFor(30);
    EXPECT_EQ(log, (Log{"0 touchPressed", "10 started", "40 stopped"}));
}

TEST_F(PressableTest, SlidingOffStopsTheHoldAndTheRepeat) {
    button->mode = 2;
    pointer(true, 150, 150);
    runFor(150);
    pointer(true, 600, 150);
    runFor(300);
    pointer(false);
    runFor(20);
    // Leaving the button at 150 ms gives stopped at 160; the started due at 210 never comes and
    // the repeat timer is gone.
    EXPECT_EQ(log, (Log{"0 touchPressed", "10 started", "110 started", "160 stopped"}));
    EXPECT_FALSE(button->repeatTimer);
}

TEST_F(PressableTest, GridUnitsScaleTheRectangle) {
    ecpp::PressableGridUIElement<8> tile(rect{1, 2, 3, 1});
    // PressableGridUIElement<8> scales by 32 per unit: 1, 2, 3, 1 become 32, 64, 96, 32.
    EXPECT_EQ(tile.bound.x, 32);
    EXPECT_EQ(tile.bound.y, 64);
    EXPECT_EQ(tile.bound.w, 96);
    EXPECT_EQ(tile.bound.h, 32);
    ecpp::PressableGridUIElement<1> header(rect{280, 0, 16, 24});
    // With N = 1 the scale is 4 per unit (280 → 1120, 16 → 64, 24 → 96), so the scale works out to
    // 4 × N.
    EXPECT_EQ(header.bound.x, 1120);
    EXPECT_EQ(header.bound.w, 64);
    EXPECT_EQ(header.bound.h, 96);
}

}  // namespace
