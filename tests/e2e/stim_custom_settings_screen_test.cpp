// The custom programme editor in the real window: the simulated device loads home custom
// programme 3 (three phases) and shows code 23 with its state text. The phase boxes in the
// programme's colour with a "+" box after the third, the type row and three parameter rows of
// STIM SYN with the scroll bar of its three pages, and the total time beside the clock.

#include <gtest/gtest.h>

#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;

bool showsEditor(const Screenshot& s) {
    return s.rgb565At(500, 40) == 0x8A57       // box "1", selected: programme 3's colour
           && s.rgb565At(600, 40) == 0x6B6D    // box "2"
           && s.rgb565At(700, 40) == 0x6B6D    // box "3"
           && s.rgb565At(800, 40) == 0x6B6D    // the "+" box
           && s.rgb565At(900, 40) == 0x2104    // nothing after it
           && s.rgb565At(700, 250) == 0x0861   // the type box
           && s.rgb565At(480, 244) == 0x247D   // previous type
           && s.rgb565At(960, 244) == 0x247D   // next type
           && s.rgb565At(700, 425) == 0x0861   // three row boxes
           && s.rgb565At(700, 605) == 0x0861 && s.rgb565At(700, 785) == 0x0861
           && s.rgb565At(480, 424) == 0x247D   // row 0's minus
           && s.rgb565At(1215, 480) == 0xC618  // scroll up
           && s.rgb565At(1160, 590) == 0xC618  // the thumb of page 1 of 3
           && s.rgb565At(1160, 700) == 0x0861; // the track below it
}

TEST(StimCustomSettingsScreen, PhasesTypeRowsAndScrollBarInTheRealWindow) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "23"});
    const auto shot = run.waitForScreen(showsEditor, 20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_GT(shot->count565(1152, 108, 112, 112, 0xFFFF), 100);  // the clock
    EXPECT_GT(shot->count565(1080, 116, 70, 40, 0xFFFF), 20);     // the total's minutes
    EXPECT_GT(shot->count565(580, 268, 200, 30, 0xFFFF), 20);     // "STIM SYN"
    EXPECT_GT(shot->count565(620, 448, 200, 30, 0xFFFF), 20);     // the first row's value
    EXPECT_EQ(shot->count565(0, 900, 1280, 60, 0x2104), 1280 * 60);
}

}  // namespace
