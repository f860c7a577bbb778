// The two- and one-channel Bluetooth programs (their loopback test builds) following the
// simulated device as its serial peer: the device is in reach at start-up, so the mirror
// synchronises at once; it shows the open battery door screen (34) from the shared screen script,
// and the no-connection screen again when the device goes away.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;

constexpr uint16_t BACKGROUND = 0x2104;
constexpr uint16_t WHITE = 0xFFFF;
constexpr uint16_t NO_CONNECTION_PANEL = 0xEF7D;

class BluetoothProgram : public testing::TestWithParam<const char*> {};

TEST_P(BluetoothProgram, FollowsTheDevicesScreenOnTheLoopbackKit) {
    XDisplay display;
    const std::string pin = "1357";
    Process sim(programPath("tools/devsim/devsim"),
                {"--serial", "--port", "0", "--pin", pin, "--script", screenScriptPath(), "--show", "34", "--control"},
                {}, "", true);
    const std::string banner = "devsim: serial peer on 127.0.0.1:";
    ASSERT_TRUE(sim.waitForOutput(banner, 10s)) << sim.output();
    const std::string out = sim.output();
    const std::string port = std::to_string(std::stoi(out.substr(out.find(banner) + banner.size())));

    MirrorRun mirror(display, GetParam(), {"--connect", "00:11:22:33:AA:BB"},
                     {{"KQLINK_LOOPBACK_PORT", port}, {"KQLINK_PIN", pin}});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initial sync finished (in ", 20s)) << run.output() << sim.output();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 10s)) << run.output();
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());

    // The door screen: the unit's frame at (150, 420) white, the background left of the picture.
    ASSERT_TRUE(waitForScreen(
        mirror,
        [](const Screenshot& s) { return s.rgb565At(150, 420) == WHITE && s.rgb565At(50, 480) == BACKGROUND; }, 20s))
        << run.output() << sim.output();

    ASSERT_TRUE(sim.send("disconnect\n"));
    ASSERT_TRUE(waitForScreen(
        mirror,
        [](const Screenshot& s) {
            return s.count565(260, 210, 760, 12, NO_CONNECTION_PANEL) == 760 * 12 && s.rgb565At(150, 420) != WHITE;
        },
        15s))
        << run.output() << sim.output();
    EXPECT_TRUE(run.running());
}

INSTANTIATE_TEST_SUITE_P(LoopbackBuilds, BluetoothProgram,
                         testing::Values("mirror_vyn_2_loopback", "mirror_vyn_1_loopback"));

}  // namespace
