// The settings screen: the clock on its date-and-time tile in each language and while it is
// edited, the tiles' presses (a screen pushed over this one with the history), the clinician
// lock's grey date-and-time tile, the device-identity tile, the state text and back.

#include "screens/system/settings_screen.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

#include "ecpp/event_loop.h"
#include "i18n/i18n.h"
#include "system_screen_helpers.h"
#include "tests/widgets/touch_driver.h"
#include "widgets/tile_colours.h"

namespace {

// 2024-07-03 13:00:00 UTC.
constexpr time_t kDeviceTime = 1720011600;
constexpr auto deviceClock = fixedDeviceClock<kDeviceTime>;

class SettingsModel : public DornaManager {
public:
    Language language() const override { return shownLanguage; }
    const char* getBtId() override { return "a1b2"; }
    void bluetoothToggle() override { ++toggles; }

    Language shownLanguage = LANGUAGE_EN;
    int toggles = 0;
};

class SettingsScreenTest : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        i18n_loadTranslationData("DateTime Date and Time\nDeviceId Device ID\nSettings Settings\n");
        model.clock.timeSource = deviceClock;
        model.clock.active = false;
    }

    void after(uint32_t ms) {
        advance(ms);
        ecpp::globalLoop.process();
    }

    // A tap in the middle of the tile at grid position (x, y), and what it made happen.
    void tap(SettingsScreen& screen, int x, int y) {
        press(screen, x * 32 + 320, y * 32 + 128);
        release(screen);
        release(screen);
        screen.runAllDeferred();
    }

    SettingsModel model;
};

TEST_F(SettingsScreenTest, TheDateTileShowsTheClockFromTheFirstTick) {
    auto screen = ecpp::makeShared<SettingsScreen>(model);
    auto date = tileAt<CustomTile>(*screen, 0, 21);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->getText(), "Date and Time");

    // The screen comes in: the clock runs and follows the device.
    screen->triggerScreenIn();
    screen->runAllDeferred();
    EXPECT_TRUE(model.clock.active);
    after(100);
    EXPECT_EQ(date->getText(), "13:00, 03/07/2024");
    model.shownLanguage = LANGUAGE_EN_US;
    after(100);
    EXPECT_EQ(date->getText(), "01:00 PM, 07/03/2024");

    // While the date and time screens edit the clock, the tile shows the edit.
    model.clock.active = false;
    model.clock.hour = 0;
    model.clock.minute = 5;
    after(100);
    EXPECT_EQ(date->getText(), "12:05 AM, 07/03/2024");
}

TEST_F(SettingsScreenTest, TilesOpenTheirScreensOverThisOneWithTheHistory) {
    auto screen = ecpp::makeShared<SettingsScreen>(model);
    model.switchScreen(screen);
    after(0);
    tap(*screen, 0, 21);
    after(200);
    EXPECT_EQ(model.currentScreen()->name, "datescreen");
    EXPECT_EQ(model.stack.size(), 2u);
    EXPECT_EQ(model.stack.front(), screen);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{19}));

    model.popScreen();
    after(200);
    tap(*screen, 20, 5);
    after(200);
    EXPECT_EQ(model.currentScreen()->name, "brightnessscreen");
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{19, 19}));

    // The device-identity tile only asks for the Bluetooth toggle, which changes nothing here.
    model.popScreen();
    after(200);
    tap(*screen, 20, 21);
    after(200);
    EXPECT_EQ(model.toggles, 1);
    EXPECT_EQ(model.currentScreen(), screen);
    EXPECT_EQ(model.screenCodeHistory.size(), 2u);
}

TEST_F(SettingsScreenTest, WithTheLockOnTheDateTileIsGreyAndTakesNoTouch) {
    model.lockActive = 1;
    auto screen = ecpp::makeShared<SettingsScreen>(model);
    model.switchScreen(screen);
    after(0);
    auto date = tileAt<CustomTile>(*screen, 0, 21);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->getTileDepressedColor(), config_colors_TYPE07[1]);
    EXPECT_EQ(date->getOutlineDepressedColor(), config_colors_TYPE07[3]);
    tap(*screen, 0, 21);
    after(200);
    EXPECT_EQ(model.currentScreen(), screen);
    EXPECT_TRUE(model.screenCodeHistory.empty());

    // The other tiles still open, in their own colours.
    EXPECT_EQ(tileAt<CustomTile>(*screen, 0, 13)->getTileDepressedColor(), configLanguageColors[1]);
    tap(*screen, 0, 13);
    after(200);
    EXPECT_EQ(model.currentScreen()->name, "languageselectionscreen");

    // Without the lock the tile has the date's colours.
    model.lockActive = 0;
    auto unlocked = ecpp::makeShared<SettingsScreen>(model);
    EXPECT_EQ(tileAt<CustomTile>(*unlocked, 0, 21)->getTileDepressedColor(), configDateColors[1]);
}

TEST_F(SettingsScreenTest, DeviceIdentityStateTextAndBack) {
    auto screen = ecpp::makeShared<SettingsScreen>(model);
    EXPECT_EQ(tileAt<CustomTile>(*screen, 20, 21)->getText(), "Device ID: A1B2");

    EXPECT_TRUE(screen->deserialize("1"));
    EXPECT_TRUE(model.sdCardPresent);
    EXPECT_EQ(screen->serialize(), "1");
    EXPECT_TRUE(screen->deserialize("0"));
    EXPECT_EQ(screen->serialize(), "0");
    EXPECT_FALSE(screen->deserialize("on"));
    EXPECT_FALSE(model.sdCardPresent);

    model.screenCodeHistory = {14, 19};
    screen->header->triggerTouchReleased(0, 0);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));
    model.screenCodeHistory.clear();
    screen->header->triggerTouchReleased(0, 0);
    EXPECT_TRUE(model.screenCodeHistory.empty());
}

}  // namespace
