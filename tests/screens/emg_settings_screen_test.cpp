// The EMG settings screen: the device's settings byte in the model's bit order, the cycles and
// wraps of each arrow, press and hold on the page-1 arrows, the clinician lock, the pages with
// back, the state text, the settings offered to the device after a change, the text each value
// shows, the volume tile and the click-sound arrows.

#include "screens/programs/emg_settings_screen.h"

#include <gtest/gtest.h>

#include <bit>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ecpp/event_loop.h"
#include "ecpp/object.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "model/builtin_tables.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_state.h"
#include "screens/programs/emg_settings_rules.h"
#include "tests/widgets/touch_driver.h"
#include "widgets/tile_colours.h"

namespace {

// std::bit_cast compiles only when the bitfield struct is one byte, so each field's bit position
// shows directly in the result.
uint8_t byteOf(kqdevice_emg_settings_bitfield s) { return std::bit_cast<uint8_t>(s); }

// The device byte is reordered into the model's bit order: for example 0x25 = 0x20 (to 0x04) +
// 0x04 (to 0x20) + 0x01 (to 0x08) = 0x2C. Device bit 4 is dropped, and the model's top bit
// (changed) is never set, so 0xFF gives 0x7F.
TEST(EmgSettingsRules, DeviceByteInTheModelsBitOrder) {
    struct Case {
        uint8_t device, model;
    };
    const Case cases[] = {
        {0x25, 0x2C},  // EMG.1 wide, EMG.2 wide, automatic threshold, sound below
        {0x10, 0x00},  // bit 4 is no setting
        {0xFF, 0x7F},  // never the changed bit
        {0xC0, 0x03}, {0x0C, 0x60}, {0x20, 0x04}, {0x02, 0x10}, {0x08, 0x40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(byteOf(emg_settingsFromDevice(c.device)), c.model) << int(c.device);
    }
}

// Each table is indexed by the current value. The sound cycles 0, 1, 3, 2 forwards and the reverse
// backwards. Filter 2 cycles 0, 1, 2 and treats 3 as 0 to the right and as 2 to the left. Filter 1
// gives 1 from 0 and 0 from any other value, whichever way it is stepped.
TEST(EmgSettingsRules, ArrowCyclesAndWraps) {
    const uint8_t soundForward[4] = {1, 3, 0, 2};  // indexed by the sound now
    const uint8_t soundBack[4] = {2, 0, 3, 1};
    const uint8_t filter2Right[4] = {1, 2, 0, 0};
    const uint8_t filter2Left[4] = {2, 0, 1, 2};
    const uint8_t filter1[4] = {1, 0, 0, 0};
    for (uint8_t v = 0; v < 4; ++v) {
        EXPECT_EQ(emg_biofeedbackStep(v, true), soundForward[v]) << int(v);
        EXPECT_EQ(emg_biofeedbackStep(v, false), soundBack[v]) << int(v);
        EXPECT_EQ(emg_filter2Step(v, true), filter2Right[v]) << int(v);
        EXPECT_EQ(emg_filter2Step(v, false), filter2Left[v]) << int(v);
        EXPECT_EQ(emg_filter1Step(v), filter1[v]) << int(v);
    }
    struct Step {
        uint8_t from;
        bool up;
        uint8_t to;
    };
    // The limit steps by one, but up wraps to 20 from 90 or more and down wraps to 90 from 20 or
    // less. So out-of-range values behave unevenly: 5 goes up to 6, and 150 goes down to 149.
    const Step limits[] = {{88, true, 89}, {90, true, 20}, {150, true, 20}, {5, true, 6},  {20, false, 90},
                           {21, false, 20}, {5, false, 90}, {150, false, 149}, {0, false, 90}, {255, true, 20}};
    for (const Step& s : limits) {
        EXPECT_EQ(emg_maLimitStep(s.from, s.up), s.to) << int(s.from) << (s.up ? " up" : " down");
    }
    EXPECT_STREQ(emg_filterKey(3), "Off");
}

// The PC model, counting what the screen offers the device.
class CountingModel : public TestDornaManager {
public:
    // Every settings offer is recorded as the model-order byte, the limit and the click flag, so
    // the tests can count the offers and check them.
    void sendSettingsSync(kqdevice_emg_settings_bitfield s, unsigned char limit, bool click) override {
        offers.push_back({byteOf(s), limit, click});
    }
    void clickSoundToggle(bool on) override { clickToggles.push_back(on); }
    struct Offer {
        uint8_t settings, limit;
        bool click;
    };
    std::vector<Offer> offers;
    std::vector<bool> clickToggles;
};

// Absolute centres of the arrows (the container starts 40 pixels down).
constexpr int kLeftX = 18 * 32 + 80, kRightX = 32 * 32 + 80;
// For example, the threshold row 11 gives y 472, the sound row 17 gives 664 and the limit row 23
// gives 856.
int arrowY(int gridRow) { return gridRow * 32 + 40 + 80; }
constexpr int kThresholdRow = 11, kSoundRow = 17, kLimitRow = 23;

class EmgSettingsScreenTest : public TouchFrameTest {
protected:
    // The loop's timers are cleared so that none left by an earlier test can fire. The device
    // values set here are what a newly made screen takes: 0x25, which is 0x2C in model order, and
    // a limit of 88.
    void SetUp() override {
        TouchFrameTest::SetUp();
        ecpp::globalLoop.timers.clear();
        kqdev.deviceEmgSettings = 0x25;
        kqdev.deviceMaLimit = 88;
    }
    std::shared_ptr<EmgSettingsScreen> make() {
        auto screen = ecpp::makeShared<EmgSettingsScreen>(model);
        return screen;
    }
    // The handlers the screen defers are run at the end, so the checks see the tap's effect.
    void tap(EmgSettingsScreen& screen, int x, int y) {
        press(screen, x, y);
        release(screen);
        release(screen);
        screen.runAllDeferred();
    }
    uint8_t settings() const { return byteOf(model.emgSettings); }
    // Shows page 2 and lets the container's slide end.
    void turnToPageTwo(EmgSettingsScreen& screen) {
        screen.pages->page = 1;
        for (int i = 0; i < 40; ++i) {
            screen.pages->processEvents();
            advance(10);
        }
        ASSERT_EQ(screen.pages->absBound().x, -1280);
    }

    CountingModel model;
};

TEST_F(EmgSettingsScreenTest, BuildingTakesTheDevicesSettings) {
    // The model's 0xFF-derived settings, changed bit and confirmation flag are all replaced when
    // the screen is built: settings from the device's 0x25, and the confirmation flag cleared.
    model.emgSettings = emg_settingsFromDevice(0xFF);
    model.emgSettings.changed = 1;
    model.confirmationFlag = 1;
    auto screen = make();
    EXPECT_EQ(settings(), 0x2C);
    EXPECT_EQ(model.maLimit, 88);
    EXPECT_EQ(model.confirmationFlag, 0);
    EXPECT_EQ(screen->screenId, 5);
    EXPECT_FALSE(screen->header->indicatorsVisibility());
}

// The right limit arrow is held by pressing every 10 ms for 600 ms. Steps come at 10, 200, 380 and
// 550 ms, so the gaps shrink from 190 to 180 to 170 ms, and 90 wraps to 20.
TEST_F(EmgSettingsScreenTest, HoldingTheLimitArrowStepsAndWraps) {
    auto screen = make();
    std::vector<std::pair<uint32_t, int>> steps;
    const uint32_t start = testclock::now;
    int shown = model.maLimit;
    for (int t = 0; t < 600; t += 10) {
        press(*screen, kRightX, arrowY(kLimitRow));
        if (model.maLimit != shown) {
            shown = model.maLimit;
            steps.push_back({testclock::now - start, shown});
        }
        advance(10);
    }
    release(*screen);
    const std::vector<std::pair<uint32_t, int>> expected = {{10, 89}, {200, 90}, {380, 20}, {550, 21}};
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(screen->settingsChanged);
    // settingsChanged is set, but the bitfield's changed bit stays 0 because the limit is kept
    // outside the settings byte.
    EXPECT_EQ(model.emgSettings.changed, 0);  // the limit is not in the settings byte
}

// A press released at once is not a hold, so neither the limit arrow nor the threshold arrow
// steps.
TEST_F(EmgSettingsScreenTest, ATapOnAHoldArrowChangesNothing) {
    auto screen = make();
    tap(*screen, kRightX, arrowY(kLimitRow));
    tap(*screen, kLeftX, arrowY(kThresholdRow));
    EXPECT_EQ(model.maLimit, 88);
    EXPECT_EQ(settings(), 0x2C);
    EXPECT_FALSE(screen->settingsChanged);
}

TEST_F(EmgSettingsScreenTest, ThresholdAndSoundArrowsMarkTheSettingsChanged) {
    auto screen = make();
    // A second press 10 ms after the first makes the hold arrow step. Here the threshold goes from
    // automatic (1) to manual (0).
    press(*screen, kLeftX, arrowY(kThresholdRow));
    advance(10);
    press(*screen, kLeftX, arrowY(kThresholdRow));
    release(*screen);
    EXPECT_EQ(model.emgSettings.thresholdMode, 0);
    EXPECT_EQ(model.emgSettings.changed, 1);
    advance(300);
    press(*screen, kRightX, arrowY(kSoundRow));
    advance(10);
    press(*screen, kRightX, arrowY(kSoundRow));
    release(*screen);
    EXPECT_EQ(model.emgSettings.biofeedbackSound, 1);  // below -> continuous
    // From 0x2C, the threshold bit 0x04 is cleared, the sound bit 0x01 is set and the changed bit
    // 0x80 is added: 0x80 | 0x28 | 0x01 = 0xA9.
    EXPECT_EQ(settings(), 0x80 | 0x28 | 0x01);

    // The 200 ms synchronisation offers the settings once.
    advance(200);
    ecpp::globalLoop.process();
    advance(200);
    ecpp::globalLoop.process();
    // Two 200 ms passes produce one offer only, and settingsChanged is cleared after it is sent.
    ASSERT_EQ(model.offers.size(), 1u);
    EXPECT_EQ(model.offers[0].settings, 0xA9);
    EXPECT_EQ(model.offers[0].limit, 88);
    EXPECT_FALSE(screen->settingsChanged);
}

TEST_F(EmgSettingsScreenTest, SecondPageArrowsActOncePerPress) {
    auto screen = make();
    turnToPageTwo(*screen);
    // Columns 58 and 72 on the second page, minus the 1280 slide, land on the same x as the first
    // page's arrows: 656 and 1104.
    const int left = 58 * 32 - 1280 + 80, right = 72 * 32 - 1280 + 80;

    model.emgSettings.emg1Filter = 2;
    // Filter 1 steps without a direction, so the left arrow takes 2 to 0 and the right arrow takes
    // 0 to 1.
    tap(*screen, left, arrowY(11));
    EXPECT_EQ(model.emgSettings.emg1Filter, 0);  // off -> narrow
    tap(*screen, right, arrowY(11));
    EXPECT_EQ(model.emgSettings.emg1Filter, 1);
    model.emgSettings.emg2Filter = 3;
    tap(*screen, right, arrowY(17));
    EXPECT_EQ(model.emgSettings.emg2Filter, 0);
    tap(*screen, left, arrowY(17));
    EXPECT_EQ(model.emgSettings.emg2Filter, 2);  // narrow -> off
    EXPECT_EQ(model.emgSettings.changed, 1);
}

TEST_F(EmgSettingsScreenTest, TheLockGreysAndStopsTheLimitAndFilterArrows) {
    model.lockActive = 1;
    // When the screen is built under the lock, the limit and both filter rows get ignoreTouch and
    // the grey TYPE07 colour, while the threshold, sound and click rows stay touchable.
    auto screen = make();
    using Row = EmgSettingsScreen::Row;
    for (Row row : {Row::ROW_MA_LIMIT, Row::ROW_EMG1_FILTER, Row::ROW_EMG2_FILTER}) {
        for (const auto& arrow : screen->arrows[row]) {
            ASSERT_NE(arrow, nullptr);
            EXPECT_NE(arrow->flags & ecpp::ItemFlags::ignoreTouch, 0);
            EXPECT_EQ(arrow->colours[1], config_colors_TYPE07[1]);
        }
    }
    for (Row row : {Row::ROW_THRESHOLD, Row::ROW_BIOFEEDBACK, Row::ROW_CLICK_SOUND}) {
        EXPECT_EQ(screen->arrows[row][0]->flags & ecpp::ItemFlags::ignoreTouch, 0);
    }
    // Three presses 300 ms apart on the greyed limit arrow leave it at 88.
    for (int i = 0; i < 3; ++i) {
        press(*screen, kRightX, arrowY(kLimitRow));
        advance(300);
    }
    release(*screen);
    EXPECT_EQ(model.maLimit, 88);
    // The threshold row still works under the lock: its right arrow flips the mode from 1 to 0.
    press(*screen, kRightX, arrowY(kThresholdRow));
    advance(10);
    press(*screen, kRightX, arrowY(kThresholdRow));
    release(*screen);
    EXPECT_EQ(model.emgSettings.thresholdMode, 0);

    screen->draw();
    EXPECT_EQ(pixel(kRightX, arrowY(kLimitRow) - 60), 0x6B6D);  // grey tile, above its icon
    EXPECT_EQ(pixel(kRightX, arrowY(kSoundRow) - 60), 0x247D);
}

// On the second page, back only turns to page 0 and keeps the history. On page 0, back leaves and
// removes this screen's code 5.
TEST_F(EmgSettingsScreenTest, BackTurnsThePagesBackThenLeaves) {
    auto screen = make();
    model.screenCodeHistory = {19, 5};
    screen->pages->page = 1;
    screen->goBack();
    EXPECT_EQ(screen->pages->page.get(), 0);
    EXPECT_EQ(model.screenCodeHistory.size(), 2u);
    screen->goBack();
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{19}));
}

