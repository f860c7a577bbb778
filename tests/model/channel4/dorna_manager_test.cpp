/*
 * Exercises the base DornaManager model with no device behind it: construction defaults, the
 * placeholder answers its queries give, the template-settings codes, template loading, pausing,
 * event dispatch and the first screen pushed when the model is added. TemplateModel overrides
 * getTemplateSettings and setLastUsedItems, so setTemplate can be driven with chosen settings
 * codes and the items it reports can be recorded. Each test builds its own model, so no state
 * passes between tests.
 */
#include "model/dorna_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(DornaManager, BuildsWithItsBackgroundAndStateDefaults) {
    DornaManager model;
    EXPECT_EQ(model.background, 0x2104);
    EXPECT_EQ(model.backgroundImage, nullptr);
    EXPECT_TRUE(model.stack.empty());
    EXPECT_EQ(model.thresholds[0], 500u);
    EXPECT_EQ(model.templateSettings[4], 54);
}

// A model with no device reports fixed placeholders. The language list has nine entries, with US
// English at position 0 and Polish at 6. An index past the end, such as 9, falls back to plain
// English instead of reading outside the list.
TEST(DornaManager, BaseAnswers) {
    DornaManager model;
    EXPECT_EQ(model.currentScreenId(), 1);
    EXPECT_EQ(model.language(), LANGUAGE_EN);
    EXPECT_EQ(model.languageListQty(), 9);
    EXPECT_EQ(model.languageListGetItem(8), LANGUAGE_FI);
    EXPECT_EQ(model.languageListGetItem(9), LANGUAGE_EN);
    EXPECT_EQ(model.languageListGetId(LANGUAGE_EN_US), 0);
    EXPECT_EQ(model.languageListGetId(LANGUAGE_PL), 6);
    EXPECT_EQ(model.brightness(), 100);
    EXPECT_EQ(model.dimming(), 2);
    EXPECT_EQ(model.volume(), 100);
    EXPECT_EQ(model.beepVolume(), 3);
    EXPECT_EQ(model.getTemplateSettings(3), 54);
    EXPECT_EQ(model.getTemplateCustomPattern(0), 20);
    EXPECT_EQ(model.getTemplateCustomPattern(1), 0);
    EXPECT_EQ(model.getMediaCardVersion(), "n/a");
    EXPECT_STREQ(model.getBtId(), "----");
    EXPECT_STREQ(model.getFlashShortName(), "---");
    EXPECT_STREQ(model.getMcuShortCode(), "-");
    EXPECT_STREQ(model.getDeviceName(), " ");
    EXPECT_EQ(model.getDeviceId(), 255);
    EXPECT_EQ(model.getCustomProgramName(0, true, true, true), "");
    EXPECT_STREQ(model.getLockedItems(1), "");
    // Codes 0, 1 and 2 have their own letters, while 3 and 255 both read as N.
    for (auto [type, text] : std::vector<std::pair<int, const char*>>{{0, "N"}, {1, "C"}, {2, "L"}, {3, "N"}, {255, "N"}}) {
        EXPECT_STREQ(model.wirelessTypeGetString(static_cast<unsigned char>(type)), text) << type;
    }
}

// The codes are checked in both directions. The code 54 is what getTemplateSettings returns by
// default, and it decodes to five trials and line width five. setTemplate copies those two values
// into the model.
TEST(DornaManager, TemplateSettingsCodes) {
    DornaManager model;
    EXPECT_EQ(model.templateSettingsEncode(30, 0), 240);
    EXPECT_EQ(model.templateSettingsEncode(3, 12), 39);
    unsigned char trials = 0, width = 0;
    model.templateSettingsDecode(trials, width, 54);
    EXPECT_EQ(trials, 5);
    EXPECT_EQ(width, 5);
}

// A model whose template settings and last-used items are its own.
class TemplateModel : public DornaManager {
public:
    // Template 1 gets settings code 123 and every other template gets the default 54. Each
    // setLastUsedItems call is recorded, so the test can see which items setTemplate reports.
    unsigned char getTemplateSettings(unsigned char t) override { return t == 1 ? 123 : 54; }
    void setLastUsedItems(int item) override { lastItems.push_back(item); }
    std::vector<int> lastItems;
};

TEST(DornaManager, SetTemplateFillsTheCurrentTemplateThroughTheVirtualOperations) {
    TemplateModel model;
    model.setTemplate(4);
    EXPECT_TRUE(std::all_of(std::begin(model.templateCurve), std::end(model.templateCurve),
                            [](uint8_t s) { return s == 0; }));
    EXPECT_EQ(model.templateTrials, 5);
    EXPECT_EQ(model.templateLineWidth, 5);

    model.setTemplate(1);
    EXPECT_EQ(model.templateTrials, 12);
    EXPECT_EQ(model.templateLineWidth, 4);
    EXPECT_EQ(model.currentTemplate.points[9], 150);
    // Point 9's value, 150, must appear at curve sample 9 * 256 / 20 + 1, which is 116 with
    // integer division, while sample 0 stays zero.
    EXPECT_EQ(model.templateCurve[9 * 256 / 20 + 1], 150);
    EXPECT_EQ(model.templateCurve[0], 0);
    // Across both valid calls, setLastUsedItems received 11 and then 8, in that order.
    EXPECT_EQ(model.lastItems, (std::vector<int>{11, 8}));

    // Templates outside 0..4 change nothing.
    const std::vector<uint8_t> before(std::begin(model.templateCurve), std::end(model.templateCurve));
    for (int t : {-1, 5, 255}) {
        model.setTemplate(t);
    }
    EXPECT_EQ(std::vector<uint8_t>(std::begin(model.templateCurve), std::end(model.templateCurve)), before);
    // Invalid templates must not report last-used items either, so the count stays at two.
    EXPECT_EQ(model.lastItems.size(), 2u);
}

// State 0 is left as it is, and every other state tried, up to 255, becomes state 2.
TEST(DornaManager, PauseTemplateWithStats) {
    DornaManager model;
    model.pauseTemplateWithStats();
    EXPECT_EQ(model.templateState, 0);
    for (uint8_t state : {1, 5, 6, 255}) {
        model.templateState = state;
        model.pauseTemplateWithStats();
        EXPECT_EQ(model.templateState, 2);
    }
}

// Each trigger calls the handler registered for it, in the order of the triggers. The EMG trigger
// passes both of its values through unchanged.
TEST(DornaManager, EventsCallTheirHandlers) {
    DornaManager model;
    std::vector<std::string> seen;
    model.onEmg([&](unsigned a, unsigned b) { seen.push_back("emg " + std::to_string(a) + " " + std::to_string(b)); });
    model.onWork([&] { seen.push_back("work"); });
    model.onRest([&] { seen.push_back("rest"); });
    model.onStimWork([&] { seen.push_back("stim"); });
    model.triggerEmg(12, 34);
    model.triggerRest();
    model.triggerWork();
    model.triggerStimWork();
    EXPECT_EQ(seen, (std::vector<std::string>{"emg 12 34", "rest", "work", "stim"}));
}

// The base model counts its link as up, so onAdded must push the screen named main. Stdout is
// captured to check that no missing-screen message is printed along the way.
TEST(DornaManager, FirstScreenOfAModelWhoseLinkIsUpIsMain) {
    DornaManager model;
    testing::internal::CaptureStdout();
    model.onAdded();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.find("missing screen"), std::string::npos) << output;
    ASSERT_FALSE(model.stack.empty());
    EXPECT_EQ(model.stack.back()->name, "main");
}

}  // namespace
