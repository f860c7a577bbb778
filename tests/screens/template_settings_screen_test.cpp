// The template settings screen: the steppers' wrap-around, their press-and-hold pace on the
// test's clock, the clinician lock, what leaving the screen stores, the state text and the
// values as drawn.

#include "screens/programs/template_settings_screen.h"

#include <gtest/gtest.h>

#include <list>
#include <tuple>
#include <string>
#include <vector>

#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "protocol/device_state.h"
#include "template_screens_fixture.h"
#include "widgets/tile_colours.h"

namespace {

using namespace template_screens;

class TemplateSettings : public TemplateScreenTest {};

// Needs no fixture: the step function is free and touches no model.
TEST(TemplateSettingsStep, WrapsAroundAtBothEnds) {
    struct Case {
        uint8_t value;
        bool up;
        uint8_t max;
        uint8_t result;
    };
    // Each range is tried at its top, its bottom, one short of each end and in the middle. For
    // example 100 up in 1..100 gives 1, and 1 down gives 100.
    const Case cases[] = {
        {100, true, 100, 1}, {1, false, 100, 100}, {99, true, 100, 100}, {2, false, 100, 1}, {50, true, 100, 51},
        {10, true, 10, 1},   {1, false, 10, 10},   {5, false, 10, 4},    {9, true, 10, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(templateSettings_step(c.value, c.up, c.max), c.result)
            << int(c.value) << (c.up ? " +" : " -") << " of " << int(c.max);
    }
}

// The screen reads its starting values from the model, and closing it writes them back and sends
// one settings code for the template last used.
TEST_F(TemplateSettings, TakesTheModelsValuesAndStoresThemWithTheirCodeWhenLeft) {
    model.templateTrials = 30;
    model.templateLineWidth = 5;
    // With the offset plus 8 as template 0 (the cases in this file trace it: +8 sends 0, +9 sends
    // 1, +12 sends 4), plus 10 sends index 2.
    kqdev.coded_last_used = uint8_t(model.getModeOffset(4) + 8 + 2);  // template 2 last used
    model.screenCodeHistory = {3, 24};
    auto screen = open(ecpp::makeShared<TemplateSettingsScreen>(model));
    EXPECT_EQ(screen->trials, 30);
    EXPECT_EQ(screen->lineWidth, 5);

    screen->close();
    settle();
    // Only the fixture's plain screen is left, and the history has dropped the 24 that this
    // screen's opening stood for.
    EXPECT_EQ(model.stack.size(), 1u);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{3}));
    EXPECT_EQ(model.templateTrials, 30);
    EXPECT_EQ(model.templateLineWidth, 5);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setTemplateSettings 2 244"}));
}

// Each case builds a fresh screen, so the values come only from the state text and not from an
// earlier case.
TEST_F(TemplateSettings, StoredCodesDecodeToWhatTheDeviceKeeps) {
    // The code keeps at most 24 trials; the model keeps the screen's values as they are.
    struct Case {
        const char* state;
        int code;
        int decodedTrials, decodedWidth;
    };
    const Case cases[] = {
        {"30 5 0", 244, 24, 5}, {"5 5 0", 54, 5, 5}, {"100 10 0", 249, 24, 10}, {"1 1 0", 10, 1, 1}, {"24 10 0", 249, 24, 10},
    };
    // Template 0 is the last used item, so every call in this test starts with 0.
    kqdev.coded_last_used = uint8_t(model.getModeOffset(4) + 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        auto screen = ecpp::makeShared<TemplateSettingsScreen>(model);
        ASSERT_TRUE(screen->deserialize(c.state));
        model.calls.clear();
        screen->store();
        // 30 and 100 trials reach the model unchanged, while their codes decode to 24 trials.
        EXPECT_EQ(model.templateTrials, screen->trials);
        EXPECT_EQ(model.templateLineWidth, screen->lineWidth);
        EXPECT_EQ(model.calls, (std::vector<std::string>{"setTemplateSettings 0 " + std::to_string(c.code)}));
        unsigned char trials = 0, width = 0;
        model.templateSettingsDecode(trials, width, uint8_t(c.code));
        EXPECT_EQ(trials, c.decodedTrials);
        EXPECT_EQ(width, c.decodedWidth);
    }
}

