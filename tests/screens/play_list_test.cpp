// The play list: rows and thumb by programme count, the scroll halves and their wrap, the row
// colours of preset and user-defined lists, the rename hold on the test's clock, the lock
// filter, what a tap asks of the model, the rename keyboard's answer (also after the list is
// gone), the hand-switch follow and the clamps of steps and rows from the device.

#include "screens/programs/play_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/programs/main_screen.h"
#include "screens/programs/play_list_colours.h"
#include "screens/programs/stim_programmes.h"
#include "screens/system/keyboard_screen.h"
#include "tests/rgb565_colours.h"
#include "tests/screens/screens_fixture.h"

namespace {

constexpr uint16_t kScroll = 0x867F;
constexpr int kRowY[3] = {200, 448, 696};

class PlayLists : public ScreensTest {
protected:
    std::shared_ptr<PlayList> make(int mode) {
        auto list = ecpp::makeShared<PlayList>(model, mode, rect{0, 200, 1280, 760});
        list->switchMode(mode, false, false);
        return list;
    }
    // A held touch at (x, y), as the touch input makes it after a press there.
    void hold(PlayList& list, int x, int y) { touch(list, true, x, y); }
    // The fill and the outline of visible row `row`, away from its name.
    uint16_t fillOf(int row) const { return pixel(52, kRowY[row] + 112); }
    uint16_t outlineOf(int row) const { return pixel(33, kRowY[row] + 112); }
};

TEST_F(PlayLists, RowsThumbAndScrollByProgrammeCount) {
    struct Case {
        std::vector<int> lockSet;  // global indexes of mode 0; empty: the lock is off
        int rows;
        int thumbStep;
        bool scrollBar;
    };
    const Case cases[] = {
        {{}, 19, 57, true},
        {{0, 4, 9, 12}, 4, 490, true},
        {{1, 2, 3}, 3, 980, false},
        {{5, 18}, 2, 980, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rows);
        if (k.lockSet.empty()) {
            model.lockActive = 0;
        } else {
            lockTo({});
            for (int i : k.lockSet) {
                model.lockFlags[i] = true;
            }
        }
        auto list = make(0);
        EXPECT_EQ(list->rowCount, k.rows);
        EXPECT_EQ(int(list->entries.size()), k.rows);
        EXPECT_EQ(list->thumbStep, k.thumbStep);
        clear();
        list->draw();
        EXPECT_EQ(pixel(1100, 230) == kScroll, k.scrollBar);
        const int drawn = std::min(k.rows, 3);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(fillOf(r) != kBg, r < drawn) << "row " << r;
        }
        // The up half at the first step wraps round to the last; without a scroll bar held
        // touches there move nothing.
        list->held(1100, 300, testclock::now);
        EXPECT_EQ(list->currentStep, k.scrollBar ? k.rows - 3 : 0);
    }
}

TEST_F(PlayLists, NineteenProgrammesScrollRoundAndMoveTheThumb) {
    auto list = make(0);
    clear();
    list->draw();
    EXPECT_EQ(pixel(1100, 373), kScroll);  // the thumb, 20 pixels high, at the track's top
    EXPECT_EQ(pixel(1100, 366), kScroll);
    EXPECT_EQ(pixel(1100, 385), kBlack);
    EXPECT_EQ(pixel(1100, 362), kBlack);

    list->held(1100, 300, testclock::now);  // the up half at step 0
    EXPECT_EQ(list->currentStep, 16);
    clear();
    list->draw();
    EXPECT_EQ(pixel(1100, 741), kScroll);
    EXPECT_EQ(pixel(1100, 373), kBlack);

    list->held(1100, 800, testclock::now + 100);  // too soon after the last step
    EXPECT_EQ(list->currentStep, 16);
    list->held(1100, 800, testclock::now + 200);  // the down half at the last step
    EXPECT_EQ(list->currentStep, 0);
    list->held(1100, 800, testclock::now + 390);
    EXPECT_EQ(list->currentStep, 1);
}

