// The About screen: its version lines (the control board's three digits, or its time stamp),
// the games version read from the state text within its nine bytes, the lock's effect on the
// tiles, the programme-set entry following flag 7, the entries and where they lead, the
// password check through the keyboard, the hidden counters and the drawing's places.

#include "screens/system/about_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "gfx/builtin_images.h"
#include "i18n/i18n.h"
#include "model/lock_secrets.h"
#include "protocol/device_state.h"
#include "recorded_screen_fixture.h"
#include "screens/system/about_lines.h"
#include "screens/system/confirmation_screen.h"
#include "screens/system/keyboard_screen.h"
#include "screens/system/service_screen.h"
#include "tests/rgb565_colours.h"

namespace {


// Fixed answers for the Bluetooth id and the device name; the test expects the id "3f2a"
// upper-cased in the device ID line as "3F2A" and the name drawn near the top of the screen.
class AboutModel : public SystemCallRecorder {
public:
    const char* getBtId() override { return "3f2a"; }
    const char* getDeviceName() override { return "VynPlus 3F2A"; }
};

class AboutScreenTest : public RecordedScreenTest<AboutModel> {
protected:
    void SetUp() override {
        RecordedScreenTest<AboutModel>::SetUp();
        // Each line of the translation data is a key followed by its text. The two DatabaseVersion
        // keys supply the "142" and "9" that the database line joins as "142.9".
        i18n_loadTranslationData(
            "About About\nDisplayBoard Display board:\nControlBoard Control board:\nDatabaseVersionText Database "
            "version:\nDatabaseVersion_base 142\nDatabaseVersion_progdata 9\nGamesVersionText Games version:\nDeviceId "
            "Device ID\nLock Lock\nUnlock Unlock\nFactoryDefaults Factory Defaults\nDeviceName Device Name\n");
        // The screens the entries lead to that are not built here.
        for (const char* name : {"presetscreen", "lockscreen", "unlockscreen", "unitstilllockedwarningscreen"}) {
            // Each name that an entry pushes is given a plain screen, so the tests can read the
            // name back through top() after a press.
            model.registerScreenWith<DornaScreen, DornaManager&, unsigned char>(name, model, 99);
        }
        // The top bit of the programme-set byte is clear, so the programme-set tile starts hidden
        // unless a test sets that bit.
        kqdev.pset = 0x7F;
    }

    // Every recorded call made while the screen is built and switched in is cleared, so each test
    // sees only the calls that its own steps make.
    std::shared_ptr<AboutScreen> show() {
        auto screen = std::dynamic_pointer_cast<AboutScreen>(model.switchScreen("aboutscreen"));
        EXPECT_NE(screen, nullptr);
        model.calls.clear();
        return screen;
    }


