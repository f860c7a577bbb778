// The home screen on the four-channel model: tiles from the device's sets and lock, added once;
// the group tiles opening their lists; the state text; the held last-used tile on the test's
// clock; the hand switch; the clinician password and the way to the master key.

#include "screens/programs/main_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gfx/builtin_images.h"
#include "home_fixture.h"
#include "screens/programs/play_list.h"
#include "screens/programs/stim_programmes.h"
#include "screens/session/session_screen.h"
#include "screens/system/keyboard_screen.h"
#include "screens/system/master_key_screen.h"

namespace {

class Home : public HomeTest {
protected:
    // Builds the screen on the fixture's model, makes it current through switchScreen, and runs
    // the clock for zero milliseconds so that work deferred on entry has run before the test looks
    // at the screen.
    std::shared_ptr<MainScreen> open() {
        auto screen = ecpp::makeShared<MainScreen>(model);
        model.switchScreen(screen);
        run(0);
        return screen;
    }
    // Counts the screen's child items, so a test can show that entering the screen again adds no
    // second set of tiles.
    int childCount(const MainScreen& screen) const { return int(screen.items.size()); }
};

TEST_F(Home, TilesFollowTheProgrammeSetsAndComeInOnce) {
    kqdev.pset = 0x70;  // NMES, FES, games
    lockSetAll(true);
    auto home = open();
    EXPECT_TRUE(home->shows(MAIN_TILE_NMES));
    EXPECT_TRUE(home->shows(MAIN_TILE_FES));
    EXPECT_TRUE(home->shows(MAIN_TILE_GAMES));
    EXPECT_FALSE(home->shows(MAIN_TILE_PELVIC_FLOOR));
    EXPECT_EQ(home->tile(MAIN_TILE_GAMES)->getTileRect().x, 20);
    EXPECT_EQ(home->tile(MAIN_TILE_GAMES)->iconVertOffset, -120);
    for (MainTile t : {MAIN_TILE_LAST_USED, MAIN_TILE_EMG, MAIN_TILE_ETS, MAIN_TILE_SETTINGS}) {
        EXPECT_TRUE(home->shows(t)) << t;
    }
    // triggerScreenIn repeats the entry; the count taken here must match afterwards, and the
    // history must again hold only code 14.
    const int children = childCount(*home);
    home->triggerScreenIn();
    run(0);
    EXPECT_EQ(childCount(*home), children);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));
}

TEST_F(Home, EachGroupTileOpensTheListOfItsMode) {
    kqdev.pset = 0x3F;  // the six groups
    struct Case {
        MainTile tile;
        int mode;
    };
    // Mode numbers 1 and 4 have no group tile, so the table skips them.
    const Case cases[] = {{MAIN_TILE_PELVIC_FLOOR, 0}, {MAIN_TILE_SPORTS, 2}, {MAIN_TILE_REHAB, 3},
                          {MAIN_TILE_TENS, 5},         {MAIN_TILE_NMES, 6},   {MAIN_TILE_FES, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        auto home = open();
        // A value no tile sets, so the check below proves that the tap, and nothing earlier, chose
        // the mode.
        model.currentMode = 99;
        const rect at = home->tile(c.tile)->absBound();
        // Taps the middle of the tile's absolute bounds, as a finger would.
        dispatchTap(*home, at.x + at.w / 2, at.y + at.h / 2);
        // The tap's work is deferred, so it is run here before the mode and the top screen are
        // read.
        home->runAllDeferred();
        EXPECT_EQ(model.currentMode, c.mode);
        const auto list = top<STIMProgrammes>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->list->listedMode(), c.mode);
    }
}

TEST_F(Home, ComingInRestartsTheHistoryAndTheClock) {
    model.screenCodeHistory = {3, 22, 18};
    // The clock is switched off before entry, so the checks below show that entering leaves it off
    // at first and the 100 ms run turns it back on.
    model.clock.active = false;
    model.savedListStep = 7;
    auto home = open();
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));
    EXPECT_FALSE(model.clock.active);
    run(100);
    EXPECT_TRUE(model.clock.active);
    EXPECT_EQ(model.savedListStep, 0);
}

TEST_F(Home, LockedShowsTheLockSetAndTheHistoryTile) {
    kqdev.deviceLocked = 1;
    kqdev.pset = 0xFF;
    // Mode 4 holds the EMG items; locking only entry o + 1 leaves ETS shown and EMG hidden.
    const int o = model.getModeOffset(4);
    model.lockPrograms[model.getModeOffset(3) + 2] = true;  // one rehab programme
    model.lockPrograms[o + 1] = true;                        // ETS only of the EMG items
    auto home = open();
    EXPECT_TRUE(home->locked);
    EXPECT_TRUE(model.lockActive);
    EXPECT_TRUE(home->shows(MAIN_TILE_REHAB));
    EXPECT_FALSE(home->shows(MAIN_TILE_PELVIC_FLOOR));
    // Rehab is the only group with a locked programme, so it takes the first place, at x 0.
    EXPECT_EQ(home->tile(MAIN_TILE_REHAB)->getTileRect().x, 0);
    EXPECT_EQ(home->tile(MAIN_TILE_LAST_USED)->getText(), "History");
    EXPECT_TRUE(home->shows(MAIN_TILE_ETS));
    EXPECT_FALSE(home->shows(MAIN_TILE_EMG));
    EXPECT_TRUE(home->header->lockVisible);
}

