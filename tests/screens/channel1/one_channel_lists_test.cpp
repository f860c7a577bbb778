// What the one-channel build's stimulation lists do differently: mode 0 as six tiles that the
// lock hides one by one and a press starts, the hand-switch programmes in mode 5, and a list
// rebuilt after a session in the custom view.

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "screens/programs/play_list.h"
#include "screens/programs/stim_programmes.h"
#include "tests/screens/screens_fixture.h"

namespace {

class OneChannelLists : public ScreensTest {
protected:
    // Builds the list over the lower screen area (x 0, y 200, 1280 by 760) and puts it in the
    // given mode; both switchMode flags are false.
    std::shared_ptr<PlayList> make(int mode) {
        auto list = ecpp::makeShared<PlayList>(model, mode, rect{0, 200, 1280, 760});
        list->switchMode(mode, false, false);
        return list;
    }
    // Tiles form two columns 620 pixels apart, starting at x 32, in rows 248 pixels apart starting
    // at y 200; tile 3 lies at (652, 448).
    static int tileX(int k) { return 32 + 620 * (k % 2); }
    static int tileY(int k) { return 200 + 248 * (k / 2); }
};

TEST_F(OneChannelLists, ModeZeroIsSixTilesThatTheLockHides) {
    const uint16_t fills[6] = {0x13FB, 0x62B7, 0x8A57, 0xDB79, 0xCA72, 0xCA0A};
    const uint16_t outlines[6] = {0x34FF, 0x7BBB, 0xAB5B, 0xFC7D, 0xEB76, 0xEB0E};
    auto list = make(0);
    ASSERT_TRUE(list->tileView());
    clear();
    list->draw();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // Twenty pixels in from a tile's left edge lies its fill; one pixel in lies its outline,
        // each tile with its own colour pair.
        EXPECT_EQ(pixel(tileX(k) + 20, tileY(k) + 112), fills[k]);
        EXPECT_EQ(pixel(tileX(k) + 1, tileY(k) + 112), outlines[k]);
    }

    lockTo({1, 4});
    auto locked = make(0);
    // With only programmes 1 and 4 in the lock set, the list keeps all six entries but reports two
    // rows, and only those two tiles are drawn.
    EXPECT_EQ(locked->entries.size(), 6u) << "every programme is listed";
    EXPECT_EQ(locked->rowCount, 2);
    clear();
    locked->draw();
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(pixel(tileX(k) + 20, tileY(k) + 112) != kBg, k == 1 || k == 4) << k;
    }
}

TEST_F(OneChannelLists, APressOnATileStartsItsOwnProgramme) {
    lockTo({1, 3});
    auto list = make(0);
    list->currentStep = 3;  // a step left from another list: the tiles do not scroll
    // Tile 0 is outside the lock set, so pressing it records no call.
    press(*list, tileX(0) + 100, tileY(0) + 100);  // tile 0 is not in the lock set
    release(*list);
    EXPECT_TRUE(model.calls.empty());

    ti_init();
    // The start of a programme prints to standard output; capturing it keeps the print out of the
    // test log.
    testing::internal::CaptureStdout();
    press(*list, tileX(3) + 100, tileY(3) + 100);
    release(*list);
    testing::internal::GetCapturedStdout();
    // Tile 3 starts programme 4 in mode 0, sends the GF variables, and leaves 40 as the only
    // screen code.
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setStimProgram 4 0 1", "sendGFVariables 0"}));
    EXPECT_EQ(model.currentMode, 0);
    EXPECT_EQ(model.currentProgramme, 4);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{40}));

    // Held touches never rename or scroll a tile.
    model.lockActive = 0;
    auto open = make(0);
    ti_init();
    testing::internal::CaptureStdout();
    press(*open, tileX(1) + 100, tileY(1) + 100);
    // A press on tile 1 prints "A: 2, B: 0" as soon as the finger goes down.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "A: 2, B: 0\n");
    // Four seconds of held touch on the same tile never set holdActive.
    for (int i = 0; i < 4; ++i) {
        advance(1000);
        touch(*open, true, tileX(1) + 100, tileY(1) + 100);
    }
    EXPECT_FALSE(open->holdActive);
}

TEST_F(OneChannelLists, TheHandSwitchProgrammesAreModeFive) {
    auto list = make(2);
    // With status bit 0x02 set, drawing the mode 2 list opens a programme screen whose list is in
    // mode 5.
    kqdev.statusBits = 0x02;
    clear();
    list->draw();
    auto handSwitch = model.currentScreen<STIMProgrammes>();
    ASSERT_TRUE(handSwitch);
    EXPECT_EQ(handSwitch->list->mode, 5);
    EXPECT_EQ(handSwitch->title, "") << "mode 5 has no name here";

    auto five = make(5);
    model.calls.clear();
    ti_init();
    testing::internal::CaptureStdout();
    press(*five, 300, 300);
    release(*five);
    testing::internal::GetCapturedStdout();
    // In mode 5, a press starts the programme through setStimRemoteProgram and not through
    // setStimProgram.
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setStimRemoteProgram", "sendGFVariables 0"}));
}

TEST_F(OneChannelLists, AListRebuiltAfterACustomSessionComesBackCustom) {
    model.savedListStep = 4;
    // Built with the custom flag, the screen's list and button come back in custom form, and the
    // saved step of 4 is reset to 0.
    auto screen = ecpp::makeShared<STIMProgrammes>(model, 2, true);
    EXPECT_TRUE(screen->list->custom);
    EXPECT_TRUE(screen->button->custom);
    EXPECT_EQ(model.savedListStep, 0);
    EXPECT_EQ(screen->title, "Home Custom");

    auto plain = ecpp::makeShared<STIMProgrammes>(model, 0, false);
    EXPECT_FALSE(plain->list->custom);
    EXPECT_EQ(plain->title, "Pelvic Floor Basic");
}

}  // namespace
