// The clinician lock and unlock screens: the groups that lose their lock flags when the lock
// screen is built, "OK" by the lock set's total within a tick, each group's count on its tile,
// the clock tile, the lock itself; the unlock hold on the test's clock, its state text, the
// unlock and "Done".

#include "screens/system/lock_screen.h"
#include "screens/system/unlock_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "lock_set_fixture.h"
#include "ecpp/item.h"
#include "gfx/fonts.h"
#include "protocol/device_state.h"
#include "widgets/tile_colours.h"

namespace {

class LockScreens : public LockSetScreenTest {
protected:
    void SetUp() override {
        LockSetScreenTest::SetUp();
        standIn(SCREEN_MAIN);
        standIn(SCREEN_DATE);
        model.switchScreen(SCREEN_MAIN.name);
    }

    // The device's programme-set byte with the sets `shown`: the home screen's panel reads the
    // sets from the device again as it is built.
    void sets(std::initializer_list<int> shown) {
        uint8_t byte = 0;
        for (int k : shown) {
            byte = uint8_t(byte | 1u << k);
        }
        devicePresets(byte);
        model.refreshPset();
    }
    // Every lock flag `value`, those of `indexes` the other way.
    void locks(bool value, std::initializer_list<int> indexes = {}) {
        std::fill(std::begin(model.lockPrograms), std::end(model.lockPrograms), value);
        for (int i : indexes) {
            model.lockPrograms[i] = !value;
        }
    }
    std::shared_ptr<LockScreen> lockScreen() {
        return std::dynamic_pointer_cast<LockScreen>(model.pushScreen(SCREEN_LOCK.name));
    }
    std::shared_ptr<UnlockScreen> unlockScreen() {
        return std::dynamic_pointer_cast<UnlockScreen>(model.pushScreen(SCREEN_UNLOCK.name));
    }
    static bool okEnabled(const Tile& ok) {
        return (ok.flags & ecpp::ItemFlags::ignoreTouch) == 0 && ok.getTileDepressedColor() == 0xCA72;
    }
};

TEST_F(LockScreens, GroupsNotOnTheHomeScreenLoseTheirLockFlags) {
    struct Case {
        const char* what;
        std::initializer_list<int> shown;
        int keptFrom[3][2];  // ranges of indexes that keep their flags; everything else is cleared
        int groupTiles;
        bool presetPanel;  // a set of the home screen's first three is shown
    };
    const Case cases[] = {
        // Mode 7 shares mode 1's programmes, so home custom goes with FES.
        {"no group shown", {}, {{79, 128}, {0, 0}, {0, 0}}, 0, false},
        {"pelvic floor and TENS", {0, 3}, {{0, 19}, {49, 59}, {79, 128}}, 1, true},
        {"every group", {0, 1, 2, 3, 4, 5, 6}, {{0, 128}, {0, 0}, {0, 0}}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sets(c.shown);
        locks(true);
        const size_t itemsBefore = 6;  // header, message, EMG tile, counts, OK, clock
        auto screen = lockScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->items.size(), itemsBefore + size_t(c.groupTiles) + (c.presetPanel ? 1u : 0u));
        for (int i = 0; i < MODEL_LOCK_FLAG_COUNT; ++i) {
            bool kept = false;
            for (const auto& range : c.keptFrom) {
                kept = kept || (i >= range[0] && i < range[1]);
            }
            EXPECT_EQ(model.lockPrograms[i], kept) << i;
        }
        model.popScreen();
    }
}

TEST_F(LockScreens, TheLockSetTotalCountsTheShownGroupsOnce) {
    struct Case {
        const char* what;
        std::initializer_list<int> shown;
        std::initializer_list<int> locked;
        int total;
    };
    const Case cases[] = {
        {"preset groups not shown", {}, {0, 19, 40}, 0},
        {"preset groups shown", {0, 1, 2}, {0, 19, 40}, 3},
        {"home custom, shared with FES", {5}, {70}, 1},
        {"custom groups and EMG items", {}, {49, 59, 86, 97}, 4},
        {"hand switch and unused indexes", {}, {79, 84, 98, 127}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sets({0, 1, 2, 3, 4, 5});
        locks(false);
        auto screen = lockScreen();
        ASSERT_NE(screen, nullptr);
        sets(c.shown);
        locks(false, c.locked);
        EXPECT_EQ(screen->lockSetTotal(), c.total);
        model.popScreen();
    }
}

TEST_F(LockScreens, OkTakesNoPressWhileTheLockSetIsEmpty) {
    sets({0});
    locks(false);
    auto screen = lockScreen();
    ASSERT_NE(screen, nullptr);
    auto ok = screen->okTile.lock();
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(okEnabled(*ok));
    EXPECT_EQ(ok->getTileDepressedColor(), config_colors_TYPE07[1]);

    model.lockPrograms[86] = true;  // work/rest
    runFor(90);
    EXPECT_FALSE(okEnabled(*ok));
    runFor(10);
    EXPECT_TRUE(okEnabled(*ok));

    model.lockPrograms[86] = false;
    model.lockPrograms[19] = true;  // sports, not on the home screen: not counted
    runFor(100);
    EXPECT_FALSE(okEnabled(*ok));

    // Built with a flag set: enabled from the start.
    locks(false, {5});
    auto again = lockScreen();
    EXPECT_TRUE(okEnabled(*again->okTile.lock()));
}

TEST_F(LockScreens, EachGroupsCountStandsOnItsOwnTile) {
    sets({3, 4, 5});
    // TENS (mode 5, from 49): 3 of 10; NMES (mode 6, from 59): all 10; FES (mode 7, from 69): 7.
    locks(false, {49, 50, 51, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75});
    auto screen = lockScreen();
    ASSERT_NE(screen, nullptr);
    clear();
    screen->draw();
    const auto before = snapshot();
    // Then 1, 5 and 2: only the counts change.
    locks(false, {49, 59, 60, 61, 62, 63, 69, 70});
    clear();
    screen->draw();
    struct Count {
        const char* group;
        rect tile;
        int x, y;  // where the count of programmes in the lock set starts
        const char* counts[2];
        int ofX;  // where "/" and the group's size start
    };
    const Count counts[] = {
        {"TENS", {1024, 192, 256, 256}, 1072, 380, {"3", "1"}, 1136},
        {"NMES", {768, 448, 256, 256}, 820, 632, {"10", "5"}, 888},
        {"FES", {1024, 448, 256, 256}, 1072, 632, {"7", "2"}, 1136},
    };
    for (const Count& c : counts) {
        SCOPED_TRACE(c.group);
        const rect changed = boxWhere(c.tile.x, c.tile.y, c.tile.w, c.tile.h, [&](int x, int y) {
            return pixel(x, y) != before[size_t(y * width + x)];
        });
        const rect was = textBox(font_segoe_12, c.x, c.y, c.counts[0]);
        const rect now = textBox(font_segoe_12, c.x, c.y, c.counts[1]);
        ASSERT_GT(changed.w, 0);
        EXPECT_GE(changed.x, std::min(was.x, now.x));
        EXPECT_GE(changed.y, std::min(was.y, now.y));
        EXPECT_LE(changed.x + changed.w, std::max(was.x + was.w, now.x + now.w));
        EXPECT_LE(changed.y + changed.h, std::max(was.y + was.h, now.y + now.h));
        // "/10" in grey: its solid pixels inside its glyphs, reaching across most of them.
        const rect of = textBox(font_segoe_12, c.ofX, c.y, "/10");
        const rect grey = boxWhere(c.tile.x, c.tile.y, c.tile.w, c.tile.h, [&](int x, int y) { return pixel(x, y) == 0x8410; });
        EXPECT_GE(grey.x, of.x);
        EXPECT_LE(grey.x + grey.w, of.x + of.w);
        EXPECT_GE(grey.y, of.y);
        EXPECT_LE(grey.y + grey.h, of.y + of.h);
        EXPECT_GT(grey.w, of.w * 3 / 4);
    }
}

TEST_F(LockScreens, TheClockTileShowsTheDeviceClockFromTheFirstTick) {
    auto screen = lockScreen();
    ASSERT_NE(screen, nullptr);
    auto setTime = screen->setTimeTile.lock();
    EXPECT_EQ(setTime->getText(), "Set Time");

    model.clock.active = false;  // a clock that does not run keeps what it shows
    model.clock.hour = 9;
    model.clock.minute = 5;
    model.clock.day = 3;
    model.clock.month = 10;
    model.clock.year = 2023;
    runFor(100);
    EXPECT_EQ(setTime->getText(), "09:05, 03/11/2023");

    model.clock.active = true;
    model.clock.timeSource = [](time_t* out) {
        const time_t t = 1719965100;  // 3 July 2024, 00:05 UTC
        if (out != nullptr) {
            *out = t;
        }
        return t;
    };
    runFor(100);
    EXPECT_EQ(setTime->getText(), "00:05, 03/07/2024");
}

TEST_F(LockScreens, OkLocksAndGoesHome) {
    sets({0});
    locks(false, {3});
    auto screen = lockScreen();
    ASSERT_NE(screen, nullptr);
    model.calls.clear();
    screen->lock();
    EXPECT_EQ(kqdev.deviceLocked, 1);
    EXPECT_EQ(model.lockActive, 1);
    ASSERT_EQ(model.lockChoices.size(), 1u);
    EXPECT_TRUE(model.lockChoices[0][3]);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setLockPrograms", "sendActionPacket 13 0", "eraseGameData 0"}));
    EXPECT_EQ(model.currentScreenId(), SCREEN_MAIN.code);
}

TEST_F(LockScreens, UnlockArmsAfterAFullHoldAndUnlocksOnTheRelease) {
    locks(false);
    devicePresets(0x07);
    model.lockActive = 1;
    auto screen = unlockScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->countdownText(), "3.0 s");
    EXPECT_TRUE(screen->doneTile->isHidden());

    // Let go after 2.3 s: the count starts again and nothing is unlocked.
    screen->unlockButton->triggerStartedPressing();
    screen->runAllDeferred();
    runFor(800);
    EXPECT_EQ(screen->countdownText(), "2.0 s");
    runFor(1500);
    EXPECT_EQ(screen->countdownText(), "0.2 s");
    screen->unlockButton->triggerStoppedPressing();
    screen->runAllDeferred();
    EXPECT_EQ(screen->countdownText(), "3.0 s");
    runFor(500);
    EXPECT_EQ(screen->countdownTenths, 30);
    EXPECT_FALSE(screen->armed);
    EXPECT_TRUE(model.lockChoices.empty());

    // Held 2.4 s: "Done" instead of the countdown; the flags change only on the release.
    screen->startHold();
    runFor(2390);
    EXPECT_FALSE(screen->armed);
    EXPECT_EQ(screen->countdownText(), "0.1 s");
    runFor(10);
    EXPECT_TRUE(screen->armed);
    EXPECT_TRUE(screen->countdown->isHidden());
    EXPECT_FALSE(screen->doneTile->isHidden());
    EXPECT_FALSE(model.lockPrograms[0]);
    screen->stopHold();
    EXPECT_TRUE(screen->unlockButton->isHidden());
    EXPECT_TRUE(std::all_of(std::begin(model.lockPrograms), std::end(model.lockPrograms), [](bool f) { return f; }));
    EXPECT_EQ(model.lockChoices.size(), 1u);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setLockPrograms", "setPset 7", "sendActionPacket 14 0",
                                                     "eraseGameData 0"}));
    EXPECT_EQ(model.lockActive, 1);  // still locked until "Done"
    EXPECT_EQ(screen->serialize(), "1 1 0 30");
}

