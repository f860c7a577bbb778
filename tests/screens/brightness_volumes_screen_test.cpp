// The brightness and volume screens: the grey ramp, the values as the device reports them, the
// dimming texts with a device value past their table, the sliders' knobs kept on the slider, the
// hold schedules of both screens (the volume screen's steady 200 ms anywhere the finger goes),
// the beep level that never wraps, the mute entry and the volume screen's state text.

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "gfx/fonts.h"
#include "gfx/text.h"
#include "i18n/i18n.h"
#include "protocol/device_state.h"
#include "screens/system/brightness_screen.h"
#include "screens/system/volumes_screen.h"
#include "tests/widgets/touch_driver.h"

namespace {

// A model with the device's values of the test's choosing, keeping what the screens ask for.
class LevelsModel : public DornaManager {
public:
    int brightness() const override { return brightnessValue; }
    int dimming() const override { return dimmingValue; }
    int volume() const override { return volumeValue; }
    int beepVolume() override { return beepValue; }
    void setBrightness(int v) override { brightnessAsked.push_back(v); }
    void setDimming(bool up) override { dimmingAsked.push_back(up); }
    void setVolume(int v) override { volumeAsked.push_back(v); }
    void setBeepVolume(unsigned char v, bool) override { beepAsked.push_back(v); }

    int brightnessValue = 50;
    int dimmingValue = 2;
    int volumeValue = 0;
    int beepValue = 0;
    std::vector<int> brightnessAsked;
    std::vector<bool> dimmingAsked;
    std::vector<int> volumeAsked;
    std::vector<int> beepAsked;
};

class LevelScreens : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        i18n_loadTranslationData("Disabled Disabled\ndimDelay Dimming delay\nmutePrompts Mute voice prompts\n");
    }

    // Holds the finger on (x, y) for `ms`, a report every 10 ms, and returns when it asked for a
    // step (ms after the press) by the growth of `asked`.
    template <class Asked>
    std::vector<uint32_t> hold(ecpp::Item& screen, int x, int y, uint32_t ms, const Asked& asked, int awayX = -1,
                               int awayY = -1) {
        std::vector<uint32_t> at;
        size_t seen = asked.size();
        press(screen, x, y);
        for (uint32_t t = 10; t <= ms; t += 10) {
            advance(10);
            touch(screen, true, awayX < 0 ? x : awayX, awayX < 0 ? y : awayY);
            if (asked.size() != seen) {
                at.push_back(t);
                seen = asked.size();
            }
        }
        release(screen);
        release(screen);
        advance(500);
        return at;
    }

    // The text `text` drawn alone in the font, centred on x at y, matches the screen there.
    bool showsCentred(ecpp::Item& screen, int x, int y, const trueFont* font, const char* text) {
        clear();
        screen.draw();
        const std::vector<uint16_t> shown = snapshot();
        clear();
        int width = 0;
        gfx_sizeText(font, &width, nullptr, text);
        gfx_drawTextA(frame, 0xFFFF, 255, font, x - width / 2, y, text);
        for (int py = y - 4; py < y + 70; ++py) {
            for (int px = x - 150; px < x + 150; ++px) {
                if (pixel(px, py) != shown[size_t(py * 1280 + px)]) {
                    return false;
                }
            }
        }
        return true;
    }

    LevelsModel model;
};

TEST(BrightnessRamp, BlackToWhiteInThirteenBlocks) {
    const uint16_t expected[13] = {0x0000, 0x10A2, 0x2945, 0x39E7, 0x52AA, 0x6B4D, 0x7BEF,
                                   0x94B2, 0xAD55, 0xBDF7, 0xD6BA, 0xEF5D, 0xFFFF};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(brightness_rampColour(i), expected[i]) << i;
    }
}

TEST(BrightnessDimming, TextsOfTheDevicesValues) {
    const char* expected[] = {"15 s", "30 s", "1 min", "2 min", "5 min", "Off"};
    for (int d = 0; d < 6; ++d) {
        EXPECT_EQ(brightness_dimmingText(d, "Off"), expected[d]) << d;
    }
    for (int d : {-1, 6, 255}) {
        EXPECT_EQ(brightness_dimmingText(d, "Off"), "") << d;
    }
}

TEST(VolumeSlider, KnobStaysOnTheSlider) {
    struct Case {
        int level, top;
    };
    const Case cases[] = {{0, 660}, {1, 612}, {5, 420}, {10, 180}, {15, 180}, {255, 180}, {-1, 660}};
    for (const Case& c : cases) {
        EXPECT_EQ(volume_knobTop(420, c.level), c.top) << c.level;
    }
}

