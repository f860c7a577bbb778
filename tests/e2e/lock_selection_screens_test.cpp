// The programme-set screen and the seven programme selection screens of the clinician lock in
// the real window, shown by the simulator from the shared screen script: the sets the device
// scrolled to, and each selection screen's lock list on the page the device reports, with its
// "Done" tile and its thumb where the page puts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;

constexpr uint16_t GREY = 0xC618;
constexpr uint16_t LIST_ROW = 0x0861;

TEST(PresetScreenInWindow, TheSetsTheDeviceScrolledTo) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "15"});
    // The state text "0 3": TENS, NMES and FES in the custom sets' blue, from the top row on;
    // the texts fade in after the rows, so the message's full yellow marks the finished screen.
    const auto shot = run.waitForScreen(
        [](const Screenshot& s) {
            return s.rgb565At(1000, 290) == 0x247D && s.rgb565At(1000, 510) == 0x247D &&
                   s.rgb565At(1000, 730) == 0x247D && s.count565(40, 140, 1200, 120, 0xFFE0) > 200;
        },
        20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
    EXPECT_EQ(shot->rgb565At(1000, 490), BACKGROUND);           // between two rows
    EXPECT_EQ(shot->rgb565At(164, 380), 0xFFFF);                // the icon frame's outline
    EXPECT_EQ(shot->rgb565At(30, 380), GREY);                   // the up arrow at the list's left
    EXPECT_EQ(shot->rgb565At(30, 870), GREY);                   // the down arrow
    EXPECT_GT(shot->count565(400, 300, 500, 80, 0xFFFF), 100);  // a set's name, white: it may be chosen
    EXPECT_GT(shot->count565(40, 140, 1200, 120, 0xFFE0), 200);  // the message, yellow
}

struct SelectionCase {
    int code;
    int page;        // as the device reports it in the screen's first parameter
    int pages;       // of the mode's list
    int rowsShown;   // on that page
};

class ProgramSelectInWindow : public testing::TestWithParam<SelectionCase> {};

TEST_P(ProgramSelectInWindow, TheLockListOnTheDevicesPage) {
    const SelectionCase c = GetParam();
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", std::to_string(c.code)});
    const int thumbUnits = 105 / c.pages;
    const int thumbTop = 240 + 4 * (34 + thumbUnits * c.page);
    const auto shot = run.waitForScreen(
        [&](const Screenshot& s) {
            return s.rgb565At(890, 80) == 0xCA72 && s.rgb565At(1132, thumbTop + 2 * (thumbUnits - 8)) == GREY;
        },
        20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(shot->rgb565At(1000, 245 + 180 * row), row < c.rowsShown ? LIST_ROW : BACKGROUND) << "row " << row;
    }
    // "All" leads the first page, in yellow.
    EXPECT_EQ(shot->count565(40, 256, 300, 93, 0xFFE0) > 50, c.page == 0);
    // The track round the thumb, the page buttons above and below it.
    EXPECT_EQ(shot->rgb565At(1132, thumbTop - 6), LIST_ROW);
    EXPECT_EQ(shot->rgb565At(1078, 300), GREY);
    EXPECT_EQ(shot->rgb565At(1078, 840), GREY);
}

// The smallest rectangle of the area holding every pixel of exactly `colour`; w = 0 when none.
struct Ink {
    int x = 0, y = 0, w = 0, h = 0;
};
Ink inkOf(const Screenshot& shot, int x, int y, int w, int h, uint16_t colour) {
    int x1 = x + w, y1 = y + h, x2 = -1, y2 = -1;
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            if (shot.rgb565At(px, py) == colour) {
                x1 = std::min(x1, px);
                x2 = std::max(x2, px);
                y1 = std::min(y1, py);
                y2 = std::max(y2, py);
            }
        }
    }
    return x2 < 0 ? Ink{} : Ink{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

// The check boxes stand whole in their 112-pixel squares 8 pixels left of the scroll bar (x 952
// to 1063, from 8 pixels below a row's top): on mode 0's first page "All" is unchecked, in
// yellow (only programmes 1 to 3 are in the lock set), and programmes 1 to 3 are checked, in white.
TEST(LockListInWindow, CheckBoxesStandWholeLeftOfTheScrollBar) {
    constexpr int BOX_X = 952;
    constexpr int BOX = 112;
    constexpr int BAR_X = 1072;
    constexpr uint16_t YELLOW = 0xFFE0;
    constexpr uint16_t WHITE = 0xFFFF;
    const int allTop = 240 + 8;
    const int firstTop = 240 + 180 + 8;
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "57"});
    // The texts and boxes fade in with the screen: full colours mark the finished frame.
    const auto shot = run.waitForScreen(
        [&](const Screenshot& s) {
            return s.rgb565At(890, 80) == 0xCA72 && s.count565(40, 256, 300, 93, YELLOW) > 50 &&
                   s.count565(BOX_X, allTop, BOX, BOX, YELLOW) > 400 &&
                   s.count565(BOX_X, firstTop, BOX, BOX, WHITE) > 400;
        },
        20s);
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();

    const struct {
        const char* what;
        int top;
        uint16_t colour;
        bool checked;
    } boxes[] = {{"All", allTop, YELLOW, false}, {"programme 1", firstTop, WHITE, true}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.what);
        // Whole: the box's ink spans most of its square and stays in it, clear of the bar.
        const Ink ink = inkOf(*shot, 900, b.top - 8, BAR_X - 900, 120, b.colour);
        EXPECT_GE(ink.x, BOX_X);
        EXPECT_LE(ink.x + ink.w, BOX_X + BOX);
        EXPECT_GE(ink.w, 84);
        EXPECT_GE(ink.y, b.top);
        EXPECT_LE(ink.y + ink.h, b.top + BOX);
        EXPECT_GE(ink.h, 84);
        // Checked: the mark inside the frame.
        const int inside = shot->count565(BOX_X + 28, b.top + 28, BOX - 56, BOX - 56, b.colour);
        if (b.checked) {
            EXPECT_GT(inside, 100);
        } else {
            EXPECT_EQ(inside, 0);
        }
        // Nothing of it beyond the bar, at the row's right end.
        EXPECT_EQ(shot->count565(1192, b.top - 8, 44, 120, b.colour), 0);
    }
    // The rows still run under the bar to their right end.
    EXPECT_EQ(shot->rgb565At(1220, allTop + 52), LIST_ROW);
}

INSTANTIATE_TEST_SUITE_P(Codes57To63, ProgramSelectInWindow,
                         testing::Values(SelectionCase{57, 0, 6, 4}, SelectionCase{58, 3, 4, 1},
                                         SelectionCase{59, 5, 6, 2}, SelectionCase{60, 2, 3, 2},
                                         SelectionCase{61, 1, 3, 4}, SelectionCase{62, 2, 3, 3},
                                         SelectionCase{63, 0, 3, 4}),
                         [](const testing::TestParamInfo<SelectionCase>& info) {
                             return "Code" + std::to_string(info.param.code);
                         });

}  // namespace
