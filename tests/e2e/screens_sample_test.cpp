// Two registered screens switch with fades in the real window; every frame is drawn in full.

#include <gtest/gtest.h>

#include "tests/e2e/harness/mirror.h"

namespace {

using namespace e2e;

TEST(ScreensSample, ScreensSwitchWithFadesAndEveryFrameIsWhole) {
    XDisplay display;
    Process sample(programPath("e2e_screens_sample"), {}, {{"DISPLAY", display.name()}, {"KQ_RENDER_MODE", "software"}});
    ASSERT_TRUE(sample.waitForOutput("Initialized\n", 30s)) << sample.output();
    auto window = display.waitForWindow(mirrorTitle, 10s);
    ASSERT_TRUE(window.has_value());

    int red = 0;
    int blue = 0;
    int between = 0;
    int frames = 0;
    // Until enough frames of each kind were seen: on a loaded machine a screenshot can take
    // most of a second.
    waitUntil(
        [&] {
            const Screenshot shot = display.screenshot(window->id);
            if (shot.empty() || shot.rgb565At(5, 5) != 0x07E0) {
                return false;  // the window is still mapping or shows the host screen
            }
            ++frames;
            // Whole frames only: the background around the panel, the panel's colour inside.
            EXPECT_EQ(shot.count565(0, 0, 1280, 170, 0x07E0), 1280 * 170);
            EXPECT_EQ(shot.count565(0, 790, 1280, 170, 0x07E0), 1280 * 170);
            const uint16_t centre = shot.rgb565At(640, 480);
            if (centre == 0xF800) {
                ++red;
            } else if (centre == 0x001F) {
                ++blue;
            } else {
                ++between;
                // A fade is a blend of one panel colour with the background: never both colours.
                const bool hasRed = (centre & 0xF800) != 0;
                const bool hasBlue = (centre & 0x001F) != 0;
                EXPECT_FALSE(hasRed && hasBlue) << std::hex << centre;
            }
            // A uniform panel: the same colour across it.
            EXPECT_EQ(shot.count565(400, 300, 480, 360, centre), 480 * 360) << std::hex << centre;
            return frames > 10 && red > 0 && blue > 0 && between > 0;
        },
        60s, 0ms);
    EXPECT_GT(frames, 10);
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
    EXPECT_GT(between, 0);
    EXPECT_TRUE(sample.running());
}

}  // namespace
