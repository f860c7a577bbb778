// The master-key, wrong-password and still-locked screens: the recovery number, the progress
// boxes, the transitions taken once, the new password typed twice, the state text; and the
// password settings and their comparison.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/builtin_images.h"
#include "home_fixture.h"
#include "model/lock_secrets.h"
#include "protocol/gf_variables.h"
#include "screens/system/keyboard_screen.h"
#include "screens/system/master_key_screen.h"
#include "screens/system/unit_still_locked_warning_screen.h"
#include "screens/system/wrong_password_screen.h"
#include "widgets/custom_tile.h"

namespace {

// Builds on the home fixture's recording model, moving clock and probe screens. The helpers stand
// in for the device: screen parameters are set by hand, and frames are drawn and turned as the
// application would.
class LockRecoveryScreens : public HomeTest {
protected:
    std::shared_ptr<MasterKeyScreen> openMasterKey(bool askNewPassword) {
        // The master-key screen is switched in and one turn runs with no time passing, so its
        // deferred events and any due timers have run before the test looks at it.
        auto screen = ecpp::makeShared<MasterKeyScreen>(model, askNewPassword);
        model.switchScreen(screen);
        run(0);
        return screen;
    }
    // Fills the three screen parameters the device reports. In these tests, five parts with result
    // 5 is the right key, five parts with another result is a wrong one, and fewer than five parts
    // are still being entered.
    void progress(uint8_t parts, uint8_t result, uint8_t kind = 0) {
        model.screenParams[0] = parts;
        model.screenParams[1] = result;
        model.screenParams[2] = kind;
    }
    uint16_t recoveryVariable() {
        // State variable 130 is copied out byte by byte, so the pointer the state gives back need
        // not be aligned for a uint16_t.
        uint16_t value = 0;
        std::memcpy(&value, gf_get_variable_from_state(130), sizeof value);
        return value;
    }
    // Frames of the screen on top, with the turns between them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The top of the stack is read again on each pass because a frame can push or pop a
            // screen.
            model.stack.back()->draw();
            run(0);
        }
    }
};

TEST_F(LockRecoveryScreens, RecoveryNumberIsMadeOnceAndKept) {
    auto first = openMasterKey(false);
    // The number is nonzero, is written into variable 130, and is read back unchanged after the
    // clock moves 12345 ms. A value already in the variable (0x1234) is taken as it stands.
    const uint16_t made = first->recoveryNumber;
    EXPECT_NE(made, 0);
    EXPECT_EQ(recoveryVariable(), made);
    hometest::now += 12345;
    EXPECT_EQ(openMasterKey(false)->recoveryNumber, made);

    const uint16_t stored = 0x1234;
    gf_update_variable_in_state(130, &stored);
    EXPECT_EQ(openMasterKey(true)->recoveryNumber, 0x1234);
    EXPECT_NE(masterKey_newRecoveryNumber(0, 0), 0);
}

TEST_F(LockRecoveryScreens, BuildingItClearsTheCountAndTheProgress) {
    model.wrongPasswordCount = 3;
    model.recoveryProgress = 4;
    model.recoveryResult = 2;
    openMasterKey(false);
    EXPECT_EQ(model.wrongPasswordCount, 0u);
    EXPECT_EQ(model.recoveryProgress, 0);
    EXPECT_EQ(model.recoveryResult, 0);
}

TEST_F(LockRecoveryScreens, BoxesTurnGreenWithTheDevicesProgress) {
    auto screen = openMasterKey(false);
    for (int parts = 0; parts <= 4; ++parts) {
        progress(uint8_t(parts), 0);
        clear();
        screen->draw();
        for (int k = 0; k < 5; ++k) {
            // Box k starts at x = 20 + 252 k and y = 636. For k = 2 the inner sample is at (640,
            // 752) and the outline sample at (526, 752). 0x0400 is green and 0xF800 is red in
            // RGB565.
            EXPECT_EQ(pixel(20 + 252 * k + 116, 636 + 116), k < parts ? 0x0400 : 0xF800) << parts << " box " << k;
            EXPECT_EQ(pixel(20 + 252 * k + 2, 636 + 116), k < parts ? 0x0400 : 0xF800) << "outline " << k;
        }
        EXPECT_EQ(pixel(262, 752), kBg);  // between two boxes
        EXPECT_EQ(model.recoveryProgress, parts);
    }
}