TEST_F(LockScreens, DoneTakesTheLockOffAndBackGoesHome) {
    kqdev.deviceLocked = 1;
    model.lockActive = 1;
    locks(false);
    auto screen = unlockScreen();
    ASSERT_NE(screen, nullptr);
    screen->doneTile->triggerPressed();
    screen->runAllDeferred();
    EXPECT_EQ(model.lockActive, 0);
    EXPECT_EQ(kqdev.deviceLocked, 0);
    EXPECT_TRUE(std::all_of(std::begin(model.lockPrograms), std::end(model.lockPrograms), [](bool f) { return f; }));
    EXPECT_EQ(model.currentScreenId(), SCREEN_MAIN.code);

    screen = unlockScreen();
    screen->header->triggerTouchReleased(10, 10);
    EXPECT_EQ(model.currentScreenId(), SCREEN_MAIN.code);
    EXPECT_EQ(model.stack.size(), 1u);
}

TEST_F(LockScreens, UnlockStateTextSetsWhatIsShown) {
    auto screen = unlockScreen();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* text;
        bool accepted;
        const char* after;  // serialize afterwards
        const char* shows;
    };
    const Case cases[] = {
        {"1 1 0 30", true, "1 1 0 30", "3.0 s"},
        {"0 0 1 17", true, "0 0 1 17", "1.7 s"},
        {"0 0 1 250", true, "0 0 1 30", "3.0 s"},  // kept within the hold
        {"0 0 1 -5", true, "0 0 1 0", "0.0 s"},
        {"1 0 0", false, "0 0 1 0", "0.0 s"},  // not all four: unchanged
        {"none", false, "0 0 1 0", "0.0 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(screen->deserialize(c.text), c.accepted);
        EXPECT_EQ(screen->serialize(), c.after);
        EXPECT_EQ(screen->countdownText(), c.shows);
    }
    EXPECT_FALSE(screen->armed);  // the device's progress is shown, not held here
}

}  // namespace
