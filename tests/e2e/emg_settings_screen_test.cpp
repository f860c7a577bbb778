// The EMG settings screen in the real window: the next-page tile, the volume tile, the arrow
// pairs of the first page in their colours, the labels in their grey, and each value centred
// between its arrows.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;

// Rows of page 1 (frame y of the arrows' grid row, 40 below the container's top).
constexpr int kRowTops[3] = {392, 584, 776};

bool showsSettings(const Screenshot& s) {
    if (s.rgb565At(990, 30) != 0x8A57 || s.rgb565At(600, 230) != 0x247D) {  // next page, volume
        return false;
    }
    for (int top : kRowTops) {
        if (s.rgb565At(600, top + 28) != 0x247D || s.rgb565At(1048, top + 28) != 0x247D) {
            return false;
        }
    }
    return true;
}

TEST(EmgSettingsScreen, TilesLabelsAndCentredValuesInTheRealWindow) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "5"});
    const auto shot = run.waitForScreen(showsSettings, 20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_EQ(shot->rgb565At(990, 14), 0xAB5B);  // the next-page tile's outline
    for (int labelY : {240, 440, 640, 840}) {
        EXPECT_GT(shot->count565(40, labelY, 240, 40, 0xD69A), 20) << labelY;
    }
    for (int valueY : {440, 640, 840}) {
        // The value's white ink sits between the arrows, its middle on x 880.
        int left = 1024, right = 736;
        for (int y = valueY; y < valueY + 40; ++y) {
            for (int x = 737; x < 1024; ++x) {
                if (shot->rgb565At(x, y) == 0xFFFF) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_LT(left, right) << valueY;
        EXPECT_NEAR((left + right) / 2, 880, 3) << valueY;
    }
}

}  // namespace
