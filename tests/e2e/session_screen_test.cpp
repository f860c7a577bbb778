// The live session in the real window: the simulated device sets its last-used item, reports
// screen 24 and streams EMG samples (or a stimulation programme's currents); the four-channel
// relay program shows the session of that kind, with its tiles and boxes at their places in the
// channels' colours, and while the device streams its graph (or its current bar) changes from
// one screenshot to the next and its header does not.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

constexpr uint16_t CHANNEL_1 = 0xC8E6;
constexpr uint16_t CHANNEL_2 = 0x2387;
constexpr uint16_t CHANNEL_3 = 0xF540;
constexpr uint16_t CHANNEL_4 = 0x1B58;
constexpr uint16_t EMG_SETTINGS_FILL = 0x62B7;  // the EMG settings tile (grid {14, 25, 5, 5})
constexpr uint16_t PHASE_PANEL = 0x4228;

struct Pixel {
    int x, y;
    uint16_t colour;
};

struct Kind {
    const char* variant;
    std::vector<Pixel> pixels;  // what the screen of this kind shows where, in which colour
    const char* moreData[2];    // two lines the device plays while the test watches, each changing the picture
    int changingY;              // the rows that change while the device streams
    int changingH;
};

std::string name(const testing::TestParamInfo<Kind>& info) {
    return info.param.variant;
}

// The listing names a case by its variant rather than by its bytes.
void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.variant;
}

// Samples on both channels, as the shared script streams them.
constexpr const char* MORE_SAMPLES = "emgwave 400 10 40 25 30 20 1";

const Kind kinds[] = {
    {"emgdisplay",
     {{4, 955, CHANNEL_1}, {1275, 955, CHANNEL_2}, {468, 880, EMG_SETTINGS_FILL}, {640, 740, WHITE}},
     {MORE_SAMPLES, MORE_SAMPLES}, 140, 560},
    {"workrest",
     {{4, 955, CHANNEL_1}, {1275, 955, CHANNEL_2}, {468, 880, EMG_SETTINGS_FILL}, {640, 740, WHITE}},
     {MORE_SAMPLES, MORE_SAMPLES}, 140, 560},
    {"ets",
     {{4, 955, CHANNEL_1}, {1275, 955, CHANNEL_2}, {468, 880, EMG_SETTINGS_FILL}, {640, 740, WHITE}},
     {MORE_SAMPLES, MORE_SAMPLES}, 140, 560},
    {"template",
     {{4, 955, CHANNEL_1}, {468, 880, EMG_SETTINGS_FILL}, {640, 740, WHITE}},
     {MORE_SAMPLES, MORE_SAMPLES}, 140, 560},
    // Stimulating: the channels' current columns along the bottom and their circles.
    {"multiphase",
     {{262, 955, CHANNEL_1}, {518, 955, CHANNEL_2}, {774, 955, CHANNEL_3}, {1030, 955, CHANNEL_4},
      {387 - 70, 500, CHANNEL_1}, {1152 + 70, 500, CHANNEL_4}, {2, 300, PHASE_PANEL}},
     {"record 0B 01 1E 00 03 46 50 5A 5F", "record 0B 01 1E 00 03 14 1E 28 32"}, 800, 150},
};

class SessionScreenE2E : public testing::TestWithParam<Kind> {};

bool holds(const Screenshot& shot, const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels) {
        if (shot.rgb565At(p.x, p.y) != p.colour) {
            return false;
        }
    }
    return true;
}

// The header's back button: a white disc left of the title. The screen's elements fade in over
// 250 ms, and the disc (like every pixel the kinds check) is white from 252 of 255 on: in the
// fade's last two milliseconds it already is, while the edges of the title's letters are still a
// shade short of their colour.
bool headerFadedIn(const Screenshot& shot) {
    return shot.rgb565At(56, 20) == WHITE;
}

bool sameRows(const Screenshot& a, const Screenshot& b, int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            if (a.rgb888At(col, row) != b.rgb888At(col, row)) {
                return false;
            }
        }
    }
    return true;
}

TEST_P(SessionScreenE2E, ShowsTheKindAndFollowsTheStream) {
    const Kind& kind = GetParam();
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", std::string("24/") + kind.variant}, true);
    // The section follows every synchronisation answer: the start-up's (once or, when its request
    // was sent again, twice) and then the turn's, which plays it again from its start (the home
    // screen, then the session). The mirror has taken the turn's answer once it follows; the
    // pictures compared below come once the section has played after the last answer, so that no
    // change of screen of the section's own falls between them.
    const std::string answered = "devsim: SYNC answered";
    const std::string played = "devsim: played what follows the SYNC answer";
    ASSERT_TRUE(run.device().waitForOutputThat(
        [&](const std::string& output) {
            const size_t last = output.rfind(answered);
            return last != std::string::npos && output.find(played, last) != std::string::npos;
        },
        30s))
        << run.device().output();
    const auto first =
        run.waitForScreen([&](const Screenshot& s) { return holds(s, kind.pixels) && headerFadedIn(s); }, 30s);
    ASSERT_TRUE(first.has_value()) << run.mirror().process().output() << run.device().output();

    // The device goes on streaming; a moment later the picture has moved on, and again. The
    // pictures compared are both of frames drawn after the device played a line that the test
    // sent once it had seen the disc white, milliseconds past the fade's end: a frame of its last
    // two milliseconds would pass every pixel check and still differ in the title bar.
    std::optional<Screenshot> shots[3] = {first};
    for (int i = 1; i < 3; ++i) {
        const Screenshot& last = *shots[i - 1];
        ASSERT_TRUE(run.device().send(std::string(kind.moreData[i - 1]) + "\n"));
        shots[i] = run.waitForScreen(
            [&](const Screenshot& s) { return !sameRows(s, last, 120, kind.changingY, 1100, kind.changingH); }, 10s);
        ASSERT_TRUE(shots[i].has_value()) << "the picture does not follow the device\n"
                                          << run.mirror().process().output() << run.device().output();
    }
    const Screenshot& before = *shots[1];
    const Screenshot& after = *shots[2];
    if (!sameRows(after, before, 0, 0, 600, 127)) {
        const testing::TestInfo& info = *testing::UnitTest::GetInstance()->current_test_info();
        const std::string test = std::string(info.test_suite_name()) + "." + info.name();
        ADD_FAILURE() << "the title bar stays: before " << keepPicture(before, test + "-before") << ", after "
                      << keepPicture(after, test + "-after") << "\n"
                      << run.mirror().process().output() << run.device().output();
    }
    // The same session still (an ETS session stimulates for a moment in between).
    EXPECT_TRUE(run.waitForScreen([&](const Screenshot& s) { return holds(s, kind.pixels); }, 10s).has_value());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SessionScreenE2E, testing::ValuesIn(kinds), name);

}  // namespace