TEST_F(Home, StateTextCarriesLockAndCardAndRecountsTheTiles) {
    kqdev.pset = 0xFF;
    lockSetAll(false);
    model.lockPrograms[model.getModeOffset(0)] = true;
    auto home = open();
    // The state text holds the lock flag, then the card flag.
    EXPECT_EQ(home->serialize(), "0 0");
    // Unlocked, the pelvic floor tile counts every element of mode 0.
    EXPECT_EQ(home->tile(MAIN_TILE_PELVIC_FLOOR)->numberArea->text(), std::to_string(model.getModeElements(0)));

    EXPECT_TRUE(home->deserialize("1 1"));
    EXPECT_TRUE(home->locked);
    EXPECT_TRUE(model.sdCardPresent);
    EXPECT_TRUE(home->header->lockVisible);
    EXPECT_EQ(home->serialize(), "1 1");
    // Locked, the counts hold only locked programmes: one in mode 0 and none in mode 1, yet the
    // sports tile stays.
    EXPECT_EQ(home->tile(MAIN_TILE_PELVIC_FLOOR)->numberArea->text(), "1");
    EXPECT_EQ(home->tile(MAIN_TILE_SPORTS)->numberArea->text(), "0");
    EXPECT_TRUE(home->shows(MAIN_TILE_SPORTS));  // the layout stays

    // One number sets only the lock flag; the card flag keeps its 1.
    EXPECT_TRUE(home->deserialize("0"));
    EXPECT_EQ(home->serialize(), "0 1");
    // A text without numbers is taken, as the device takes it, and changes no flag.
    EXPECT_TRUE(home->deserialize("1 1"));
    EXPECT_TRUE(home->deserialize("locked"));
    EXPECT_EQ(home->serialize(), "1 1");
    EXPECT_TRUE(home->header->lockVisible);
    EXPECT_TRUE(home->deserialize(""));
    EXPECT_EQ(home->serialize(), "1 1");
}

TEST_F(Home, HoldingTheLastUsedTileAsksAfterThreeSecondsAndOnEverySecondAfter) {
    kqdev.coded_last_used = 1;
    auto home = open();
    home->lastUsedHeld();
    // The first three seconds only count holdCountdown down to zero; no action is sent yet.
    runFor(3000);
    EXPECT_EQ(model.actionCount(KQ_ACTION_LAST_USED_HELD), 0);
    EXPECT_EQ(home->holdCountdown, 0);
    runFor(1000);
    EXPECT_EQ(model.actionCount(KQ_ACTION_LAST_USED_HELD), 1);
    // After the first action, each further held second sends one more: three after six seconds in
    // all.
    runFor(2000);
    EXPECT_EQ(model.actionCount(KQ_ACTION_LAST_USED_HELD), 3);
    home->lastUsedReleased();
    // Releasing resets the countdown and stops the actions, which the five quiet seconds then
    // show.
    EXPECT_EQ(home->holdCountdown, MainScreen::HOLD_SECONDS);
    runFor(5000);
    EXPECT_EQ(model.actionCount(KQ_ACTION_LAST_USED_HELD), 3);
}

TEST_F(Home, AGameWithoutItsCardBlinksTheTileThreeTimes) {
    kqdev.coded_last_used = uint8_t(model.getModeOffset(4) + 4);  // the bunny
    auto home = open();
    home->lastUsedPressed();
    // Three blinks are six phases, alternating the card icon and the game's own icon.
    EXPECT_EQ(home->lastUsedBlinkCount(), 6);
    std::vector<const image*> seen;
    // Samples the tile icon every 100 ms for four seconds and keeps only the changes, so the
    // vector lists the phases in order.
    for (int t = 0; t < 40; ++t) {
        run(100);
        const image* shown = home->tile(MAIN_TILE_LAST_USED)->icon;
        if (seen.empty() || seen.back() != shown) {
            seen.push_back(shown);
        }
    }
    EXPECT_EQ(seen, (std::vector<const image*>{image_icon_media_card64, image_bunny, image_icon_media_card64,
                                               image_bunny, image_icon_media_card64, image_bunny}));
    EXPECT_EQ(top<MainScreen>(), home);  // nothing started
}