    // Returns an empty string when no screen is current, so comparisons with a name fail cleanly
    // instead of dereferencing null.
    std::string top() const { return model.currentScreen() ? model.currentScreen()->name : ""; }

};

TEST_F(AboutScreenTest, VersionLines) {
    kqdev.version_major = 2;
    kqdev.version_minor = 7;
    kqdev.version_patch = 13;
    // The display board's version digits and the hardware byte (0x1F, written as "1F") come from
    // the state record and the argument.
    EXPECT_EQ(about_displayBoardLine(model, 0x1F), "Display board: WQ 2.7.13 (HW:PC/PC/1F)");
    // A nonzero control board version is split into its hundreds, tens and units digits: 45
    // becomes 0.4-5, and 255 becomes 2.5-5.
    EXPECT_EQ(about_controlBoardLine(45, 0), "Control board: 0.4-5");
    EXPECT_EQ(about_controlBoardLine(123, 0), "Control board: 1.2-3");
    EXPECT_EQ(about_controlBoardLine(255, 0), "Control board: 2.5-5");
    EXPECT_EQ(about_databaseLine(), "Database version: 142.9");
    EXPECT_EQ(about_gamesLine("2.1"), "Games version: 2.1");
    EXPECT_EQ(about_deviceIdLine(model), "Device ID: 3F2A (C:n/a)");

    // Without a version, the control board's time stamp in the local time zone.
    const char* zone = std::getenv("TZ");
    // TZ is saved together with whether it was set, so the end of the test can restore an unset
    // variable as unset rather than as empty.
    const std::string saved = zone ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(about_controlBoardLine(0, 1700000000), "Control board: 2023-11-14 22:13:20");
    ::setenv("TZ", "CET-1", 1);
    ::tzset();
    // In POSIX form, "CET-1" is one hour east of UTC, so time stamp 0 reads 01:00:00 on the first
    // day of the epoch.
    EXPECT_EQ(about_controlBoardLine(0, 0), "Control board: 1970-01-01 01:00:00");
    // Restores the caller's time zone so that later tests format local times as before.
    zone ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
}

TEST_F(AboutScreenTest, StateTextCarriesTheGamesVersion) {
    auto screen = show();
    EXPECT_EQ(screen->serialize(), "n/a 0");
    struct Case {
        const char* text;
        const char* games;
        bool flag;
    };
    // The cases run in order on one screen. The "5.5" case and the empty case rely on the values
    // left by the case before them.
    const Case cases[] = {
        {"2.1 1", "2.1", true},
        {"3.0 0", "3.0", false},
        {"  4.2   7", "4.2", true},
        {"5.5", "5.5", true},                        // no number: the flag stays
        {"", "5.5", true},                           // no word: nothing changes
        {"123456789 0", "123456789", false},         // nine bytes fit
        {"1234567890abcdef 1", "123456789", true},   // longer words are cut, the number still read
        {"12345678\xc3\xa9 0", "12345678", false},   // never half a character
    };
    // The expectations require deserialize to accept every case, including empty text and
    // over-long words.
    for (const Case& c : cases) {
        EXPECT_TRUE(screen->deserialize(c.text));
        EXPECT_EQ(screen->gamesVersion, c.games) << c.text;
        EXPECT_EQ(screen->stateFlag, c.flag) << c.text;
    }
    // After reading "2.1", the first field that serialize writes is still "n/a"; only the flag
    // follows the text that was read.
    screen->deserialize("2.1 1");
    EXPECT_EQ(screen->serialize(), "n/a 1");
}

TEST_F(AboutScreenTest, LockOnGreysTheResetAndKeepsTheProgrammeSetsHidden) {
    model.deviceLocked = 1;
    kqdev.pset = 0xFF;
    auto screen = show();
    // The tiles are held weakly, so each one is locked into a shared pointer and checked for being
    // alive before use.
    auto lock = screen->lockTile.lock();
    auto factory = screen->factoryTile.lock();
    ASSERT_TRUE(lock && factory);
    EXPECT_EQ(lock->getText(), "Unlock");
    EXPECT_EQ(lock->icon, image_icon_unlock_alt);
    EXPECT_TRUE(factory->flags & ecpp::ItemFlags::ignoreTouch);
    EXPECT_EQ(factory->colours[0], 0x8C71);
    EXPECT_EQ(factory->colours[1], 0x6B6D);
    // After one 100 ms tick, psetFlags[7] follows the 0xFF byte, yet the programme-set tile stays
    // hidden because the unit is locked.
    after(100);
    EXPECT_TRUE(model.psetFlags[7]);
    EXPECT_TRUE(screen->presetTile->isHidden());
    // Two releases followed by runAllDeferred match the sequence that pushes a screen in the entry
    // test, so the screen staying on top shows that the press was ignored.
    press(*screen, 960, 800);  // the factory tile ignores the press
    release(*screen);
    release(*screen);
    screen->runAllDeferred();
    EXPECT_EQ(top(), "aboutscreen");
}

TEST_F(AboutScreenTest, ProgrammeSetEntryFollowsFlagSevenWhileUnlocked) {
    auto screen = show();
    auto lock = screen->lockTile.lock();
    EXPECT_EQ(lock->getText(), "Lock");
    EXPECT_EQ(lock->icon, image_icon_lock);
    EXPECT_FALSE(screen->factoryTile.lock()->flags & ecpp::ItemFlags::ignoreTouch);
    EXPECT_TRUE(screen->presetTile->isHidden());
    kqdev.pset = 0x80;
    // The tile changes only when the 100 ms poll runs: at 99 ms it is still hidden, and at 100 ms
    // the set bit shows it.
    after(99);
    EXPECT_TRUE(screen->presetTile->isHidden());
    after(1);
    EXPECT_FALSE(screen->presetTile->isHidden());
    kqdev.pset = 0x7F;
    after(100);
    EXPECT_TRUE(screen->presetTile->isHidden());
}

// The history starts at {14}. Each entry push appends 8, and popScreen leaves that code in place,
// which gives {14, 8, 8} after both entries.
TEST_F(AboutScreenTest, EntriesPushTheirScreensOverThisOne) {
    model.screenCodeHistory = {14};
    kqdev.pset = 0x80;
    auto screen = show();
    after(100);
    // The programme sets at the bottom left, the factory reset at the bottom right.
    for (auto [x, y, name] : {std::tuple{320, 800, "presetscreen"}, std::tuple{960, 800, "confirmationscreen"}}) {
        press(*screen, x, y);
        release(*screen);
        release(*screen);
        screen->runAllDeferred();
        EXPECT_EQ(top(), name);
        EXPECT_EQ(model.stack.size(), 2u);
        EXPECT_EQ(model.screenCodeHistory.back(), 8);
        // Returns to the About screen so the second entry is pressed on the same screen with a
        // stack of one.
        model.popScreen();
    }
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 8, 8}));
}

