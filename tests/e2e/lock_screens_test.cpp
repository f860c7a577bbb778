// The clinician lock and unlock screens in the real window, shown by the simulator from the
// shared screen script: the lock screen with no group on the home screen and an empty lock set
// (the EMG tile alone, "OK" greyed, the counts on the EMG tile); the unlock screen as the
// device's state texts set it, first a hold under way, then a completed hold.

#include <gtest/gtest.h>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;


TEST(LockScreenInWindow, NoGroupShownAndNothingToLock) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "12"});
    // "OK" in the grey of a tile that takes no press, the clock tile in its own colours.
    const auto shot = run.waitForScreen(
        [](const Screenshot& s) {
            return s.count565(800, 720, 440, 200, 0x6B6D) > 40000 && s.count565(40, 720, 680, 200, 0xDB79) > 40000;
        },
        20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_GT(shot->count565(784, 208, 224, 224, 0x8A57), 5000);  // the EMG tile
    // No TENS, NMES or FES tile, and no preset groups' panel.
    EXPECT_EQ(shot->count565(1040, 208, 224, 480, BACKGROUND), 224 * 480);
    EXPECT_EQ(shot->count565(16, 260, 736, 420, BACKGROUND), 736 * 420);
    // The counts on the EMG tile: none of twelve, white then grey.
    EXPECT_GT(shot->count565(820, 380, 60, 70, 0xFFFF), 20);
    EXPECT_GT(shot->count565(888, 380, 100, 70, 0x8410), 20);
    EXPECT_GT(shot->count565(120, 132, 1120, 120, 0xFFE0), 200);  // the message, yellow
}

TEST(UnlockScreenInWindow, TheDevicesHoldAsItsStateTextsShowIt) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "13"}, true);
    // A hold under way: the "Delete" button and the countdown; "Done" hidden.
    const auto holding = run.waitForScreen(
        [](const Screenshot& s) {
            return s.count565(60, 700, 560, 200, 0xCA0A) > 40000 && s.count565(800, 720, 400, 200, 0xFFFF) > 300;
        },
        20s);
    ASSERT_TRUE(holding.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_EQ(holding->count565(660, 680, 580, 230, 0xCA72), 0);  // no "Done"

    // The hold completed and let go: only "Done" below the message.
    ASSERT_TRUE(run.device().send("frame CA 31 20 31 20 30 20 33 30 00\n"));
    const auto done = run.waitForScreen(
        [](const Screenshot& s) {
            return s.count565(60, 700, 560, 200, BACKGROUND) == 560 * 200 &&
                   s.count565(670, 700, 560, 200, 0xCA72) > 40000;
        },
        20s);
    ASSERT_TRUE(done.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_GT(done->count565(60, 200, 1160, 480, 0xD69A), 500);  // the message
}

}  // namespace