TEST_F(PlayLists, RowColoursOfPresetAndUserDefinedLists) {
    struct Case {
        int mode;
        std::vector<uint16_t> fills;  // entries 0, 1, 2 ...
        std::vector<uint16_t> outlines;
    };
    const Case cases[] = {
        // Preset programmes cycle through six colours.
        {0,
         {0x8CB3, 0x247D, 0x8A57, 0xDB79, 0xCA72, 0xCA0A, 0x8CB3, 0x247D, 0x8A57},
         {0xADB7, 0x457F, 0xAB5B, 0xFC7D, 0xEB76, 0xEB0E, 0xADB7, 0x457F, 0xAB5B}},
        // A mode of user-defined programmes (TENS).
        {5,
         {0xDB79, 0x13FB, 0x8A57, 0xCA72, 0x62B7, 0xCA0A, 0x13FB, 0x13FB, 0x13FB},
         {0xFC7D, 0x34FF, 0xAB5B, 0xEB76, 0x7BBB, 0xEB0E, 0x34FF, 0x34FF, 0x34FF}},
        // The home custom programmes.
        {1,
         {0x13FB, 0x62B7, 0x62B7, 0x8A57, 0x8A57, 0xDB79, 0xCA72, 0xCA72, 0xCA0A},
         {0x34FF, 0x7BBB, 0x7BBB, 0xAB5B, 0xAB5B, 0xFC7D, 0xEB76, 0xEB76, 0xEB0E}},
    };
    for (const Case& k : cases) {
        auto list = make(k.mode);
        for (int step : {0, 3, 6}) {
            list->setCurrentStep(step);
            clear();
            list->draw();
            for (int r = 0; r < 3; ++r) {
                SCOPED_TRACE(testing::Message() << "mode " << k.mode << " entry " << step + r);
                EXPECT_EQ(fillOf(r), k.fills[size_t(step + r)]);
                EXPECT_EQ(outlineOf(r), k.outlines[size_t(step + r)]);
            }
        }
    }
    // The last custom programme: the tenth colour of the custom set.
    auto custom = make(1);
    custom->setCurrentStep(7);
    clear();
    custom->draw();
    EXPECT_EQ(fillOf(2), 0x066C);
}

TEST_F(PlayLists, HoldBarShade) {
    EXPECT_EQ(play_list_holdBarColour(0xDB79), 0x9971);
    EXPECT_EQ(play_list_holdBarColour(0xFFFF), 0xBDF7);
    EXPECT_EQ(play_list_holdBarColour(0x2104), 0x0000);
    EXPECT_EQ(play_list_holdBarColour(0x4208), 0x0000);  // exactly 64 in every channel
    EXPECT_EQ(play_list_holdBarColour(0x066C), 0x0464);
}

TEST_F(PlayLists, HoldingARenamableRowGrowsABarThenOpensTheKeyboard) {
    auto list = make(5);  // TENS, custom names 0..9
    press(*list, 300, 230);
    advance(10);
    hold(*list, 300, 230);
    EXPECT_TRUE(list->holdActive);
    EXPECT_EQ(list->heldRowMark, 1);
    clear();
    list->draw();  // the bar's clock starts here
    const uint32_t start = testclock::now;
    const uint16_t bar = play_list_holdBarColour(0xDB79);

    advance(119);
    clear();
    list->draw();
    EXPECT_EQ(count(32, 204, 904, 40, bar), 0) << "no bar up to 119 ms";

    advance(1492 - 119);  // half the hold: a bar 452 pixels wide from x = 44
    clear();
    list->draw();
    EXPECT_EQ(pixel(100, 215), bar);
    EXPECT_EQ(pixel(456, 215), bar);
    EXPECT_EQ(pixel(506, 215), 0xDB79);
    hold(*list, 300, 230);
    EXPECT_EQ(model.stack.size(), 0u);

    testclock::now = start + PLAY_LIST_HOLD_MS + 1;
    hold(*list, 300, 230);
    settle();
    auto board = model.currentScreen<KeyboardScreen>();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->maxStringLength(), 15);
    EXPECT_EQ(model.keyboardTitle, model.getCustomProgramName(0, false, false, false));
    EXPECT_EQ(model.currentProgramme, 57);
    EXPECT_EQ(model.screenCodeHistory.back(), 5 + 6);
    EXPECT_FALSE(list->holdActive);
    EXPECT_EQ(list->heldRowMark, 0);
}

