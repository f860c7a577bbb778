// The device notices: each built by its registry name with its code; the control-board notice's
// version lines in tenths on the dark grey background it leaves behind; the battery's shapes and
// its blinking last bar, and the battery door's two pictures, on the test's clock; the door
// notice records its code once per showing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gfx/builtin_images.h"
#include "i18n/i18n.h"
#include "protocol/device_state.h"
#include "screens/system/battery_cover_screen.h"
#include "screens/system/battery_screen.h"
#include "screens/system/device_info_screen.h"
#include "screens/system/device_wrong_firmware_screen.h"
#include "tests/rgb565_colours.h"
#include "tests/widgets/touch_driver.h"

namespace {


class DeviceNotices : public TouchFrameTest {
protected:
    template <class S>
    std::shared_ptr<S> build(const char* name) {
        auto screen = std::dynamic_pointer_cast<S>(model.createScreenByName(name));
        EXPECT_NE(screen, nullptr) << name;
        return screen;
    }

    // One frame drawn at the test's clock.
    void frame(ecpp::Screen& screen) {
        clear();
        screen.draw();
    }

    DornaManager model;
};

TEST_F(DeviceNotices, RegisteredUnderTheirNamesWithTheirCodes) {
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c : {Case{"deviceinfoscreen", 9}, Case{"devicewrongfirmwarescreen", 75},
                          Case{"batteryscreen", 1}, Case{"batterycoverscreen", 34}}) {
        auto screen = build<DornaScreen>(c.name);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->screenId, c.code) << c.name;
        EXPECT_EQ(screen->name, c.name);
        EXPECT_EQ(screen->serialize(), "");
        EXPECT_FALSE(screen->deserialize("1 2 3"));
    }
}

TEST_F(DeviceNotices, VersionsInTenths) {
    EXPECT_EQ(DeviceInfoScreen::versionLine("Board:", 0), "Board: 0.0");
    EXPECT_EQ(DeviceInfoScreen::versionLine("Board:", 45), "Board: 4.5");
    EXPECT_EQ(DeviceInfoScreen::versionLine("Board:", 255), "Board: 25.5");
}

TEST_F(DeviceNotices, ControlBoardNoticeTakesTheVersionWhenBuiltAndLeavesTheDarkBackground) {
    model.background = 0x247D;
    model.backgroundImage = image_battery_door;
    kqdev.controlBoardVersion = 45;
    auto screen = build<DeviceInfoScreen>("deviceinfoscreen");
    ASSERT_NE(screen, nullptr);
    kqdev.controlBoardVersion = 60;
    EXPECT_EQ(screen->boardVersion, 45);
    EXPECT_EQ(screen->requiredVersion, 50);
    EXPECT_EQ(model.background, 0x2104);
    EXPECT_EQ(model.backgroundImage, nullptr);

    i18n_loadTranslationData("Stage3message1 A\nStage3message2 B\nStage3message3 C\n");
    frame(*screen);
    // Three blocks of white text at x 40: the two lines 120 pixels apart, the instructions 260
    // below the first.
    for (int top : {160, 280, 420}) {
        EXPECT_GT(count(40, top, 200, 60, kWhite), 20) << top;
    }
    EXPECT_EQ(countNot(0, 0, 1280, 150, kBg), 0);
    EXPECT_EQ(countNot(0, 0, 38, 960, kBg), 0);

    model.background = 0x247D;
    build<DeviceWrongFirmwareScreen>("devicewrongfirmwarescreen");
    EXPECT_EQ(model.background, 0x2104);
}

TEST_F(DeviceNotices, WrongFirmwareLineInWhite) {
    auto screen = build<DeviceWrongFirmwareScreen>("devicewrongfirmwarescreen");
    ASSERT_NE(screen, nullptr);
    frame(*screen);
    const rect ink = inkBox(0, 0, 1280, 960, kBg);
    EXPECT_GE(ink.x, 40);
    EXPECT_LE(ink.x, 44);
    EXPECT_GE(ink.y, 160);
    // The line from (40, 160) in font_segoe_12 is wider than the screen in our font: its last
    // words wrap onto a second line (66 pixels lower), and neither line comes nearer the right
    // edge than 40 pixels.
    EXPECT_LE(ink.x + ink.w, 1240);
    EXPECT_GT(count(40, 160, 1200, 60, kWhite), 100);
    EXPECT_GT(count(40, 226, 1200, 60, kWhite), 100);
    EXPECT_LT(ink.y + ink.h, 226 + 60);
}

