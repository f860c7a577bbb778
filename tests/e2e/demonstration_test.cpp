// The simulator's demonstration in the relay program's window: started at its work/rest session,
// the session's clock in the header and its phase's time left above the graph count on from one
// second to the next while the session plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/ports.h"

namespace {

using namespace e2e;

constexpr uint16_t CHANNEL_1 = 0xC8E6;
constexpr uint16_t CHANNEL_2 = 0x2387;
constexpr uint16_t EMG_SETTINGS_FILL = 0x62B7;  // the EMG settings tile (grid {14, 25, 5, 5})
constexpr uint16_t CLOCK_ICON = 0x8410;
constexpr uint16_t CLOCK_TEXT = 0xD69A;
constexpr uint16_t INFO_TEXT = 0x0000;

// The session's time line: the clock icon (112 x 112) at (652, 12), the time after it up to the
// right edge of its text area, x 932, on the header's rows.
constexpr int CLOCK_X = 652;
constexpr int CLOCK_Y = 12;
constexpr int CLOCK_ICON_SIZE = 112;
constexpr int CLOCK_TEXT_RIGHT = 932;
constexpr int HEADER_HEIGHT = 128;
// The info line's first row of text, centred in {120, 160, 1080, ...}, right of the graph's axis.
constexpr int INFO_X = 130, INFO_Y = 160, INFO_W = 1070, INFO_H = 56;

// Where a region shows `colour`, pixel by pixel.
std::vector<bool> inColour(const Screenshot& shot, int x, int y, int w, int h, uint16_t colour) {
    std::vector<bool> mask;
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            mask.push_back(shot.rgb565At(col, row) == colour);
        }
    }
    return mask;
}

std::vector<bool> clockText(const Screenshot& shot) {
    const int left = CLOCK_X + CLOCK_ICON_SIZE;
    return inColour(shot, left, CLOCK_Y, CLOCK_TEXT_RIGHT - left, HEADER_HEIGHT - CLOCK_Y, CLOCK_TEXT);
}

std::vector<bool> phaseText(const Screenshot& shot) {
    return inColour(shot, INFO_X, INFO_Y, INFO_W, INFO_H, INFO_TEXT);
}

bool shown(const std::vector<bool>& mask) {
    return std::find(mask.begin(), mask.end(), true) != mask.end();
}

// A running EMG session with its time line: the channels' boxes, the EMG settings tile, the clock
// icon and a time beside it, and a line of text above the graph.
bool showsTimedSession(const Screenshot& shot) {
    return !shot.empty() && shot.rgb565At(4, 955) == CHANNEL_1 && shot.rgb565At(1275, 955) == CHANNEL_2 &&
           shot.rgb565At(468, 880) == EMG_SETTINGS_FILL &&
           shot.count565(CLOCK_X, CLOCK_Y, CLOCK_ICON_SIZE, CLOCK_ICON_SIZE, CLOCK_ICON) > 0 &&
           shown(clockText(shot)) && shown(phaseText(shot));
}

TEST(Demonstration, ASessionsClockAndPhaseTimeCountWhileItPlays) {
    XDisplay display;
    const std::string port = std::to_string(freeRelayPort());
    Process sim(programPath("tools/devsim/devsim"),
                {"--port", port, "--state-period", "100", "--demo-from", "work-rest"});
    ASSERT_TRUE(sim.waitForOutput("devsim: relay publishing", 10s)) << sim.output();
    MirrorRun mirror(display, "mirror_vyn_4_zmq", {"--zmq-port", port});
    Process& run = mirror.process();
    ASSERT_TRUE(mirror.waitForWindow(30s).has_value()) << run.output();
    std::optional<Screenshot> shot = mirror.waitForScreen(showsTimedSession, 20s);
    ASSERT_TRUE(shot.has_value()) << run.output() << sim.output();

    // Twice, a second later: a new time in the header and a new time left above the graph.
    for (int tick = 0; tick < 2; ++tick) {
        const std::vector<bool> clock = clockText(*shot);
        const std::vector<bool> phase = phaseText(*shot);
        shot = mirror.waitForScreen(
            [&](const Screenshot& s) { return showsTimedSession(s) && clockText(s) != clock && phaseText(s) != phase; },
            5s);
        ASSERT_TRUE(shot.has_value()) << "the session's time stands still\n" << run.output() << sim.output();
    }
}

}  // namespace
