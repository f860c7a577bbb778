// The About screen (code 8), the factory reset confirmation (33) and the open battery door (34)
// in the real window of a relay program, shown by the simulator from the shared screen script:
// tiles in their schemes at their places, the version lines, the device's countdown and its
// completion, and the two door pictures in turn.

#include <gtest/gtest.h>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;


TEST(AboutResetBattery, AboutScreenWithItsTilesAndVersionLines) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "8"});
    const auto shot = run.waitForScreen(
        [](const Screenshot& s) {
            // The lock tile (960, 416, 320 x 256) and the factory defaults tile (640, 672,
            // 640 x 256), each drawn 16 pixels inside its place with a 4-pixel outline.
            return s.rgb565At(1000, 470) == 0xCA72 && s.rgb565At(977, 540) == 0xEB76 &&
                   s.rgb565At(680, 720) == 0xCA0A && s.rgb565At(657, 800) == 0xEB0E;
        },
        20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_EQ(shot->rgb565At(300, 800), BACKGROUND);  // no programme-set entry: flag 7 is clear
    EXPECT_GT(shot->count565(32, 160, 600, 90, WHITE), 300);   // the device name
    EXPECT_GT(shot->count565(32, 280, 900, 380, WHITE), 1500);  // five version lines
    EXPECT_EQ(shot->count565(0, 660, 620, 280, WHITE), 0);
}

TEST(AboutResetBattery, ConfirmationFollowsTheDevicesCountdownAndCompletion) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "33"}, true);
    const auto counting = run.waitForScreen(
        [](const Screenshot& s) {
            // The reset tile (32, 672, 608 x 256) and the countdown right of it; no Done tile.
            return s.rgb565At(70, 720) == 0xCA0A && s.rgb565At(49, 800) == 0xEB0E &&
                   s.count565(700, 720, 500, 150, WHITE) > 300 && s.rgb565At(700, 720) == BACKGROUND;
        },
        20s);
    ASSERT_TRUE(counting.has_value()) << run.mirror().process().output() << run.device().output();

    // The device reports the reset made (parameter 3): the Done tile (640, 672, 608 x 256), drawn
    // 12 pixels inside its place with a 4-pixel outline, instead of the reset tile.
    ASSERT_TRUE(run.device().send("screen 33 0 0 0 1 0 0\n"));
    const auto done = run.waitForScreen(
        [](const Screenshot& s) {
            return s.rgb565At(700, 720) == 0xCA72 && s.rgb565At(653, 800) == 0xEB76 &&
                   s.rgb565At(70, 720) == BACKGROUND;
        },
        10s);
    ASSERT_TRUE(done.has_value()) << run.mirror().process().output() << run.device().output();
}

TEST(AboutResetBattery, BatteryDoorPicturesInTurn) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "34"});
    // The unit's frame (x 140..171 at y 420) in both pictures; at (390, 480) the closed door,
    // or the empty compartment of the open one.
    const auto open = run.waitForScreen(
        [](const Screenshot& s) { return s.rgb565At(150, 420) == WHITE && s.rgb565At(390, 480) == BACKGROUND; }, 20s);
    ASSERT_TRUE(open.has_value()) << run.mirror().process().output() << run.device().output();
    const auto closed = run.waitForScreen(
        [](const Screenshot& s) { return s.rgb565At(150, 420) == WHITE && s.rgb565At(390, 480) == WHITE; }, 10s);
    ASSERT_TRUE(closed.has_value()) << run.mirror().process().output();
    EXPECT_EQ(closed->rgb565At(50, 480), BACKGROUND);  // left of the picture
    const auto openAgain = run.waitForScreen([](const Screenshot& s) { return s.rgb565At(390, 480) == BACKGROUND; },
                                             10s);
    EXPECT_TRUE(openAgain.has_value());
}

}  // namespace
