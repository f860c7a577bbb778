// The programme lists in the real window, shown by the simulated device: the stimulation list
// (code 22) of a preset mode with its scroll bar and switch, of a mode of user-defined
// programmes and of the home custom programmes; the EMG list (code 3) and the games (code 6)
// with their notice.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gfx/blend.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;

constexpr uint16_t SCROLL = 0x867F;

template <size_t N>
bool showsAll(const Screenshot& shot, const Sample (&samples)[N]) {
    for (const Sample& s : samples) {
        if (shot.rgb565At(s.x, s.y) != s.colour) {
            return false;
        }
    }
    return true;
}

// The change-screen record of the stimulation list of `mode` (record byte 2).
std::string stimulationList(int mode) {
    char line[64];
    std::snprintf(line, sizeof line, "frame 76 16 %02X 00 00 00 00 00 00 00 00 00\n", mode);
    return line;
}

// Has the device send `lines` until the window shows what `shows` accepts (20 s at most): a
// record the mirror takes while it is still synchronising does not reach its screens, and the
// device cannot tell when that is over.
bool showWhile(DeviceRun& run, const std::string& lines, const std::function<bool(const Screenshot&)>& shows) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!run.device().send(lines)) {
            return false;
        }
        if (run.waitForScreen(shows, 4s)) {
            return true;
        }
    }
    return false;
}

// The rows' fills and outlines at their left ends, away from the names: rows from y = 200,
// 248 pixels apart, 904 wide from x = 32.
bool showsRows(const Screenshot& shot, uint16_t a, uint16_t b, uint16_t c) {
    const Sample rows[] = {{52, 312, a}, {52, 560, b}, {52, 808, c}, {900, 212, a}, {900, 460, b}, {900, 708, c}};
    return showsAll(shot, rows);
}

TEST(ProgrammeLists, StimulationListsOfThreeModesInTheRealWindow) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {}, true);

    // Pelvic floor: nineteen preset programmes in six colours, the scroll bar with its thumb at
    // the top of the track, and the switch on its preset side.
    ASSERT_TRUE(run.device().send(stimulationList(0)));
    const Sample preset[] = {
        {33, 312, 0xADB7},           // the first row's outline
        {1100, 230, SCROLL},         // the scroll bar
        {1100, 373, SCROLL},         // the thumb, 20 pixels high
        {1100, 395, 0x0000},         // the track below it
        {1100, 740, 0x0000},
        {1000, 130, 0x8410},         // the switch's knob, left
        {1150, 130, 0x247D},         // its preset track
    };
    ASSERT_TRUE(showWhile(run, stimulationList(0), [&](const Screenshot& s) {
        return showsRows(s, 0x8CB3, 0x247D, 0x8A57) && showsAll(s, preset);
    })) << run.mirror().process().output();

    // TENS: user-defined programmes in their own colours, each with its pencil.
    ASSERT_TRUE(showWhile(run, "screen 6\n" + stimulationList(5), [](const Screenshot& s) {
        return showsRows(s, 0xDB79, 0x13FB, 0x8A57) && s.rgb565At(33, 312) == 0xFC7D &&
               s.count565(848, 208, 84, 84, 0xFFFF) > 100 && s.rgb565At(1100, 230) == SCROLL;
    })) << run.mirror().process().output();

    // The home custom programmes: no switch, ten programmes, so a scroll bar.
    ASSERT_TRUE(showWhile(run, "screen 6\n" + stimulationList(1), [](const Screenshot& s) {
        return showsRows(s, 0x13FB, 0x62B7, 0x62B7) && s.rgb565At(33, 312) == 0x34FF &&
               s.rgb565At(1150, 130) != 0x247D && s.rgb565At(1000, 130) != 0x8410 &&
               s.rgb565At(1100, 230) == SCROLL;
    })) << run.mirror().process().output();
    EXPECT_TRUE(run.mirror().process().running());
}

TEST(ProgrammeLists, EmgListAndGamesInTheRealWindow) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "3"}, true);

    // Four tiles of 640 x 384 from y = 160: open display, work/rest, templates, games.
    const Sample emg[] = {
        {30, 300, 0xCA72}, {670, 300, 0x13FB}, {30, 700, 0x13FB}, {670, 700, 0xCA72},
        {17, 300, 0xEB76}, {657, 300, 0x34FF},  // their outlines
    };
    ASSERT_TRUE(run.waitForScreen([&](const Screenshot& s) { return showsAll(s, emg); }, 20s))
        << run.mirror().process().output();

    // The games: four tiles, and the notice's grey panel over them.
    ASSERT_TRUE(run.device().send("screen 6\n"));
    const Sample games[] = {
        {30, 300, 0x8A57},
        {670, 300, 0xCA72},
        {30, 700, 0x247D},
        {670, 700, 0x8CB3},
        {50, 470, gfx_blendRGB565(0x8A57, 0xC618, 221)},
        {1200, 570, gfx_blendRGB565(0x8CB3, 0xC618, 221)},
        {41, 470, gfx_blendRGB565(0x8A57, 0xFFFF, 221)},
    };
    ASSERT_TRUE(run.waitForScreen(
        [&](const Screenshot& s) { return showsAll(s, games) && s.count565(60, 400, 1160, 160, 0x0000) > 50; }, 20s))
        << run.mirror().process().output();
    EXPECT_TRUE(run.mirror().process().running());
}

}  // namespace