TEST_F(Home, AHandSwitchGreysTheTilesAndTurnsFesIntoItsProgrammes) {
    kqdev.pset = 0xFF;
    auto home = open();
    // With status bits 2 the next draw greys the stimulation tiles, while the EMG tile stays
    // enabled.
    kqdev.statusBits = 2;
    home->draw();
    for (MainTile t : {MAIN_TILE_LAST_USED, MAIN_TILE_ETS, MAIN_TILE_PELVIC_FLOOR, MAIN_TILE_NMES}) {
        EXPECT_TRUE(home->tile(t)->disabled) << t;
        EXPECT_EQ(home->tile(t)->fontColour, 0x8410) << t;
        EXPECT_EQ(home->tile(t)->iconColour, 0x8410) << t;
    }
    EXPECT_EQ(home->tile(MAIN_TILE_LAST_USED)->colours[1], 0x247D);
    EXPECT_EQ(home->tile(MAIN_TILE_FES)->secondaryIcon, image_handswitchstage);
    EXPECT_EQ(home->tile(MAIN_TILE_FES)->numberArea->text(), "");
    EXPECT_FALSE(home->tile(MAIN_TILE_EMG)->disabled);
    home->groupPressed(MAIN_TILE_FES);
    // During the hand switch the FES tile opens mode 8 instead of mode 7.
    EXPECT_EQ(model.currentMode, 8);

    // Status bits 1 is not a hand switch: colours, the FES count and mode 7 come back.
    kqdev.statusBits = 1;
    home->draw();
    EXPECT_FALSE(home->tile(MAIN_TILE_NMES)->disabled);
    EXPECT_EQ(home->tile(MAIN_TILE_NMES)->fontColour, 0xE2AE);
    EXPECT_EQ(home->tile(MAIN_TILE_LAST_USED)->colours[1], 0x6CB8);
    EXPECT_EQ(home->tile(MAIN_TILE_FES)->secondaryIcon, nullptr);
    EXPECT_EQ(home->tile(MAIN_TILE_FES)->numberArea->text(), std::to_string(model.getModeElements(7)));
    home->groupPressed(MAIN_TILE_FES);
    EXPECT_EQ(model.currentMode, 7);
}

TEST_F(Home, TheLastUsedTileStartsTheSessionOfItsItem) {
    kqdev.coded_last_used = uint8_t(model.getModeOffset(4) + 2);  // ETS
    auto home = open();
    home->lastUsedPressed();
    run(0);
    auto session = top<SessionScreen>();
    ASSERT_TRUE(session);
    // The ETS item starts the session screen with id 24.
    EXPECT_EQ(session->screenId, 24);
}

TEST_F(Home, LockedWithoutAPasswordTheLastUsedTileAsksToUnlock) {
    kqdev.deviceLocked = 1;
    auto home = open();
    home->lastUsedPressed();
    // With no password set, a locked tap sends the unlock request straight away and the home
    // screen stays on top.
    EXPECT_EQ(model.actionCount(KQ_ACTION_UNLOCK_REQUEST), 1);
    EXPECT_EQ(top<MainScreen>(), home);
}

TEST_F(Home, LockedWithAPasswordTheLastUsedTileOpensThePasswordKeyboard) {
    setenv(LOCK_PASSWORD_VARIABLE, "4711", 1);
    kqdev.deviceLocked = 1;
    // Input left over from earlier must be cleared when the password keyboard opens.
    model.keyboardInput = "left over";
    auto home = open();
    home->lastUsedPressed();
    run(0);
    auto keyboard = top<KeyboardScreen>();
    ASSERT_TRUE(keyboard);
    EXPECT_TRUE(keyboard->passwordMode());
    EXPECT_EQ(model.keyboardInput, "");
    // The keyboard's OK handler must not need the home screen, so the screen is released before OK
    // is pressed.
    home.reset();  // the home screen is gone; the keyboard's handler still works
    keyboard->triggerOK("4711");
    keyboard->runDeferred();
    EXPECT_EQ(model.actionCount(KQ_ACTION_UNLOCK_REQUEST), 1);
    // A right password sends one unlock request and leaves the wrong-try count at zero.
    EXPECT_EQ(model.wrongPasswordCount, 0u);
}

TEST_F(Home, ThreeWrongPasswordsLeadToTheMasterKeyAskingForANewPassword) {
    model.keyboardInput = model.keyboardShown = "abc";
    // Arguments are the typed text and the expected password; a wrong try counts up, flashes the
    // keyboard box and clears the input.
    main_passwordEntered(model, "4712", "4711");
    EXPECT_EQ(model.wrongPasswordCount, 1u);
    EXPECT_EQ(model.keyboardBoxColour, KEYBOARD_FLASH_COLOUR);
    EXPECT_EQ(model.keyboardInput, "");
    // Wrong tries that are too short and too long also count, so these two reach three.
    main_passwordEntered(model, "471", "4711");
    main_passwordEntered(model, "47111", "4711");
    run(0);
    auto master = top<MasterKeyScreen>();
    ASSERT_TRUE(master);
    EXPECT_TRUE(master->askNewPassword);
    EXPECT_EQ(model.wrongPasswordCount, 0u);  // the master-key screen starts counting anew
    EXPECT_EQ(model.actionCount(KQ_ACTION_UNLOCK_REQUEST), 0);

    // A count past the limit (another screen counted too) still leads there.
    model.stack.clear();
    // A count already above three still opens the master-key screen on the next wrong try.
    model.wrongPasswordCount = 4;
    main_passwordEntered(model, "x", "4711");
    run(0);
    EXPECT_TRUE(top<MasterKeyScreen>());
}

}  // namespace
