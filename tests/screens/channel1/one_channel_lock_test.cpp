// The one-channel lock screens: the home-custom list holds the user's custom programmes and the
// EMG items under one "All"; the programme sets are four, at most two of them chosen; the lock
// screen has no custom group tiles, leaves their flags alone and counts against 22.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model/screen_codes.h"
#include "screens/programs/preset_screen.h"
#include "screens/programs/program_select_screen.h"
#include "screens/system/lock_screen.h"
#include "tests/screens/lock_set_fixture.h"

namespace {

class OneChannel : public LockSetScreenTest {
protected:
    void SetUp() override {
        LockSetScreenTest::SetUp();
        standIn(SCREEN_MAIN);
        model.switchScreen(SCREEN_MAIN.name);
    }
};

TEST_F(OneChannel, TheHomeCustomListHoldsCustomProgrammesThenEmgItems) {
    auto screen = std::dynamic_pointer_cast<ProgramSelectScreen>(model.pushScreen("programselectscreenmode1"));
    ASSERT_NE(screen, nullptr);
    auto list = screen->list.lock();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->entryCount, 10 + 12 + 1);
    EXPECT_EQ(list->pageCount, 6);
    EXPECT_EQ(list->isLocked(1), 6 + 1);    // the first custom programme
    EXPECT_EQ(list->isLocked(10), 15 + 1);  // the last
    EXPECT_EQ(list->isLocked(11), 70 + 1);  // work/rest
    EXPECT_EQ(list->isLocked(22), 81 + 1);
    EXPECT_EQ(list->entryName(11), "Work / Rest");
    EXPECT_EQ(list->entryName(12), "ETS");
    EXPECT_EQ(list->entryName(1), model.getStimProgramName(1, 1, false));

    // "All" covers both ranges and nothing between them.
    list->page = 0;
    list->press(20 + 600, 240 + 60);
    for (int i = 0; i < MODEL_LOCK_FLAG_COUNT; ++i) {
        EXPECT_EQ(list->locks[i], (i >= 6 && i < 16) || (i >= 70 && i < 82)) << i;
    }
    list->locks[75] = false;
    list->allNoneCheck();
    EXPECT_FALSE(list->all);
}

TEST_F(OneChannel, FourSetsAtMostTwoChosen) {
    auto screen = std::dynamic_pointer_cast<PresetScreen>(model.createScreenByName("presetscreen"));
    ASSERT_NE(screen, nullptr);
    screen->runAllDeferred();
    EXPECT_EQ(screen->list->getElementNumber(), 4);
    const char* lines[4][2] = {{"Pelvic Floor Basic", "Simplified list of 6 preset programmes"},
                               {"Pelvic Floor Full", "Full list of 22 preset programmes"},
                               {"Rehab", "Full list of 25 preset programmes"},
                               {"Games", "Biofeedback Games"}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(screen->list->getEntryTextLine1(k), lines[k][0]) << k;
        EXPECT_EQ(screen->list->getEntryTextLine2(k), lines[k][1]) << k;
        EXPECT_EQ(screen->list->entryColours[size_t(k)], 0x8CB3) << k;
    }

    struct Case {
        std::vector<int> marked;
        bool gamesCard;
        std::vector<bool> selectable;
    };
    const Case cases[] = {
        {{}, true, {1, 1, 1, 1}},
        {{0}, true, {1, 1, 1, 1}},
        {{0, 2}, true, {1, 0, 1, 0}},
        {{1}, false, {1, 1, 1, 0}},
        {{1, 3}, false, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        screen->list->resetSelectedItems();
        for (int k : c.marked) {
            screen->list->selectItem(k);
        }
        model.gamesAvailable = c.gamesCard;
        screen->updateSelectability();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(screen->list->isItemSelectable(k), c.selectable[size_t(k)]) << c.marked.size() << " marked, " << k;
        }
    }
}

TEST_F(OneChannel, TheLockScreenHasNoCustomGroupTilesAndLeavesTheirFlags) {
    std::fill(std::begin(model.psetFlags), std::end(model.psetFlags), false);
    std::fill(std::begin(model.lockPrograms), std::end(model.lockPrograms), true);
    auto screen = std::dynamic_pointer_cast<LockScreen>(model.pushScreen(SCREEN_LOCK.name));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->items.size(), 6u);  // header, message, custom tile, counts, OK, clock
    // Modes 0, 2 and 3 cleared; mode 5 (the hand switch, 18..22) and the rest kept.
    for (int i = 0; i < MODEL_LOCK_FLAG_COUNT; ++i) {
        const bool cleared = i < 6 || (i >= 23 && i < 70);
        EXPECT_EQ(model.lockPrograms[i], !cleared) << i;
    }
}

}  // namespace