TEST_F(LevelScreens, BrightnessShowsTheRampAndTheDevicesValues) {
    auto screen = ecpp::makeShared<BrightnessScreen>(model);
    clear();
    screen->draw();
    for (int i = 0; i < 13; ++i) {
        // The middle of each block's visible part; the later block lies over the earlier one.
        EXPECT_EQ(pixel(96 + 80 * i + 40, 280), brightness_rampColour(i)) << i;
    }
    EXPECT_EQ(pixel(96 + 80 * 12 + 87, 375), 0xFFFF);
    EXPECT_EQ(pixel(96 + 80 * 12 + 88, 375), kBg);
    EXPECT_EQ(pixel(100, 376), kBg);

    EXPECT_TRUE(showsCentred(*screen, 620, 448, font_segoe_17, "100 %"));
    EXPECT_TRUE(showsCentred(*screen, 620, 704, font_segoe_17, "1 min"));
    model.brightnessValue = 0;
    model.dimmingValue = 5;
    EXPECT_TRUE(showsCentred(*screen, 620, 448, font_segoe_17, "50 %"));
    EXPECT_TRUE(showsCentred(*screen, 620, 704, font_segoe_17, "Disabled"));
    model.dimmingValue = 9;
    EXPECT_TRUE(showsCentred(*screen, 620, 704, font_segoe_17, ""));
}

TEST_F(LevelScreens, BrightnessTilesAskOnTheStepperSchedule) {
    auto screen = ecpp::makeShared<BrightnessScreen>(model);
    // A tap asks for nothing.
    press(*screen, 176, 496);
    release(*screen);
    EXPECT_TRUE(model.brightnessAsked.empty());

    const std::vector<uint32_t> steps = hold(*screen, 176, 496, 1000, model.brightnessAsked);
    EXPECT_EQ(steps, (std::vector<uint32_t>{10, 200, 380, 550, 710, 860, 1000}));
    EXPECT_EQ(model.brightnessAsked.front(), 40);
    hold(*screen, 1040, 496, 10, model.brightnessAsked);
    EXPECT_EQ(model.brightnessAsked.back(), 60);
    hold(*screen, 176, 784, 10, model.dimmingAsked);
    hold(*screen, 1040, 784, 10, model.dimmingAsked);
    EXPECT_EQ(model.dimmingAsked, (std::vector<bool>{false, true}));

    // Held away from the tile it stops asking.
    const size_t asked = model.brightnessAsked.size();
    EXPECT_TRUE(hold(*screen, 176, 496, 600, model.brightnessAsked, 600, 900).empty());
    EXPECT_EQ(model.brightnessAsked.size(), asked);
}

TEST_F(LevelScreens, VolumeTilesAskEvery200MsWhereverTheFingerGoes) {
    model.volumeValue = 40;
    model.beepValue = 3;
    auto screen = ecpp::makeShared<VolumesScreen>(model);
    EXPECT_EQ(hold(*screen, 448, 256, 1000, model.volumeAsked), (std::vector<uint32_t>{10, 210, 410, 610, 810}));
    EXPECT_EQ(model.volumeAsked.front(), 50);
    EXPECT_EQ(hold(*screen, 448, 672, 420, model.volumeAsked, 20, 900), (std::vector<uint32_t>{10, 210, 410}));
    EXPECT_EQ(model.volumeAsked.back(), 30);
    hold(*screen, 832, 256, 10, model.beepAsked);
    hold(*screen, 832, 672, 10, model.beepAsked);
    EXPECT_EQ(model.beepAsked, (std::vector<int>{4, 2}));
}

TEST_F(LevelScreens, VolumesAreAskedWithinTheirRangesAndTheBeepNeverWraps) {
    auto screen = ecpp::makeShared<VolumesScreen>(model);
    struct Case {
        int volume, beep;
        int x, y;
        std::vector<int> LevelsModel::*asked;
        int value;
    };
    const Case cases[] = {
        {100, 0, 448, 256, &LevelsModel::volumeAsked, 100}, {150, 0, 448, 256, &LevelsModel::volumeAsked, 100},
        {0, 0, 448, 672, &LevelsModel::volumeAsked, 0},     {0, 10, 832, 256, &LevelsModel::beepAsked, 10},
        {0, 0, 832, 672, &LevelsModel::beepAsked, 0},       {0, 255, 832, 256, &LevelsModel::beepAsked, 10},
        {0, 255, 832, 672, &LevelsModel::beepAsked, 10},
    };
    for (const Case& c : cases) {
        model.volumeValue = c.volume;
        model.beepValue = c.beep;
        hold(*screen, c.x, c.y, 10, model.*c.asked);
        ASSERT_FALSE((model.*c.asked).empty());
        EXPECT_EQ((model.*c.asked).back(), c.value) << c.volume << " " << c.beep << " at " << c.x << "," << c.y;
    }
}