// The About screen is pushed over another screen so that back has something to return to. Back
// removes only the last code, 8, and keeps 14.
TEST_F(AboutScreenTest, BackDropsOneCodeAndReturns) {
    model.switchScreen("unlockscreen");
    auto screen = std::dynamic_pointer_cast<AboutScreen>(model.pushScreen("aboutscreen"));
    ASSERT_NE(screen, nullptr);
    model.screenCodeHistory = {14, 8};
    press(*screen, 60, 60);  // the back arrow of the header
    release(*screen);
    screen->runAllDeferred();
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));
    EXPECT_EQ(top(), "unlockscreen");
}

TEST_F(AboutScreenTest, LockEntryWhileUnlockedClearsTheWrongPasswordCount) {
    model.wrongPasswordCount = 2;
    auto screen = show();
    // The lock entry is taken while unlocked, so it clears the wrong-password count before pushing
    // the lock screen.
    press(*screen, 1120, 540);  // the lock tile, 960..1279 x 416..671
    release(*screen);
    release(*screen);
    screen->runAllDeferred();
    EXPECT_EQ(top(), "lockscreen");
    EXPECT_EQ(model.wrongPasswordCount, 0u);
    EXPECT_EQ(model.screenCodeHistory.back(), 8);
}

TEST_F(AboutScreenTest, LockEntryWhileLockedWithoutAPasswordUnlocks) {
    model.deviceLocked = 1;
    model.wrongPasswordCount = 2;
    auto screen = show();
    // With no stored password, a locked unit unlocks straight away and the wrong-password count is
    // left at 2.
    screen->lockEntry();
    EXPECT_EQ(top(), "unlockscreen");
    EXPECT_EQ(model.wrongPasswordCount, 2u);
}

TEST_F(AboutScreenTest, PasswordThroughTheKeyboard) {
    model.deviceLocked = 1;
    auto screen = show();
    screen->storedPassword = "1234";
    model.keyboardInput = "old";
    model.keyboardShift = true;
    // Stale keyboard input and the shift state are set first to show that opening the password
    // keyboard clears both.
    screen->lockEntry();
    auto keyboard = model.currentScreen<KeyboardScreen>();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->passwordMode());
    EXPECT_EQ(model.keyboardInput, "");
    EXPECT_FALSE(model.keyboardShift);

    // The shown text and the box colour are set to values other than the ones expected afterwards,
    // so the checks can see that a wrong entry resets them.
    auto enter = [&](const char* text) {
        model.keyboardInput = text;
        model.keyboardShown = "****";
        model.keyboardBoxColour = 0x6B4D;
        keyboard->ok();
        keyboard->runAllDeferred();
    };
    // The first two wrong entries each raise the count by one, empty the input, turn the box red
    // (0xF800) and keep the keyboard on top.
    for (uint32_t wrong = 1; wrong <= 2; ++wrong) {
        enter("12345");
        EXPECT_EQ(model.wrongPasswordCount, wrong);
        EXPECT_EQ(model.keyboardInput, "");
        EXPECT_EQ(model.keyboardShown, "");
        EXPECT_EQ(model.keyboardBoxColour, 0xF800);
        EXPECT_EQ(model.currentScreen(), keyboard);
    }
    // The third wrong entry leads to the still-locked warning instead of another red box.
    enter("123");
    EXPECT_EQ(top(), "unitstilllockedwarningscreen");

    // With the count cleared, a new keyboard accepts the stored password, unlocks, and leaves the
    // count at 0.
    model.wrongPasswordCount = 0;
    screen->lockEntry();
    keyboard = model.currentScreen<KeyboardScreen>();
    ASSERT_NE(keyboard, nullptr);
    enter("1234");
    EXPECT_EQ(top(), "unlockscreen");
    EXPECT_EQ(model.wrongPasswordCount, 0u);
}