TEST_F(PlayLists, LettingGoEarlyOrAPresetRowRenamesNothing) {
    auto list = make(5);
    press(*list, 300, 480);
    advance(10);
    hold(*list, 300, 480);
    advance(2000);
    release(*list);  // a tap: it starts the programme, and ends the hold
    EXPECT_FALSE(list->holdActive);
    advance(2000);
    EXPECT_EQ(model.currentScreen<KeyboardScreen>(), nullptr);

    auto preset = make(0);
    ti_init();
    press(*preset, 300, 230);
    for (int i = 0; i < 5; ++i) {
        advance(1000);
        hold(*preset, 300, 230);
    }
    EXPECT_FALSE(preset->holdActive);
    settle();
    EXPECT_EQ(model.currentScreen<KeyboardScreen>(), nullptr);
}

TEST_F(PlayLists, TheLockListsOnlyItsSetAndRenamesNothing) {
    lockTo({49 + 2, 49 + 7, 20});  // TENS programmes 3 and 8, and a sports programme
    auto list = make(5);
    EXPECT_EQ(list->entries, (std::vector<int>{2, 7}));
    EXPECT_EQ(list->rowCount, 2);
    EXPECT_EQ(list->getEntryText(1), model.getStimProgramName(8, 5, false));
    EXPECT_EQ(list->getEntryText(2), "");
    clear();
    list->draw();
    EXPECT_EQ(count(848, 208, 84, 84, 0xFFFF), 0) << "no pencil";

    press(*list, 300, 230);
    for (int i = 0; i < 4; ++i) {
        advance(1000);
        hold(*list, 300, 230);
    }
    EXPECT_FALSE(list->holdActive);
    settle();
    EXPECT_EQ(model.currentScreen<KeyboardScreen>(), nullptr);

    model.lockActive = 0;
    auto open = make(5);
    clear();
    open->draw();
    EXPECT_GT(count(848, 208, 84, 84, 0xFFFF), 100) << "the pencil";
}

TEST_F(PlayLists, ATapMakesTheProgrammeCurrentAndReturnsHereAfterwards) {
    struct Case {
        int mode;
        bool customView;
        int step;
        int row;
        std::string call;
        int programme;
        int listed;
        int history;
    };
    const Case cases[] = {
        {2, false, 4, 1, "setStimProgram 6 2 1", 6, 2, 42},
        {5, false, 0, 2, "setStimProgram 3 5 1", 3, 5, 45},
        {2, true, 0, 0, "setStimProgram 1 1 1", 1, 1, 42},  // the custom view, with the list's own mode
        {8, false, 0, 1, "setStimRemoteProgram", 2, 8, 48},
    };
    // The process's first screen announces itself on the output: build it before the output is read.
    (void)ecpp::makeShared<DornaScreen>(model, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.call);
        auto list = make(k.mode);
        if (k.customView) {
            list->custom = true;
            list->switchMode(1, true, false);
        }
        list->setCurrentStep(k.step);
        model.calls.clear();
        model.screenCodeHistory.clear();
        ti_init();
        testing::internal::CaptureStdout();
        press(*list, 400, kRowY[k.row] + 100);
        release(*list);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(model.calls, (std::vector<std::string>{k.call, "sendGFVariables 0"}));
        EXPECT_EQ(model.currentProgramme, k.programme);
        EXPECT_EQ(model.currentMode, k.listed);
        EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{uint8_t(k.history)}));
        EXPECT_EQ(printed, "A: " + std::to_string(k.programme) + ", B: " + std::to_string(k.listed) + "\n");
        EXPECT_EQ(ti_lastEvent()->type, TI_INVALIDATED);
    }
}

TEST_F(PlayLists, ATapOnARowWithoutAProgrammeStartsNothing) {
    lockTo({49 + 1, 49 + 4});
    auto list = make(5);
    press(*list, 400, kRowY[2] + 100);
    release(*list);
    EXPECT_TRUE(model.calls.empty());
    EXPECT_TRUE(model.screenCodeHistory.empty());
}

