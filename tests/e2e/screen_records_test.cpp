// A screen shown the way every screen's end-to-end check shows it: the simulator plays the
// shared screen script and reports the screen code with --show; the window shows the screen.
// Here the probe build's "settings" panel stands in for a screen (code 19).

#include <gtest/gtest.h>

#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;

TEST(ScreenRecords, TheSimulatorShowsAScreenFromTheSharedScript) {
    XDisplay display;
    DeviceRun run(display, "e2e_mirror_probe_zmq", {"--show", "19"});
    const auto shot = run.waitForScreen(showsProbe(SETTINGS_PROBE), 20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_EQ(shot->rgb565At(5, 5), 0x2104);
    EXPECT_EQ(shot->rgb565At(239, 400), 0x2104);
}

}  // namespace
