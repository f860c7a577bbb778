// The two- and one-channel Bluetooth programs (their loopback test builds) following the
// simulated device as its serial peer: the device is in reach at start-up, so the mirror
// synchronises at once; it shows the open battery door screen (34) from the shared screen script,
// and the no-connection screen again when the device goes away.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;

constexpr uint16_t NO_CONNECTION_PANEL = 0xEF7D;

class BluetoothProgram : public testing::TestWithParam<const char*> {};

TEST_P(BluetoothProgram, FollowsTheDevicesScreenOnTheLoopbackKit) {
    XDisplay display;
    DeviceRun run(display, GetParam(), {"--show", "34"}, true);
    Process& mirror = run.mirror().process();
    ASSERT_TRUE(mirror.waitForOutput("Initial sync finished (in ", 20s)) << mirror.output() << run.device().output();

    // The door screen: the unit's frame at (150, 420) white, the background left of the picture.
    ASSERT_TRUE(run.waitForScreen(
        [](const Screenshot& s) { return s.rgb565At(150, 420) == WHITE && s.rgb565At(50, 480) == BACKGROUND; }, 20s))
        << mirror.output() << run.device().output();

    ASSERT_TRUE(run.play("disconnect"));
    ASSERT_TRUE(run.waitForScreen(
        [](const Screenshot& s) {
            return s.count565(260, 210, 760, 12, NO_CONNECTION_PANEL) == 760 * 12 && s.rgb565At(150, 420) != WHITE;
        },
        15s))
        << mirror.output() << run.device().output();
    EXPECT_TRUE(mirror.running());
}

INSTANTIATE_TEST_SUITE_P(LoopbackBuilds, BluetoothProgram,
                         testing::Values("mirror_vyn_2_loopback", "mirror_vyn_1_loopback"));

}  // namespace