TEST_F(DeviceNotices, BatteryShapesAndTheLastBarBlinking) {
    auto screen = build<BatteryScreen>("batteryscreen");
    ASSERT_NE(screen, nullptr);
    frame(*screen);
    EXPECT_EQ(pixel(490, 400), kWhite);  // the body's left side, 480..499
    EXPECT_EQ(pixel(790, 400), kWhite);  // its right side, 780..799
    EXPECT_EQ(pixel(640, 670), kWhite);  // its bottom, 660..679
    EXPECT_EQ(pixel(640, 250), kWhite);  // the terminal, 240..299
    EXPECT_EQ(pixel(640, 400), kBlack);  // the empty inside
    EXPECT_EQ(pixel(640, 620), kRed);    // the last bar, 520..759 x 600..639
    EXPECT_EQ(count(520, 600, 240, 40, kRed), 240 * 40);
    EXPECT_EQ(pixel(480, 280), kBg);  // a rounded corner
    EXPECT_EQ(pixel(470, 400), kBg);
    EXPECT_EQ(pixel(810, 400), kBg);
    EXPECT_EQ(pixel(640, 230), kBg);

    // Shown for 200 ms, hidden for the next 200, shown again: each phase ends with the first
    // frame drawn once it has lasted its time.
    advance(199);
    frame(*screen);
    EXPECT_EQ(pixel(640, 620), kRed);
    advance(1);
    frame(*screen);
    EXPECT_EQ(pixel(640, 620), kBlack);
    advance(150);
    frame(*screen);
    EXPECT_EQ(pixel(640, 620), kBlack);
    advance(300);  // a late frame ends the phase; the next lasts 200 ms from it
    frame(*screen);
    EXPECT_EQ(pixel(640, 620), kRed);
    advance(199);
    frame(*screen);
    EXPECT_EQ(pixel(640, 620), kRed);
}

TEST_F(DeviceNotices, BlinkAcrossTheClocksWrap) {
    testclock::now = 0xFFFFFFFFu - 100;
    NoticeBlink blink(200, testclock::now);
    EXPECT_NE(blink.nextToggleTime, 0u);
    blink.advance(0xFFFFFFFFu);
    EXPECT_EQ(blink.blinkPhase, 0);
    blink.advance(99);
    EXPECT_EQ(blink.blinkPhase, 1);
    // A deadline that falls on 0 ("never") is taken a millisecond later.
    NoticeBlink onZero(200, 0xFFFFFFFFu - 199);
    EXPECT_EQ(onZero.nextToggleTime, 1u);
    onZero.advance(1);
    EXPECT_EQ(onZero.blinkPhase, 1);
}

TEST_F(DeviceNotices, BatteryDoorPicturesAlternateAndTheCodeIsRecordedOnce) {
    model.screenCodeHistory = {14};
    auto screen = build<BatteryCoverScreen>("batterycoverscreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(model.screenCodeHistory.size(), 1u);

    // (390, 480) lies on the closed door and in the empty battery compartment of the open one;
    // (150, 420) on the unit's frame, which both show.
    frame(*screen);
    EXPECT_EQ(pixel(390, 480), kBg);  // the door lifted off first
    EXPECT_NE(pixel(150, 420), kBg);
    const rect ink = inkBox(0, 0, 1280, 960, kBg);
    EXPECT_GE(ink.x, 100);
    EXPECT_GE(ink.y, 20);
    EXPECT_LE(ink.x + ink.w, 100 + 1032);
    EXPECT_LE(ink.y + ink.h, 20 + 920);
    advance(499);
    frame(*screen);
    EXPECT_EQ(pixel(390, 480), kBg);
    advance(1);
    frame(*screen);
    EXPECT_NE(pixel(390, 480), kBg);  // the door closed
    EXPECT_NE(pixel(150, 420), kBg);
    advance(500);
    frame(*screen);
    EXPECT_EQ(pixel(390, 480), kBg);

    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 34}));
    auto again = build<BatteryCoverScreen>("batterycoverscreen");
    frame(*again);
    frame(*again);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 34, 34}));
}

}  // namespace