TEST_F(EmgSettingsScreenTest, StateTextCarriesThePageAndTheSdCard) {
    auto screen = make();
    model.sdCardPresent = true;
    // The state text is the page, then the SD-card flag as 0 or 1.
    EXPECT_EQ(screen->serialize(), "0 1");
    EXPECT_TRUE(screen->deserialize("1 0"));
    EXPECT_EQ(screen->pages->page.get(), 1);
    EXPECT_FALSE(model.sdCardPresent);
    EXPECT_EQ(screen->serialize(), "1 0");
    // A page beyond the last is held to 1. A missing second number leaves the SD-card flag
    // unchanged, as "-3" shows while giving page 0.
    screen->deserialize("7 1");
    EXPECT_EQ(screen->pages->page.get(), 1);  // two pages only
    EXPECT_TRUE(model.sdCardPresent);
    screen->deserialize("-3");
    EXPECT_EQ(screen->pages->page.get(), 0);
    EXPECT_TRUE(model.sdCardPresent);
}

TEST_F(EmgSettingsScreenTest, TheNextPageTileFadesOutOnTheLastPage) {
    auto screen = make();
    // The tile at (1120, 80) turns to the last page. Its fade then runs for 600 ms, by which time
    // its opacity has reached 0.
    tap(*screen, 1120, 80);
    EXPECT_EQ(screen->pages->page.get(), 1);
    screen->runAllDeferred();
    ASSERT_NE(screen->nextPageTile->fadeAnimation, nullptr);
    for (int i = 0; i < 60; ++i) {
        screen->processEvents();
        advance(10);
    }
    EXPECT_EQ(screen->nextPageTile->opacity, 0);
}