TEST_F(LevelScreens, SlidersFollowTheDevicesLevels) {
    model.volumeValue = 50;
    model.beepValue = 3;
    auto screen = ecpp::makeShared<VolumesScreen>(model);
    clear();
    screen->draw();
    const uint16_t track = 0x8410, knob = 0xC618;
    EXPECT_EQ(pixel(241, 200), track);
    EXPECT_EQ(pixel(1045, 200), track);
    EXPECT_EQ(pixel(241, 706), track);
    EXPECT_EQ(pixel(241, 708), kBg);
    EXPECT_EQ(pixel(242, 450), knob);  // level 5: from y 420
    EXPECT_EQ(pixel(242, 410), track);
    EXPECT_EQ(pixel(1046, 546), knob);  // level 3: from y 516
    EXPECT_EQ(pixel(1046, 506), track);
    EXPECT_TRUE(showsCentred(*screen, 452, 420, font_segoe_12, "50 %"));
    EXPECT_TRUE(showsCentred(*screen, 832, 420, font_segoe_12, "30 %"));

    model.volumeValue = 150;  // a device level past the top keeps the knob on the slider
    model.beepValue = 200;
    clear();
    screen->draw();
    EXPECT_EQ(pixel(242, 210), knob);
    EXPECT_EQ(pixel(1046, 210), knob);
    EXPECT_EQ(count(0, 0, 1280, 180, knob), 0);
}

TEST_F(LevelScreens, MuteEntryAndStateText) {
    model.promptsMuted = true;
    auto screen = ecpp::makeShared<VolumesScreen>(model);
    screen->runAllDeferred();
    EXPECT_TRUE(screen->list->isItemSelected(0));
    EXPECT_EQ(screen->list->getEntryTextLine1(0), "Mute voice prompts");

    // Each selection flips the model's flag and the mark; the device state record's mute
    // variable keeps the device's value whichever way the flag goes.
    for (uint8_t deviceMute : {uint8_t(1), uint8_t(0)}) {
        kqdev.mute = deviceMute;
        for (bool expected : {false, true}) {
            screen->list->triggerSelectionRequest(0);
            screen->runAllDeferred();
            EXPECT_EQ(model.promptsMuted, expected);
            EXPECT_EQ(screen->list->isItemSelected(0), expected);
            EXPECT_EQ(kqdev.mute, deviceMute) << "muted " << expected;
        }
    }
    screen->list->triggerSelectionRequest(1);  // no such entry
    screen->runAllDeferred();
    EXPECT_TRUE(model.promptsMuted);

    struct Case {
        const char* text;
        bool accepted, sdCard, muted;
        const char* serialized;
    };
    const Case cases[] = {
        {"1 1", true, true, true, "1 1"}, {"0 0", true, false, false, "0 0"}, {"1 0", true, true, false, "1 0"},
        {"7 -2", true, true, true, "1 1"},
        // A text that lacks a flag is taken, as the device takes it, and keeps the flag it lacks.
        {"0", true, false, true, "0 1"},  {"x", true, false, true, "0 1"},   {"", true, false, true, "0 1"},
        {"1 x", true, true, true, "1 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen->deserialize(c.text), c.accepted) << c.text;
        EXPECT_EQ(model.sdCardPresent, c.sdCard) << c.text;
        EXPECT_EQ(model.promptsMuted, c.muted) << c.text;
        EXPECT_EQ(screen->list->isItemSelected(0), c.muted) << c.text;
        EXPECT_EQ(screen->serialize(), c.serialized) << c.text;
    }
}

TEST_F(LevelScreens, BackOnBothScreensTakesOneCodeOrNone) {
    auto brightness = ecpp::makeShared<BrightnessScreen>(model);
    auto volumes = ecpp::makeShared<VolumesScreen>(model);
    for (HeaderElement* header : {brightness->header.get(), volumes->header.get()}) {
        model.screenCodeHistory = {14, 19};
        header->triggerTouchReleased(0, 0);
        EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));
        model.screenCodeHistory.clear();
        header->triggerTouchReleased(0, 0);
        EXPECT_TRUE(model.screenCodeHistory.empty());
    }
}

}  // namespace