TEST_F(AboutScreenTest, PasswordFromTheSettingAndACountPastTheLimit) {
    setenv(LOCK_PASSWORD_VARIABLE, "clinic", 1);
    model.deviceLocked = 1;
    auto screen = show();
    // The variable is removed right after show(), so the password must already have been read
    // while the screen was being shown.
    unsetenv(LOCK_PASSWORD_VARIABLE);
    EXPECT_EQ(screen->storedPassword, "clinic");
    // Another screen counted wrong entries too: one more still locks the unit.
    model.wrongPasswordCount = 5;
    // With the count at 5, already past three, a single wrong entry goes straight to the warning.
    screen->lockEntry();
    auto keyboard = model.currentScreen<KeyboardScreen>();
    ASSERT_NE(keyboard, nullptr);
    model.keyboardInput = "clinik";
    keyboard->ok();
    keyboard->runAllDeferred();
    EXPECT_EQ(top(), "unitstilllockedwarningscreen");
}

TEST_F(AboutScreenTest, DeviceNameThroughTheKeyboard) {
    auto screen = show();
    screen->deviceNameEntry();
    auto keyboard = model.currentScreen<KeyboardScreen>();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_FALSE(keyboard->passwordMode());
    EXPECT_EQ(model.keyboardTitle, "Device Name");
    model.keyboardInput = "Vyn";
    keyboard->ok();
    keyboard->runAllDeferred();
    // Only the new name reaches the model, and OK then pops the keyboard back to the About screen,
    // pushing code 8.
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setDeviceName Vyn"}));
    EXPECT_EQ(model.currentScreen(), screen);
    EXPECT_EQ(model.screenCodeHistory.back(), 8);
}

TEST_F(AboutScreenTest, HiddenCountersClearedOnComingInAndFiring) {
    auto screen = show();
    model.serviceCounter = 4;
    model.presetToggleCounter = 3;
    // Coming in clears both hidden counters; the clearing runs as deferred work, hence
    // runAllDeferred.
    screen->triggerScreenIn();
    screen->runAllDeferred();
    EXPECT_EQ(model.serviceCounter, 0);
    EXPECT_EQ(model.presetToggleCounter, 0);

    kqdev.pset = 0xFF;
    // When the toggle counter is at its trigger, the next tick clears it, clears psetFlags[7], and
    // records the two setPset calls in that order.
    model.presetToggleCounter = AboutScreen::PRESET_TOGGLE_TRIGGER;
    after(100);
    EXPECT_EQ(model.presetToggleCounter, 0);
    EXPECT_FALSE(model.psetFlags[7]);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setPset 255", "setPset flags"}));

    // One below the trigger, nothing opens. At the trigger, the service screen is pushed and the
    // counter is reset.
    model.serviceCounter = AboutScreen::SERVICE_TRIGGER - 1;
    after(100);
    EXPECT_EQ(top(), "aboutscreen");
    model.serviceCounter = AboutScreen::SERVICE_TRIGGER;
    after(100);
    EXPECT_NE(model.currentScreen<ServiceScreen>(), nullptr);
    EXPECT_EQ(model.serviceCounter, 0);
}

TEST_F(AboutScreenTest, NameAndVersionLinesInWhite) {
    kqdev.controlBoardVersion = 45;
    auto screen = show();
    clear();
    screen->draw();
    EXPECT_GT(count(32, 160, 400, 60, kWhite), 50);  // the device name
    for (int k = 0; k < 5; ++k) {
        // The five version lines sit 80 pixels apart, starting at y 280, and each one's ink must
        // start between x 32 and x 36.
        const int y = 280 + 80 * k;
        EXPECT_GT(count(32, y, 600, 50, kWhite), 50) << k;
        const rect ink = inkBox(0, y, 960, 50, kBg);
        EXPECT_GE(ink.x, 32) << k;
        EXPECT_LE(ink.x, 36) << k;
    }
    // Nothing between the name and the lines, nor left of them.
    EXPECT_EQ(countNot(0, 256, 940, 22, kBg), 0);
    EXPECT_EQ(countNot(0, 160, 30, 500, kBg), 0);
}

}  // namespace