TEST_F(LockRecoveryScreens, AWrongKeyIsReportedOnceAndMakesTheKeyEntryTheWayBack) {
    model.screenCodeHistory = {14, 8};
    auto screen = openMasterKey(false);
    // With the history at {14, 8}, the notice replaces the last code with 36. Back from the notice
    // then leads to the master-key entry.
    progress(5, 4);
    frames(3);
    auto notice = top<WrongPasswordScreen>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->icon, image_icon_wrong_masterkey);
    EXPECT_EQ(model.stack.size(), 2u);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 36}));
    EXPECT_EQ(model.screenParams[2], 0);  // cleared when the master-key screen went out

    // Back on the master-key screen with the same report: nothing is pushed again.
    model.popScreen();
    run(0);
    frames(3);
    EXPECT_EQ(top<MasterKeyScreen>(), screen);
    // The device's next complete entry is wrong again: reported again.
    progress(2, 0);
    frames(1);
    progress(5, 3);
    frames(1);
    EXPECT_TRUE(top<WrongPasswordScreen>());
}

TEST_F(LockRecoveryScreens, WhileItGoesOutTheNextScreensParametersAreNotItsOwn) {
    auto screen = openMasterKey(false);
    progress(3, 0);
    frames(1);
    // The device shows another screen whose parameters read as a complete, wrong key; the
    // master-key page is still drawn while the switch is under way.
    auto next = ecpp::makeShared<DornaScreen>(model, 59);
    model.switchScreen(next);
    progress(5, 0);
    screen->draw();
    EXPECT_EQ(model.currentScreen(), next);
    EXPECT_EQ(model.stack.size(), 1u);
    // The outgoing screen still draws but takes no more progress from the next screen's
    // parameters, so the count stays at 3.
    EXPECT_EQ(model.recoveryProgress, 3);
}

TEST_F(LockRecoveryScreens, TheRightKeyUnlocksOnceOrAsksForANewPassword) {
    openMasterKey(false);
    progress(5, 5);
    frames(3);
    EXPECT_EQ(model.stack.size(), 1u);
    // Code 13 is the unlock probe the home fixture registers. It replaces the master-key screen
    // instead of being pushed over it.
    EXPECT_EQ(std::dynamic_pointer_cast<DornaScreen>(model.stack.back())->screenId, 13);

    model.stack.clear();
    openMasterKey(true);
    progress(5, 5);
    frames(3);
    auto keyboard = top<KeyboardScreen>();
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(model.stack.size(), 2u);
    EXPECT_TRUE(keyboard->passwordMode());
}

TEST_F(LockRecoveryScreens, ANewPasswordMustBeTypedTheSameTwice) {
    openMasterKey(true);
    progress(5, 5);
    frames(1);
    auto keyboard = top<KeyboardScreen>();
    ASSERT_TRUE(keyboard);
    const auto ok = [&](const char* typed) {
        // The typed text is set on the model as well as passed to triggerOK, as the keyboard reads
        // both. The keyboard's deferred events run before the model's turn.
        model.keyboardInput = model.keyboardShown = typed;
        keyboard->triggerOK(typed);
        keyboard->runDeferred();
        run(0);
    };
    ok("1234");
    EXPECT_TRUE(keyboard->getPassConfirmMode());
    EXPECT_EQ(model.keyboardInput, "");
    EXPECT_EQ(model.actionCount(KQ_ACTION_UNLOCK_REQUEST), 0);

    ok("1235");  // differs from the first entry
    EXPECT_EQ(model.wrongPasswordCount, 1u);
    EXPECT_TRUE(top<WrongPasswordScreen>());
    EXPECT_EQ(top<WrongPasswordScreen>()->icon, image_icon_wrong_password);
    EXPECT_FALSE(keyboard->getPassConfirmMode());  // the entry starts over
    model.popScreen();
    run(0);

    ok("9876");
    ok("9876");
    // Two equal entries send one unlock request, and the earlier mismatch stays counted.
    EXPECT_EQ(model.actionCount(KQ_ACTION_UNLOCK_REQUEST), 1);
    EXPECT_EQ(model.wrongPasswordCount, 1u);
}

