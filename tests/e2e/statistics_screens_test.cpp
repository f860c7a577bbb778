// The statistics screens in the real window: the simulated device ends a session with its
// statistics and shows them (code 20), turns to the last page with its state text, then shows
// a template run's result (code 26).

#include <gtest/gtest.h>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;

constexpr uint16_t ARROW = 0xCA72;   // the arrow tiles' fill
constexpr uint16_t EXIT = 0x247D;
constexpr uint16_t REPEAT = 0xCA0A;

TEST(StatisticsScreens, SessionStatisticsPagesThenTheTemplateResult) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "20"}, true);

    // The first EMG page: five black row boxes from y 160 every 120 pixels; the peaks 25.0 and
    // 40.0 uV of the script as bars of 56 and 91 pixels on their line at y 732, at x 860.
    const auto first = run.waitForScreen(
        [](const Screenshot& s) {
            return s.rgb565At(830, 700) == 0xCA8A && s.rgb565At(60, 790) == EXIT && s.rgb565At(725, 790) == ARROW;
        },
        20s);
    ASSERT_TRUE(first.has_value()) << run.mirror().process().output() << run.device().output();
    for (const int y : {160, 280, 400, 520, 640}) {
        EXPECT_EQ(first->rgb565At(400, y + 70), 0x0000) << y;
        EXPECT_EQ(first->rgb565At(400, y + 100), BACKGROUND) << y;
    }
    EXPECT_EQ(first->rgb565At(830, 728 - 56), 0xCA8A);
    EXPECT_EQ(first->rgb565At(830, 728 - 57), 0x0000);
    EXPECT_EQ(first->rgb565At(890, 728 - 91), 0x65AD);
    EXPECT_EQ(first->rgb565At(860, 732), 0xFFFF);
    EXPECT_EQ(first->rgb565At(930, 790), REPEAT);
    EXPECT_EQ(first->rgb565At(400, 790), BACKGROUND);  // nothing before the first page

    // The device turns to the last page (state text "4"): the stimulation currents 30, 25, 18
    // and 22 mA as bars of 320 pixels and less above y 476.
    ASSERT_TRUE(run.device().send("frame CA 34 00\n"));
    const auto last = run.waitForScreen(
        [](const Screenshot& s) {
            return s.rgb565At(600, 300) == 0xCA8A && s.rgb565At(400, 790) == ARROW &&
                   s.rgb565At(725, 790) == BACKGROUND;
        },
        20s);
    ASSERT_TRUE(last.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_EQ(last->rgb565At(600, 160), 0xCA8A);
    EXPECT_EQ(last->rgb565At(920, 300), 0xD6A3);
    EXPECT_EQ(last->rgb565At(920, 270), BACKGROUND);
    EXPECT_EQ(last->rgb565At(1080, 300), 0x245B);

    // A template run's result: three row boxes {40, 200 + 240 k, 1160, 120} and Repeat.
    ASSERT_TRUE(run.device().send("show 26\n"));
    const auto result = run.waitForScreen(
        [](const Screenshot& s) {
            return s.rgb565At(600, 300) == 0x0000 && s.rgb565At(920, 830) == REPEAT;
        },
        20s);
    ASSERT_TRUE(result.has_value()) << run.mirror().process().output() << run.device().output();
    for (const int top : {200, 440, 680}) {
        EXPECT_EQ(result->rgb565At(600, top + 2), 0x0000) << top;
        EXPECT_EQ(result->rgb565At(600, top + 117), 0x0000) << top;
        EXPECT_EQ(result->rgb565At(600, top + 125), BACKGROUND) << top;
        EXPECT_EQ(result->rgb565At(1205, top + 60), BACKGROUND) << top;
    }
    // The score "57 %" is white around x 960 in the second row.
    EXPECT_GT(result->count565(900, 470, 120, 60, 0xFFFF), 50);
}

}  // namespace
