// The history screen in the real window against the simulated device: a short history arrives
// after the screen code and is shown day by day and as the summary; a device that sends no history
// leaves the screen waiting while the mirror keeps following its screen codes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;

constexpr uint16_t TITLE_YELLOW = 0xFFE0;
constexpr uint16_t STIM_ROW = 0x82CB;
constexpr uint16_t EMG_ROW = 0x5C0B;
constexpr uint16_t DAY_BOX_FILL = 0xCA72;
constexpr uint16_t DAY_BOX_OUTLINE = 0xEB76;
constexpr uint16_t SCROLL_LIGHT = 0xC618;
constexpr uint16_t SCROLL_DARK = 0x0861;

// Some ink of `colour` in the rectangle.
bool inked(const Screenshot& shot, int x, int y, int w, int h, uint16_t colour) {
    return shot.count565(x, y, w, h, colour) > 20;
}

// The header bar's white title right of the back arrow, on the dark background.
bool showsHistoryHeader(const Screenshot& shot) {
    return inked(shot, 124, 36, 380, 40, WHITE) && shot.rgb565At(5, 200) == BACKGROUND;
}

// The two chevron boxes of the day indicator, a day list ready below them: every row box of the
// group colour, the page-up box and the scroll track.
bool showsDayList(const Screenshot& shot, uint16_t rowColour) {
    for (int x : {760, 1100}) {
        if (shot.rgb565At(x + 1, 80) != DAY_BOX_OUTLINE || shot.rgb565At(x + 115, 80) != DAY_BOX_FILL) {
            return false;
        }
    }
    for (int y : {360, 500, 640, 780}) {
        if (shot.count565(300, y + 90, 600, 20, rowColour) != 600 * 20) {
            return false;
        }
    }
    return showsHistoryHeader(shot) && inked(shot, 60, 200, 500, 50, TITLE_YELLOW) &&
           shot.count565(1110, 364, 4, 4, SCROLL_LIGHT) == 16 && shot.rgb565At(1160, 700) == SCROLL_DARK;
}

// No kept day: "Empty" in white lower down and no day boxes.
bool showsNoDays(const Screenshot& shot) {
    return showsHistoryHeader(shot) && inked(shot, 500, 400, 280, 60, WHITE) &&
           shot.count565(760, 20, 460, 120, BACKGROUND) == 460 * 120;
}

// "Updating..." in the list title's place while the download runs.
bool showsUpdating(const Screenshot& shot) { return inked(shot, 60, 200, 400, 50, TITLE_YELLOW); }

// The device shows the history of the shared screen script ([screen 31]): the summary of its
// three days; then, told to, its most recent day.
TEST(HistoryScreen, AShortHistoryAsItsSummaryAndDayByDay) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "31"}, true);
    // The summary of the three days: stimulation comes first.
    ASSERT_TRUE(run.waitForScreen([](const Screenshot& s) { return showsDayList(s, STIM_ROW); }, 20s))
        << run.mirror().process().output() << run.device().output();
    // Day 0, the most recent day (5 March): four EMG rows.
    ASSERT_TRUE(run.device().send("screen 31 0 0\n"));
    ASSERT_TRUE(run.waitForScreen([](const Screenshot& s) { return showsDayList(s, EMG_ROW); }, 10s))
        << run.mirror().process().output() << run.device().output();
    EXPECT_TRUE(run.mirror().process().running());
}

// A device that shows the history screen but sends no history: the screen waits, drawn all the
// while, gives up after its 5 s, and the mirror follows the device's next screens throughout.
TEST(HistoryScreen, ASilentDeviceLeavesTheScreenWaitingAndIsFollowed) {
    XDisplay display;
    DeviceRun run(display, "e2e_mirror_probe_zmq", {}, true);
    auto expect = [&run](const std::function<bool(const Screenshot&)>& shows, std::chrono::milliseconds timeout) {
        return testing::AssertionResult(run.waitForScreen(shows, timeout).has_value())
               << run.mirror().process().output() << run.device().output();
    };
    ASSERT_TRUE(run.device().send("screen 31\n"));
    ASSERT_TRUE(expect([](const Screenshot& s) { return showsNoDays(s) && showsUpdating(s); }, 20s));
    // The download gives up after its 5 s without a history record; the screen stays.
    ASSERT_TRUE(expect([](const Screenshot& s) { return showsNoDays(s) && !showsUpdating(s); }, 10s));
    ASSERT_TRUE(run.device().send("screen 19\n"));
    ASSERT_TRUE(expect(showsProbe(SETTINGS_PROBE), 10s));

    // Shown again and left while its download still waits (the application tests time this on
    // their own clock).
    ASSERT_TRUE(run.device().send("screen 31\n"));
    ASSERT_TRUE(expect([](const Screenshot& s) { return showsNoDays(s) && showsUpdating(s); }, 10s));
    ASSERT_TRUE(run.device().send("screen 14\n"));
    ASSERT_TRUE(expect(showsProbe(MAIN_PROBE), 10s));
}

}  // namespace
