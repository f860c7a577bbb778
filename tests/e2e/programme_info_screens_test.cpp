// The placement guide, the programme information pages and the fixed notice in the real
// window: the simulator reports each screen code from the shared screen script and the window
// shows the screen with the pictures of the data directory.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;

constexpr uint16_t PICTURE_BACKGROUND = 0xF7BE;  // the pictures' light grey ground, #f4f4f4

// One pixel of an exact colour.
using Pixel = Sample;
// At least `least` pixels of `colour` in the rectangle, or none when `least` is 0.
struct InfoInk {
    int x, y, w, h;
    uint16_t colour;
    int least;
};

struct ScreenCase {
    int code;
    std::vector<Pixel> pixels;
    std::vector<InfoInk> inks;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << "screen code " << c.code;
}

bool shows(const Screenshot& shot, const ScreenCase& c) {
    if (!showsSamples(shot, c.pixels)) {
        return false;
    }
    for (const InfoInk& ink : c.inks) {
        const int n = shot.count565(ink.x, ink.y, ink.w, ink.h, ink.colour);
        if (ink.least == 0 ? n != 0 : n < ink.least) {
            return false;
        }
    }
    return true;
}

// An electrode page of a body area with several pages: the chevrons in their normal fill, the
// page indicator in white, the title in yellow, the placement picture from (280, 200) and the
// muscle's name in black on it.
ScreenCase electrodePage(int code, uint16_t chevronFill = 0x8A57) {
    return {code,
            {{40, 240, chevronFill}, {40, 750, chevronFill}},
            {{68, 520, 120, 60, 0xFFFF, 20},
             {280, 124, 800, 50, 0xFFE0, 40},
             {300, 240, 900, 300, BACKGROUND, 0},
             {292, 208, 500, 40, 0x0000, 20}}};
}

class ProgrammeInfoScreens : public testing::TestWithParam<ScreenCase> {};

TEST_P(ProgrammeInfoScreens, ShowsInTheWindow) {
    const ScreenCase& c = GetParam();
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", std::to_string(c.code)});
    const auto shot = run.waitForScreen([&](const Screenshot& s) { return shows(s, c); }, 30s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ProgrammeInfoScreens,
    testing::Values(
        // Placement: the dots over the body picture, whose head (filled #dde3e8) stands at
        // (630, 198); the tiles of areas 0 and 7 in their fill.
        ScreenCase{17,
                   {{636, 272, 0x8C71}, {604, 336, 0x8C71}, {736, 448, 0x8C71}, {688, 788, 0x8C71},
                    {40, 250, 0x6B6D}, {1240, 850, 0x6B6D}, {630, 198, 0xDF1D}},
                   {}},
        // A single page: grey chevrons.
        electrodePage(64, 0x8410), electrodePage(65), electrodePage(66), electrodePage(67), electrodePage(68),
        // The probe page: its picture from (0, 200), no chevrons, the labels in black.
        ScreenCase{69, {{40, 240, PICTURE_BACKGROUND}, {40, 750, PICTURE_BACKGROUND}}, {{300, 220, 200, 40, 0x0000, 20}}},
        electrodePage(70), electrodePage(71),
        // Application text: the yellow heading, the dark box and white text in it.
        ScreenCase{7, {{100, 900, 0x0861}, {1100, 260, 0x0861}}, {{60, 160, 1160, 80, 0xFFE0, 50}, {100, 280, 900, 200, 0xFFFF, 200}}},
        // Programme information: the three tiles in their fills, the yellow full name and the
        // white modality text.
        ScreenCase{18,
                   {{30, 540, 0x247D}, {30, 760, 0xCA0A}, {900, 600, 0x8CB3}},
                   {{60, 160, 1160, 80, 0xFFE0, 50}, {60, 288, 1160, 200, 0xFFFF, 50}}},
        // The fixed notice: three red lines, nothing below them.
        ScreenCase{35,
                   {{20, 800, BACKGROUND}},
                   {{0, 160, 1280, 120, 0xF800, 200}, {0, 320, 1280, 120, 0xF800, 200}, {0, 480, 1280, 120, 0xF800, 200},
                    {0, 640, 1280, 320, 0xF800, 0}}}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return "Code" + std::to_string(info.param.code); });

}  // namespace