// The rule is that store() still writes the model but sends nothing when the last used item falls
// outside the template items. Here that is the mode's offset plus 3 or plus 13, as well as 0 and
// 255.
TEST_F(TemplateSettings, ALastUsedItemThatIsNoTemplateGetsNoCode) {
    auto screen = ecpp::makeShared<TemplateSettingsScreen>(model);
    ASSERT_TRUE(screen->deserialize("9 4 0"));
    for (int coded : {0, model.getModeOffset(4) + 3, model.getModeOffset(4) + 13, 255}) {
        kqdev.coded_last_used = uint8_t(coded);
        model.calls.clear();
        screen->store();
        EXPECT_TRUE(model.calls.empty()) << coded;
        EXPECT_EQ(model.templateTrials, 9);
    }
    // Plus 12 is the last template item, so the same store() now sends a code with index 4.
    kqdev.coded_last_used = uint8_t(model.getModeOffset(4) + 12);  // the custom shape
    screen->store();
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setTemplateSettings 4 93"}));
}

// The held reports come every 10 ms on the test clock, and the step count is read after each
// report.
TEST_F(TemplateSettings, HoldingAStepperPacesItsSteps) {
    model.templateTrials = 10;
    auto screen = open(ecpp::makeShared<TemplateSettingsScreen>(model));
    // The trials + tile: grid 32, 8, 5, 5.
    const int x = 32 * 32 + 80, y = 8 * 32 + 80;
    // The first report of a touch counts as a press, not a hold.
    press(*screen, x, y);
    EXPECT_EQ(screen->trials, 10) << "a press alone steps nothing";

    // Held reports every 10 ms: the steps come at the first and then 190, 180, ... 100 ms apart.
    std::vector<uint32_t> stepTimes;
    const uint32_t start = testclock::now;
    for (int t = 10; t <= 2000; t += 10) {
        advance(10);
        const int before = screen->trials;
        press(*screen, x, y);
        if (screen->trials != before) {
            stepTimes.push_back(testclock::now - start);
        }
    }
    // At least twelve steps are needed so that the first eleven gaps can be compared.
    ASSERT_GE(stepTimes.size(), 12u);
    std::vector<uint32_t> gaps;
    for (size_t i = 1; i < stepTimes.size(); ++i) {
        gaps.push_back(stepTimes[i] - stepTimes[i - 1]);
    }
    // The first held report, 10 ms after the press, steps at once. After that each gap is 10 ms
    // shorter than the one before, down to a floor of 100 ms.
    EXPECT_EQ(stepTimes[0], 10u);
    const std::vector<uint32_t> first = {190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 100};
    EXPECT_EQ(std::vector<uint32_t>(gaps.begin(), gaps.begin() + long(first.size())), first);
    // No report is lost: each recorded step raised trials by exactly one.
    EXPECT_EQ(screen->trials, 10 + int(stepTimes.size()));

    // Let go: the next hold starts slow again, with its first held report.
    release(*screen);
    advance(10);
    press(*screen, x, y);
    const int afterPress = screen->trials;
    advance(10);
    press(*screen, x, y);
    EXPECT_EQ(screen->trials, afterPress + 1);
    // Only 180 ms have passed since the step, so the pace has gone back to its first 190 ms gap.
    advance(180);
    press(*screen, x, y);
    EXPECT_EQ(screen->trials, afterPress + 1) << "190 ms after a fresh first step";
    advance(10);
    press(*screen, x, y);
    EXPECT_EQ(screen->trials, afterPress + 2);
}

