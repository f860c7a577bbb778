// The programme selection screens: one per mode under its name and code, the lock list of its
// mode, "Done" handing the list's choice to the model before the lock screen, a back that
// leaves the screen-code history alone, and state texts ignored.

#include "screens/programs/program_select_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lock_set_fixture.h"
#include "model/screen_codes.h"

namespace {

class ProgramSelectTest : public LockSetScreenTest {
protected:
    void SetUp() override {
        LockSetScreenTest::SetUp();
        model.switchScreen("noconnectionscreen");
    }
};

TEST_F(ProgramSelectTest, OneScreenPerModeUnderItsNameAndCode) {
    const int entries[] = {20, 13, 22, 10, 11, 11, 11};  // the programmes (or EMG items) and "All"
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(SCREEN_PROGRAM_SELECT[i].name);
        auto screen = std::dynamic_pointer_cast<ProgramSelectScreen>(
            model.createScreenByName(SCREEN_PROGRAM_SELECT[i].name));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->screenId, SCREEN_PROGRAM_SELECT[i].code);
        auto list = screen->list.lock();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->mode, SCREEN_PROGRAM_SELECT_MODES[i]);
        EXPECT_EQ(list->entryCount, entries[i]);
        EXPECT_FALSE(screen->header->indicatorsVisibility());
        EXPECT_EQ(screen->header->shownTitle, "Select Programmes");
    }
}

TEST_F(ProgramSelectTest, DoneHandsTheListsChoiceOverAndOpensTheLockScreen) {
    model.screenCodeHistory = {14};
    auto screen = std::dynamic_pointer_cast<ProgramSelectScreen>(model.pushScreen("programselectscreenmode2"));
    ASSERT_NE(screen, nullptr);
    auto list = screen->list.lock();
    list->press(20 + 600, 240 + 180 * 2 + 60);  // entry 2: the second sports programme
    screen->doneTile.lock()->triggerPressed();
    screen->runAllDeferred();

    ASSERT_EQ(model.lockChoices.size(), 1u);
    for (int i = 0; i < MODEL_LOCK_FLAG_COUNT; ++i) {
        EXPECT_EQ(model.lockChoices[0][size_t(i)], i == 20) << i;
    }
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setLockPrograms", "sendGFVariables 0"}));
    EXPECT_EQ(model.currentScreenId(), SCREEN_LOCK.code);
    EXPECT_EQ(model.stack.size(), 3u);

    // Nothing checked: "Done" still goes on.
    model.popScreen();
    list->press(20 + 600, 240 + 180 * 2 + 60);
    screen->done();
    EXPECT_EQ(model.lockChoices.size(), 2u);
    EXPECT_EQ(model.currentScreenId(), SCREEN_LOCK.code);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));
}

TEST_F(ProgramSelectTest, BackLeavesTheHistoryAndStateTextsChangeNothing) {
    model.screenCodeHistory = {14, 12};
    auto screen = std::dynamic_pointer_cast<ProgramSelectScreen>(model.pushScreen("programselectscreenmode5"));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->deserialize("1 2 3"));
    EXPECT_FALSE(model.sdCardPresent);
    EXPECT_EQ(screen->serialize(), "");

    screen->header->triggerTouchReleased(10, 10);
    EXPECT_EQ(model.currentScreenId(), SCREEN_NO_CONNECTION.code);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 12}));
}

}  // namespace