TEST_F(LockRecoveryScreens, ThreeMismatchesGoHome) {
    model.registerScreenWith<hometest::Probe, DornaManager&, unsigned char>("main", model, 14);
    NewPasswordEntry entry;
    // After a mismatch the entry starts over, so the next text is taken as a new first one. After
    // a confirmation the same happens, even for an empty text.
    EXPECT_EQ(entry.enter("a"), NewPasswordEntry::FIRST_TAKEN);
    EXPECT_EQ(entry.enter("b"), NewPasswordEntry::MISMATCH);
    EXPECT_EQ(entry.enter("b"), NewPasswordEntry::FIRST_TAKEN);
    EXPECT_EQ(entry.enter("b"), NewPasswordEntry::CONFIRMED);
    EXPECT_EQ(entry.enter(""), NewPasswordEntry::FIRST_TAKEN);
    EXPECT_EQ(entry.enter("x"), NewPasswordEntry::MISMATCH);

    openMasterKey(true);
    progress(5, 5);
    frames(1);
    auto keyboard = top<KeyboardScreen>();
    ASSERT_TRUE(keyboard);
    // Each round is a first entry and a differing confirmation. The third mismatch leads to the
    // "main" probe, code 14, registered above.
    for (int round = 0; round < 3; ++round) {
        keyboard->triggerOK("first");
        keyboard->runDeferred();
        keyboard->triggerOK("second");
        keyboard->runDeferred();
        run(0);
    }
    EXPECT_EQ(model.wrongPasswordCount, 3u);
    ASSERT_FALSE(model.stack.empty());
    EXPECT_EQ(std::dynamic_pointer_cast<DornaScreen>(model.stack.back())->screenId, 14);
}

TEST_F(LockRecoveryScreens, StateTextAndStopRequest) {
    auto screen = openMasterKey(false);
    model.sdCardPresent = true;
    // Reading the state text also clears sdCardPresent. The same text is written back unchanged.
    EXPECT_TRUE(screen->deserialize("7 0"));
    EXPECT_EQ(screen->recoveryState, 7);
    EXPECT_FALSE(model.sdCardPresent);
    EXPECT_EQ(screen->serialize(), "7 0");
    EXPECT_FALSE(screen->deserialize("x"));
    model.stopRequest = 1;
    screen->draw();
    // A stop request seen while drawing is cleared, and so is the recovery state.
    EXPECT_EQ(model.stopRequest, 0);
    EXPECT_EQ(screen->recoveryState, 0);
}

TEST_F(LockRecoveryScreens, WrongPasswordKindsAndThePressThatGoesBack) {
    model.screenCodeHistory = {14, 8};
    auto mismatch = ecpp::makeShared<WrongPasswordScreen>(model, 0);
    EXPECT_EQ(mismatch->icon, image_icon_wrong_password);
    EXPECT_STREQ(mismatch->message, "The provided password and its confirmation do not match.");
    // Kind 0, a mismatched confirmation, leaves the screen-code history as it was. Kind 2, below,
    // appends 36 to it.
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 8}));

    model.screenCodeHistory.clear();
    auto wrongKey = ecpp::makeShared<WrongPasswordScreen>(model, 2);
    EXPECT_EQ(wrongKey->icon, image_icon_wrong_masterkey);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{36}));

    // Pressed: the entry restarts and the notice goes.
    auto base = ecpp::makeShared<hometest::Probe>(model, 36);
    model.switchScreen(base);
    model.pushScreen(wrongKey);
    run(0);
    int restarts = 0;
    wrongKey->onRestartPasswordEntry([&] { ++restarts; });
    // The notice's first item is the tile a press goes through. Its callback and its pop both run
    // only after the turn.
    auto tile = std::dynamic_pointer_cast<CustomTile>(*wrongKey->items.begin());
    ASSERT_TRUE(tile);
    tile->triggerPressed();
    run(0);
    wrongKey->runAllDeferred();  // gone from the stack, its own events are still delivered
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(model.stack.back(), base);
}