// The lock greys the four stepper tiles and ignores their presses, but Done keeps working and
// leaving still stores the values.
TEST_F(TemplateSettings, WithTheLockOnTheSteppersAreGreyAndDeaf) {
    model.lockActive = 1;
    kqdev.coded_last_used = uint8_t(model.getModeOffset(4) + 8 + 1);
    model.templateTrials = 7;
    model.templateLineWidth = 3;
    auto screen = open(ecpp::makeShared<TemplateSettingsScreen>(model));
    for (auto [gx, gy] : {std::pair{15, 8}, std::pair{32, 8}, std::pair{15, 16}, std::pair{32, 16}}) {
        auto tile = tileAt(*screen, gx, gy);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->getTileDepressedColor(), 0x6B6D);
        EXPECT_EQ(tile->getTilePressedColor(), 0x8C71);
        // The presses are spaced 300 ms apart, longer than any pace gap, so a working stepper
        // would have stepped on each held report.
        for (int i = 0; i < 5; ++i) {
            press(*screen, gx * 32 + 80, gy * 32 + 80);
            advance(300);
        }
        release(*screen);
    }
    EXPECT_EQ(screen->trials, 7);
    EXPECT_EQ(screen->lineWidth, 3);
    EXPECT_EQ(tileAt(*screen, 27, 0)->getTileDepressedColor(), 0xCA0A) << "Done stays usable";

    // Even with the lock on, closing sends the code for template 1 built from the values taken
    // from the model.
    screen->close();
    settle();
    EXPECT_EQ(model.templateTrials, 7);
    EXPECT_EQ(model.templateLineWidth, 3);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setTemplateSettings 1 72"}));
}

// The text holds three numbers. The values that are kept come back as they are; a count of 0 comes
// back as 1; widths above 10 come back as 10.
TEST_F(TemplateSettings, StateTextRoundTripAndDeviceValuesKeptInRange) {
    auto screen = ecpp::makeShared<TemplateSettingsScreen>(model);
    struct Case {
        const char* text;
        bool taken;
        const char* after;  // serialize() afterwards
    };
    // The rejected texts "abc" and "4 4" leave the screen as the case before left it, which is why
    // they expect "100 10 0".
    const Case cases[] = {
        {"7 3 0", true, "7 3 0"},     {"5 5 1", true, "5 5 1"},    {"100 10 1", true, "100 10 1"},
        {"0 0 0", true, "1 1 0"},     {"300 12 1", true, "44 10 1"}, {"-1 -1 0", true, "100 10 0"},
        {"abc", false, "100 10 0"},   {"4 4", false, "100 10 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen->deserialize(c.text), c.taken) << c.text;
        EXPECT_EQ(screen->serialize(), c.after) << c.text;
    }
    // deserialize changes only the screen's fields, so the model keeps its earlier trials.
    EXPECT_EQ(model.templateTrials, 5) << "the device's values reach the model only when the screen is left";
}

// The check compares only two boxes around the values against text drawn by the same font routine,
// so the tiles and labels around them do not count.
TEST_F(TemplateSettings, DrawsTheValuesWhereTheyBelong) {
    auto screen = ecpp::makeShared<TemplateSettingsScreen>(model);
    ASSERT_TRUE(screen->deserialize("7 3 0"));
    clear();
    screen->draw();

    // A line width of 3 is expected to be drawn as "30 %", with the trials next to it drawn as the
    // bare number.
    image* expected = gfx_createImage(1280, 960);
    gfx_fillColorA(expected, 0, 0, 1279, 959, kBg, 255);
    gfx_drawTextA(expected, 0xFFFF, 255, font_segoe_17, 800, 280, "7");
    gfx_drawTextA(expected, 0xFFFF, 255, font_segoe_17, 720, 560, "30 %");
    int differing = 0;
    // Every pixel in the two boxes must match the reference; a value drawn even one pixel off, or
    // with other text, makes the count non-zero.
    for (const auto& [x, y, w, h] : {std::tuple{660, 260, 340, 120}, std::tuple{660, 540, 340, 120}}) {
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                differing += pixel(px, py) != gfx_imagePixels(expected)[py * 1280 + px];
            }
        }
    }
    gfx_destroyImage(expected);
    EXPECT_EQ(differing, 0);
}

}  // namespace
