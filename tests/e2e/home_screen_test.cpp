// The home screen and the lock's recovery screens in the real window. The simulated device shows
// code 14 with the shared script's programme sets (pelvic floor, TENS, NMES and the games) and
// every programme in the lock set; the four-, two- and one-channel relay programs show their
// tiles at their grid places in their colour schemes. Then the device locks with a lock set of
// the rehab programmes and a game, and the home shows only those, with the history tile and the
// header's lock. Codes 36 and 37 show the recovery progress boxes and the wrong-key notice.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

constexpr uint16_t PROGRAMME_FILL = 0xFFFF;     // programme tiles: white ...
constexpr uint16_t PROGRAMME_OUTLINE = 0xE71C;  // ... in a light grey outline
constexpr uint16_t LAST_USED_FILL = 0x6CB8;
constexpr uint16_t EMG_ETS_FILL = 0x247D;
constexpr uint16_t SETTINGS_FILL = 0x8CB3;

using Pixel = Sample;

// A tile of grid rectangle (x, y, w, h) and inset `inset`: a point of its fill just inside the
// top-left corner, and a point of its outline on its left edge.
std::vector<Pixel> tileAt(int x, int y, int h, uint16_t fill, uint16_t outline, int inset = 16) {
    const int left = x * 32 + inset;
    const int top = y * 32 + inset;
    return {{left + 20, top + 24, fill}, {left + 1, y * 32 + h * 16, outline}};
}

// Nothing at the place of a grid cell (the middle of a 10 x 9 tile there).
Pixel emptyAt(int x, int y) { return {x * 32 + 160, y * 32 + 144, BACKGROUND}; }

std::vector<Pixel> join(std::initializer_list<std::vector<Pixel>> parts) {
    std::vector<Pixel> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

bool shows(const Screenshot& shot, const std::vector<Pixel>& pixels) { return showsSamples(shot, pixels); }

// The four- and two-channel home with the script's sets: pelvic floor in the upper row, TENS,
// NMES and the games in the lower one, the last-used tile right, EMG, ETS and settings below.
std::vector<Pixel> twoRowHome() {
    return join({tileAt(0, 3, 9, PROGRAMME_FILL, PROGRAMME_OUTLINE), tileAt(0, 12, 9, PROGRAMME_FILL, PROGRAMME_OUTLINE),
                 tileAt(10, 12, 9, PROGRAMME_FILL, PROGRAMME_OUTLINE),
                 tileAt(20, 12, 9, PROGRAMME_FILL, PROGRAMME_OUTLINE), tileAt(30, 3, 18, LAST_USED_FILL, 0x859B),
                 tileAt(0, 21, 9, EMG_ETS_FILL, 0x457F), tileAt(15, 21, 9, EMG_ETS_FILL, 0x457F),
                 tileAt(30, 21, 9, SETTINGS_FILL, 0xADB7), {emptyAt(10, 3), emptyAt(20, 3)}});
}

// Pixels of the header's lock icon (from x 1020, y 4 without an SD card and a hand switch), left
// of the link indicator at 1120 and above the last-used tile at 112.
int lockInk(const Screenshot& shot) { return 96 * 100 - shot.count565(1020, 4, 96, 100, BACKGROUND); }

class HomeScreen : public testing::TestWithParam<const char*> {};

TEST_P(HomeScreen, TilesAtTheirPlacesAndColours) {
    XDisplay display;
    DeviceRun run(display, GetParam(), {"--show", "14"});
    const auto shot = run.waitForScreen([](const Screenshot& s) { return shows(s, twoRowHome()); }, 20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_EQ(lockInk(*shot), 0);
    // "Welcome!" in white at the top left.
    EXPECT_GT(shot->count565(12, 20, 300, 80, 0xFFFF), 500);
}

INSTANTIATE_TEST_SUITE_P(FourAndTwoChannels, HomeScreen, testing::Values("mirror_vyn_4_zmq", "mirror_vyn_2_zmq"));

TEST(HomeScreenOneChannel, TwoSlotsAndTheWiderTiles) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_zmq", {"--show", "14"});
    // Pelvic floor A and the games in the two slots; EMG without inset, settings with 6.
    const std::vector<Pixel> home = join({tileAt(0, 3, 18, PROGRAMME_FILL, PROGRAMME_OUTLINE),
                                          tileAt(13, 3, 18, PROGRAMME_FILL, PROGRAMME_OUTLINE),
                                          tileAt(26, 3, 18, LAST_USED_FILL, 0x859B),
                                          tileAt(0, 21, 9, EMG_ETS_FILL, 0x457F, 0),
                                          tileAt(13, 21, 9, EMG_ETS_FILL, 0x457F),
                                          tileAt(26, 21, 9, SETTINGS_FILL, 0xADB7, 6)});
    const auto shot = run.waitForScreen([&](const Screenshot& s) { return shows(s, home); }, 20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
}

TEST(HomeScreenLocked, OnlyTheLockSetAndTheHistory) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "14"}, true);
    ASSERT_TRUE(run.waitForScreen([](const Screenshot& s) { return shows(s, twoRowHome()); }, 20s).has_value())
        << run.mirror().process().output() << run.device().output();

    // The lock on, the rehab programmes (indices 40-48) and the bunny game (89) left available;
    // the home is built again when the device comes back to it.
    run.device().send("record 0C 00 00 00 00 00 00 00 00 40\n"
                      "locks 0 0x0001FF00 0x02000000 0\n"
                      "screen 36\n"
                      "wait 1000\n"
                      "screen 14\n");
    const std::vector<Pixel> locked =
        join({tileAt(0, 3, 9, PROGRAMME_FILL, PROGRAMME_OUTLINE), tileAt(0, 12, 9, PROGRAMME_FILL, PROGRAMME_OUTLINE),
              tileAt(30, 3, 18, LAST_USED_FILL, 0x859B), tileAt(0, 21, 9, EMG_ETS_FILL, 0x457F),
              tileAt(30, 21, 9, SETTINGS_FILL, 0xADB7),
              {emptyAt(10, 3), emptyAt(10, 12), emptyAt(20, 12), {15 * 32 + 40, 21 * 32 + 40, BACKGROUND}}});
    const auto shot = run.waitForScreen([&](const Screenshot& s) { return shows(s, locked) && lockInk(s) > 0; }, 20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
}

TEST(RecoveryScreens, ProgressBoxesAndTheWrongKeyNotice) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "36"}, true);
    // Three parts of the key entered: three green boxes, two red.
    std::vector<Pixel> boxes;
    for (int k = 0; k < 5; ++k) {
        boxes.push_back({20 + 252 * k + 116, 752, k < 3 ? uint16_t(0x0400) : uint16_t(0xF800)});
    }
    boxes.push_back({262, 752, BACKGROUND});
    auto shot = run.waitForScreen([&](const Screenshot& s) { return shows(s, boxes); }, 20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_GT(shot->count565(0, 128, 1280, 120, 0xFFFF), 500);  // "WRONG PASSWORD"

    // The wrong-key notice the device reports with code 37: one blue tile in the middle.
    run.device().send("show 37\n");
    const std::vector<Pixel> notice = join({tileAt(5, 6, 18, LAST_USED_FILL, 0x859B), {{100, 500, BACKGROUND}}});
    shot = run.waitForScreen([&](const Screenshot& s) { return shows(s, notice); }, 20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
}

}  // namespace