TEST_F(LockRecoveryScreens, StillLockedLeadsToTheMasterKey) {
    auto warning = ecpp::makeShared<UnitStillLockedWarningScreen>(model);
    EXPECT_EQ(warning->screenId, 74);
    model.switchScreen(warning);
    run(0);
    auto tile = std::dynamic_pointer_cast<CustomTile>(*warning->items.begin());
    ASSERT_TRUE(tile);
    // The tile is 30 pixels wide. A press opens the master-key screen with no new password to ask
    // for.
    EXPECT_EQ(tile->getTileRect().w, 30);
    tile->triggerPressed();
    run(0);
    auto master = top<MasterKeyScreen>();
    ASSERT_TRUE(master);
    EXPECT_FALSE(master->askNewPassword);
}

TEST(LockSecrets, ComparedByLengthAndEveryByte) {
    const struct {
        const char* typed;
        const char* secret;
        bool equal;
    } cases[] = {
        {"", "", true},         {"4711", "4711", true}, {"4712", "4711", false}, {"471", "4711", false},
        {"47110", "4711", false}, {"", "4711", false},  {"4711", "", false},     {"A", "a", false},
    };
    for (const auto& c : cases) {
        // Texts are equal only when their lengths match and every byte matches, so case matters
        // and a prefix is never equal.
        EXPECT_EQ(lock_textsEqual(c.typed, c.secret), c.equal) << c.typed << " / " << c.secret;
    }
    // An embedded zero byte is compared like any other.
    EXPECT_FALSE(lock_textsEqual(std::string("47\0" "1", 4), std::string("47\0" "2", 4)));
    // The length 4 given with each literal keeps the bytes after the zero. Without it, both
    // strings would end at "47".
    EXPECT_TRUE(lock_textsEqual(std::string("47\0" "1", 4), std::string("47\0" "1", 4)));
}

TEST(LockSecrets, SettingsFromTheEnvironmentEmptyByDefault) {
    unsetenv(LOCK_PASSWORD_VARIABLE);
    unsetenv(LOCK_MASTER_KEY_VARIABLE);
    // With the variables unset, both settings read as empty. They are unset again at the end so no
    // later test sees them.
    EXPECT_EQ(lock_clinicianPassword(), "");
    EXPECT_EQ(lock_masterKey(), "");
    setenv(LOCK_PASSWORD_VARIABLE, "clinic", 1);
    setenv(LOCK_MASTER_KEY_VARIABLE, "K3Y", 1);
    EXPECT_EQ(lock_clinicianPassword(), "clinic");
    EXPECT_EQ(lock_masterKey(), "K3Y");
    unsetenv(LOCK_PASSWORD_VARIABLE);
    unsetenv(LOCK_MASTER_KEY_VARIABLE);
}

TEST(LockSecrets, ThreeOrMoreWrongEntriesUseUpTheTries) {
    EXPECT_FALSE(lock_entriesExhausted(0));
    EXPECT_FALSE(lock_entriesExhausted(2));
    // Three wrong entries is the first count that uses up the tries. Any count above three does
    // too.
    EXPECT_TRUE(lock_entriesExhausted(3));
    EXPECT_TRUE(lock_entriesExhausted(7));
}

}  // namespace