TEST_F(EmgSettingsScreenTest, EachValueShowsItsTextBetweenItsArrows) {
    i18n_loadTranslationBlob(_file_base_en);
    auto screen = make();
    using Settings = kqdevice_emg_settings_bitfield;
    struct Case {
        int page;
        int y;  // of the row's label and value (the container starts 40 pixels down)
        void (*set)(Settings&);
        const char* text;
    };
    const Case cases[] = {
        {0, 440, [](Settings& s) { s.thresholdMode = 1; }, "Auto"},
        {0, 440, [](Settings& s) { s.thresholdMode = 0; }, "Manual"},
        {0, 640, [](Settings& s) { s.biofeedbackSound = 0; }, "Below"},
        {0, 640, [](Settings& s) { s.biofeedbackSound = 1; }, "Cont."},
        {0, 640, [](Settings& s) { s.biofeedbackSound = 2; }, "Above"},
        {0, 640, [](Settings& s) { s.biofeedbackSound = 3; }, "OFF"},
        {0, 840, [](Settings&) {}, "88 mA"},
        {1, 440, [](Settings& s) { s.emg1Filter = 0; }, "Narrow"},
        {1, 440, [](Settings& s) { s.emg1Filter = 1; }, "Wide"},
        {1, 440, [](Settings& s) { s.emg1Filter = 2; }, "OFF"},
        {1, 640, [](Settings& s) { s.emg2Filter = 0; }, "Narrow"},
        {1, 640, [](Settings& s) { s.emg2Filter = 1; }, "Wide"},
        {1, 640, [](Settings& s) { s.emg2Filter = 2; }, "OFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The screen turns to page two once, when the first page-1 case comes up, and stays there
        // for the rest of the cases.
        if (c.page == 1 && screen->pages->page.get() == 0) {
            turnToPageTwo(*screen);
        }
        c.set(model.emgSettings);
        clear();
        screen->draw();
        // Centred on x 880, between the arrows that end at x 736 and begin at x 1024.
        const int x = 880 - textWidth(font_segoe_12, c.text) / 2;
        // The ink found between the arrows must fit inside the box the expected text would fill
        // when centred on x 880, so a wrong or mis-placed text fails.
        EXPECT_TRUE(inkFits(inkBox(740, c.y - 20, 280, 80, kBg), textBox(font_segoe_12, x, c.y, c.text)));
    }
    // The click sound, as the device reports it.
    for (const auto& [click, text] : {std::pair{0, "OFF"}, std::pair{1, "ON"}}) {
        SCOPED_TRACE(text);
        kqdev.click_sound = uint8_t(click);
        clear();
        screen->draw();
        const int x = 880 - textWidth(font_segoe_12, text) / 2;
        EXPECT_TRUE(inkFits(inkBox(740, 220, 280, 80, kBg), textBox(font_segoe_12, x, 240, text)));
    }
}

TEST_F(EmgSettingsScreenTest, TheVolumeTileOpensTheVolumesAndTheClickSoundArrowsToggleIt) {
    // The volumes screen is registered under code 4, so the volume tile has a screen to open.
    model.registerScreenWith<DornaScreen, DornaManager&, unsigned char>("volumesscreen", model, 4);
    auto screen = make();
    model.switchScreen(screen);
    model.screenCodeHistory = {19};
    tap(*screen, 880, 280);  // the volume tile, grid {18, 5, 19, 5}
    // Opening the volumes screen appends this screen's code 5.
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{19, 5}));
    EXPECT_EQ(model.currentScreen()->name, "volumesscreen");
    model.popScreen();

    turnToPageTwo(*screen);
    // Both click-sound arrows on page two reach clickSoundToggle, each recording false, and both
    // mark the settings changed.
    for (const int x : {58 * 32 - 1280 + 80, 72 * 32 - 1280 + 80}) {
        tap(*screen, x, arrowY(5));
    }
    EXPECT_EQ(model.clickToggles, (std::vector<bool>{false, false}));
    EXPECT_TRUE(screen->settingsChanged);
}

}  // namespace