TEST_F(PlayLists, TheRenameKeyboardAnswersWithoutKeepingTheListAlive) {
    model.lockActive = 0;
    auto list = make(1);
    list->keyboard(22);
    settle();
    auto board = model.currentScreen<KeyboardScreen>();
    ASSERT_TRUE(board);
    EXPECT_EQ(model.currentProgramme, 22 + 57);
    EXPECT_EQ(model.screenCodeHistory.back(), 1 + 6);

    // An empty name: the keyboard stays and says so.
    board->ok();
    settle(board);
    EXPECT_EQ(model.keyboardTitle, "Name too short");
    EXPECT_EQ(model.currentScreen(), board);

    // A name that a listed programme carries: the new list starts near it.
    const std::string name = model.customProgrammes[6].name;
    model.keyboardInput = name;
    board->ok();
    settle(board);
    EXPECT_THAT(model.calls, testing::Contains("sendGFVariables 22"));
    EXPECT_EQ(list->currentStep, 5);
    EXPECT_EQ(model.savedListStep, 5);
    auto rebuilt = model.currentScreen<STIMProgrammes>();
    ASSERT_TRUE(rebuilt);
    settle(rebuilt);
    EXPECT_EQ(rebuilt->list->currentStep, 5);

    // The handler holds neither the list nor the keyboard: both go with their owners, and a
    // later OK only does the model's part.
    std::weak_ptr<PlayList> gone = list;
    auto second = make(1);
    second->keyboard(20);
    settle();
    auto board2 = model.currentScreen<KeyboardScreen>();
    ASSERT_TRUE(board2);
    list.reset();
    second.reset();
    EXPECT_TRUE(gone.expired());
    model.keyboardInput = "Walk";
    board2->ok();
    model.calls.clear();
    settle(board2);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setCustomProgramName 20 Walk", "sendGFVariables 20"}));
    EXPECT_EQ(model.currentScreen(), board2);
}

TEST_F(PlayLists, AHandSwitchReplacesTheListOnceAndItsListGoesHomeOnce) {
    auto list = make(2);
    kqdev.statusBits = 0x02;
    model.screenCodeHistory.clear();
    for (int frame = 0; frame < 5; ++frame) {
        clear();
        list->draw();
    }
    EXPECT_EQ(count(0, 200, 1280, 760, kBg), 1280 * 760) << "nothing drawn while it leaves";
    auto handSwitch = model.currentScreen<STIMProgrammes>();
    ASSERT_TRUE(handSwitch);
    EXPECT_EQ(handSwitch->list->mode, 8);
    EXPECT_EQ(model.screenCodeHistory.size(), 1u) << "one list built";

    auto modeEight = make(8);
    kqdev.statusBits = 0;
    clear();
    modeEight->draw();
    const auto home = model.currentScreen<MainScreen>();
    ASSERT_TRUE(home);
    for (int frame = 1; frame < 5; ++frame) {
        clear();
        modeEight->draw();
    }
    EXPECT_NE(fillOf(0), kBg) << "it still draws";
    EXPECT_EQ(model.currentScreen(), home) << "one switch home, not one a frame";
}

TEST_F(PlayLists, StepsAndRowsFromTheDeviceStayInTheList) {
    auto list = make(0);
    for (auto [given, kept] : {std::pair{0, 0}, {16, 16}, {17, 16}, {255, 16}, {-3, 0}}) {
        list->setCurrentStep(given);
        EXPECT_EQ(list->currentStep, kept) << given;
    }
    for (auto [given, kept] : {std::pair{0, 0}, {3, 3}, {4, 3}, {200, 3}, {-1, 0}}) {
        list->setHeldRowMark(given);
        EXPECT_EQ(list->heldRowMark, kept) << given;
    }
    // A mode the device names that has no programmes: an empty list that draws nothing.
    auto none = make(200);
    none->setCurrentStep(9);
    EXPECT_EQ(none->currentStep, 0);
    clear();
    none->draw();
    EXPECT_EQ(count(0, 200, 1280, 760, kBg), 1280 * 760);
    EXPECT_EQ(none->getEntryText(0), "");
}

}  // namespace
