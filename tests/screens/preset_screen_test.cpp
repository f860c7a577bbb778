// The programme-set screen: which sets may be chosen for any marks and games card, the sets'
// lines (counts put into translations that are never formats), a tap that the device's flags
// undo, the state text, the back action and the registry entry.

#include "screens/programs/preset_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lock_set_fixture.h"
#include "model/screen_codes.h"

namespace {

class PresetScreenTest : public LockSetScreenTest {
protected:
    // The screen as the registry builds it, its list filled.
    std::shared_ptr<PresetScreen> build() {
        auto screen = std::dynamic_pointer_cast<PresetScreen>(model.createScreenByName("presetscreen"));
        EXPECT_NE(screen, nullptr);
        if (screen) {
            screen->runAllDeferred();
        }
        return screen;
    }
    void flags(std::initializer_list<int> set) {
        std::fill(std::begin(model.psetFlags), std::end(model.psetFlags), false);
        for (int k : set) {
            model.psetFlags[k] = true;
        }
    }
    static std::vector<bool> marks(const PresetScreen& screen) {
        std::vector<bool> out;
        for (int k = 0; k < 7; ++k) {
            out.push_back(screen.list->isItemSelected(k));
        }
        return out;
    }
};

TEST_F(PresetScreenTest, AtMostThreeCustomSetsAndGamesOnlyWithACard) {
    struct Case {
        const char* what;
        std::initializer_list<int> marked;
        bool gamesCard;
        std::vector<bool> selectable;
    };
    const Case cases[] = {
        {"pelvic floor, TENS, NMES, FES", {0, 3, 4, 5}, true, {1, 1, 1, 1, 1, 1, 0}},
        {"FES cleared again", {0, 3, 4}, true, {1, 1, 1, 1, 1, 1, 1}},
        {"no card, nothing chosen", {}, false, {1, 1, 1, 1, 1, 1, 0}},
        {"games among the three", {3, 4, 6}, true, {1, 1, 1, 1, 1, 0, 1}},
        {"games chosen, card gone", {3, 4, 6}, false, {1, 1, 1, 1, 1, 0, 0}},
        {"preset sets never count", {0, 1, 2, 5}, true, {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flags(c.marked);
        model.gamesAvailable = c.gamesCard;
        auto screen = build();
        ASSERT_NE(screen, nullptr);
        screen->updateSelectability();
        std::vector<bool> selectable;
        for (int k = 0; k < 7; ++k) {
            selectable.push_back(screen->list->isItemSelectable(k));
        }
        EXPECT_EQ(selectable, c.selectable);
    }
}

TEST_F(PresetScreenTest, TheListAsksWhileItDrawsAndGreysWhatCannotBeChosen) {
    flags({0, 3, 4, 5});
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    screen->list->setCurrentStep(4);  // NMES, FES and games
    screen->list->draw();
    screen->runAllDeferred();
    clear();
    screen->list->draw();
    // The third row shows the games: its name in grey; FES above it in white.
    EXPECT_GT(count(400, 280 + 440 + 20, 600, 80, 0x8410), 50);
    EXPECT_EQ(count(400, 280 + 440 + 20, 600, 80, 0xFFFF), 0);
    EXPECT_GT(count(400, 280 + 220 + 20, 600, 80, 0xFFFF), 50);
}

TEST_F(PresetScreenTest, EachSetSaysWhatItHolds) {
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    const char* expected[7][2] = {
        {"Pelvic Floor", "List of 19 preset programmes"}, {"Sports", "List of 21 preset programmes"},
        {"Rehab", "List of 9 preset programmes"},         {"TENS Custom", "List of 10 custom programmes"},
        {"NMES Custom", "List of 10 custom programmes"},  {"FES Custom", "List of 10 custom programmes"},
        {"Games", "Biofeedback Games"},
    };
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(screen->list->getEntryTextLine1(k), expected[k][0]) << k;
        EXPECT_EQ(screen->list->getEntryTextLine2(k), expected[k][1]) << k;
    }
    EXPECT_EQ(screen->list->entryColours[0], 0x8CB3);
    EXPECT_EQ(screen->list->entryColours[3], 0x247D);
    EXPECT_EQ(screen->list->iconOffsets[4].y, 7);
}

// A model whose sports mode holds only five programmes.
class SmallSetModel : public LockSetRecorder {
public:
    unsigned short getModeElements(int mode) override { return mode == 2 ? 5 : TestDornaManager::getModeElements(mode); }
};

TEST_F(PresetScreenTest, ATranslationIsNeverAFormat) {
    SmallSetModel small;
    auto screen = ecpp::makeShared<PresetScreen>(small);
    screen->runAllDeferred();
    EXPECT_EQ(screen->list->getEntryTextLine2(1), "Simplified list of 5 preset programmes");

    // Conversions that would read arguments that are not there stay text; a long translation
    // is cut to the line's 63 bytes.
    keyMap->store("PresetNum", "%s%n %d %i");
    keyMap->store("CustomNum", std::string(80, 'x') + " %d");
    screen = ecpp::makeShared<PresetScreen>(model);
    screen->runAllDeferred();
    EXPECT_EQ(screen->list->getEntryTextLine2(0), "%s%n 19 %i");
    EXPECT_EQ(screen->list->getEntryTextLine2(3), std::string(63, 'x'));
    loadEnglish();
}

TEST_F(PresetScreenTest, ATapGoesToTheDeviceAndTheMarksFollowItsFlags) {
    devicePresets(0x09);  // pelvic floor, TENS
    model.refreshPset();
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(marks(*screen), (std::vector<bool>{1, 0, 0, 1, 0, 0, 0}));

    screen->list->triggerSelectionRequest(4);
    screen->runAllDeferred();
    ASSERT_EQ(model.presetChoices.size(), 1u);
    EXPECT_EQ(model.presetChoices[0], (std::vector<bool>{1, 0, 0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setPset 9", "setPset flags", "sendGFVariables 0"}));
    EXPECT_EQ(marks(*screen), (std::vector<bool>{1, 0, 0, 1, 0, 0, 0}));  // the flags have not changed

    // The device took the choice: its state text brings the flags.
    devicePresets(0x19);
    EXPECT_TRUE(screen->deserialize("0 0"));
    EXPECT_EQ(marks(*screen), (std::vector<bool>{1, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(screen->list->getSelectedItem(), 4);
}

TEST_F(PresetScreenTest, StateTextRoundTrip) {
    devicePresets(0x00);
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->deserialize("1 4"));
    EXPECT_TRUE(model.sdCardPresent);
    EXPECT_EQ(screen->list->getCurrentStep(), 4);  // entry 4 is the first visible row
    EXPECT_EQ(screen->serialize(), "1 4");

    EXPECT_TRUE(screen->deserialize("0 99"));  // no such step: the last one
    EXPECT_EQ(screen->serialize(), "0 4");
    EXPECT_TRUE(screen->deserialize("1 -3"));
    EXPECT_EQ(screen->serialize(), "1 0");

    // A text without both numbers changes nothing.
    devicePresets(0xFF);
    EXPECT_FALSE(screen->deserialize("0"));
    EXPECT_FALSE(screen->deserialize("garbage"));
    EXPECT_TRUE(model.sdCardPresent);
    EXPECT_EQ(marks(*screen), (std::vector<bool>(7, false)));
}

TEST_F(PresetScreenTest, RegisteredWithCode15AndBackTakesTheHistoryEntry) {
    model.switchScreen("noconnectionscreen");
    model.screenCodeHistory = {14, 8};
    auto screen = std::dynamic_pointer_cast<PresetScreen>(model.pushScreen("presetscreen"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->screenId, 15);
    EXPECT_EQ(model.currentScreenId(), 15);

    screen->header->triggerTouchReleased(10, 10);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));
    EXPECT_EQ(model.currentScreenId(), SCREEN_NO_CONNECTION.code);
}

}  // namespace
