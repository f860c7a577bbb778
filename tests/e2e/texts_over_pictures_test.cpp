// Texts that screens write over or beside our pictures stay readable in the real window: the lock
// screen's counts sit on their tiles' colour with none of the group pictures around them, and its
// message line is free of the EMG picture above the EMG tile; on the electrode placement pages
// the probe page's labels and the muscle's name have nothing but the picture's background around
// them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/fonts.h"
#include "gfx/text.h"
#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;

struct Box {
    int x0, y0, x1, y1;  // inclusive
};

Box grown(const Box& b, int by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

bool inside(const Box& b, int x, int y) { return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1; }

std::string hex(uint16_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", unsigned(colour));
    return text;
}

// The pixels of the band from `from` to `to` pixels outside `box`, restricted to `within`, that are
// not `colour`, described for a failure message; empty when there are none.
std::string strangersAround(const Screenshot& shot, const Box& box, int from, int to, const Box& within,
                            uint16_t colour) {
    const Box outer = grown(box, to);
    const Box inner = grown(box, from - 1);
    int count = 0;
    std::string first;
    for (int y = outer.y0; y <= outer.y1; ++y) {
        for (int x = outer.x0; x <= outer.x1; ++x) {
            if (inside(inner, x, y) || !inside(within, x, y)) {
                continue;
            }
            const uint16_t pixel = shot.rgb565At(x, y);
            if (pixel != colour && count++ == 0) {
                char where[48];
                std::snprintf(where, sizeof where, " first at (%d, %d): %04X", x, y, unsigned(pixel));
                first = where;
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels not " + hex(colour) + first;
}

// The first screenshot that `shows` accepts and that the next one repeats: a screen coming in
// fades and settles over a few frames.
std::optional<Screenshot> settledScreen(DeviceRun& run, const std::function<bool(const Screenshot&)>& shows) {
    Screenshot previous;
    return run.waitForScreen(
        [&](const Screenshot& s) {
            const bool accepted = shows(s);
            const bool settled = accepted && s.rgb == previous.rgb;
            previous = accepted ? s : Screenshot{};
            return settled;
        },
        20s);
}

// ---- The lock screen ---------------------------------------------------------------------------

constexpr uint16_t TILE_FILL = 0x8A57;  // the group tiles' colours, config_colors_TYPE03, not pressed
constexpr uint16_t COUNT_WHITE = 0xFFFF;
constexpr uint16_t TOTAL_GREY = 0x8410;

// A channel of an RGB565 colour scaled to 0..255.
int channel(uint16_t c, int k) {
    return k == 0 ? ((c >> 11) & 31) * 255 / 31 : k == 1 ? ((c >> 5) & 63) * 255 / 63 : (c & 31) * 255 / 31;
}

// The pixel mixes `ink` with `paper` (each channel between the two, give or take a step).
bool blendOf(uint16_t pixel, uint16_t ink, uint16_t paper) {
    for (int k = 0; k < 3; ++k) {
        const int lo = std::min(channel(ink, k), channel(paper, k)) - 9;
        const int hi = std::max(channel(ink, k), channel(paper, k)) + 9;
        if (channel(pixel, k) < lo || channel(pixel, k) > hi) {
            return false;
        }
    }
    return true;
}

struct Count {
    const char* group;
    int x, y;          // the count's place; the total stands 68 pixels further right
    Box tileFill;      // the tile's inside, clear of its outline and corners
    const char* count;
    const char* total;
};

// Every group of the four-channel lock screen, all programmes locked (the script's "groups").
const Count COUNTS[] = {
    {"EMG", 820, 380, {792, 216, 1000, 424}, "12", "/12"},
    {"TENS", 1072, 380, {1048, 216, 1256, 424}, "10", "/10"},
    {"NMES", 820, 632, {792, 472, 1000, 680}, "10", "/10"},
    {"FES", 1072, 632, {1048, 472, 1256, 680}, "10", "/10"},
};

// The rows of a count's digits: below the top of the font's line and above the tile's outline.
constexpr int DIGITS_TOP = 2;
constexpr int DIGITS_BOTTOM = 44;

TEST(TextsOverPictures, LockScreenCountsStandOnTheirTilesColour) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "12/groups"});
    // Every group tile and the preset panel's three sets shown; the clock on its tile.
    const auto shot = settledScreen(run, [](const Screenshot& s) {
        return s.rgb565At(1050, 222) == TILE_FILL && s.rgb565At(794, 474) == TILE_FILL &&
               s.rgb565At(1050, 474) == TILE_FILL && s.count565(300, 290, 160, 190, 0xAB5B) > 2000 &&
               s.count565(40, 720, 680, 200, 0xDB79) > 40000;
    });
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();

    for (const Count& c : COUNTS) {
        SCOPED_TRACE(c.group);
        int countWidth = 0;
        int totalWidth = 0;
        gfx_sizeText(font_segoe_12, &countWidth, nullptr, c.count);
        gfx_sizeText(font_segoe_12, &totalWidth, nullptr, c.total);
        const Box text{c.x, c.y + DIGITS_TOP, c.x + 68 + totalWidth - 1, c.y + DIGITS_BOTTOM};
        // Nothing of a picture near the count: only the tile's colour in a band around it.
        EXPECT_EQ(strangersAround(*shot, text, 1, 6, c.tileFill, TILE_FILL), "");
        // Inside, the count in white and the total in grey, each over the tile's colour.
        int white = 0;
        int grey = 0;
        std::string strangers;
        for (int y = text.y0; y <= text.y1; ++y) {
            for (int x = text.x0; x <= text.x1; ++x) {
                const uint16_t pixel = shot->rgb565At(x, y);
                white += pixel == COUNT_WHITE && x < c.x + countWidth;
                grey += pixel == TOTAL_GREY && x >= c.x + 68;
                if (strangers.empty() && pixel != TILE_FILL && !blendOf(pixel, COUNT_WHITE, TILE_FILL) &&
                    !blendOf(pixel, TOTAL_GREY, TILE_FILL)) {
                    char where[48];
                    std::snprintf(where, sizeof where, "(%d, %d) is %04X", x, y, unsigned(pixel));
                    strangers = where;
                }
            }
        }
        EXPECT_EQ(strangers, "");
        EXPECT_GT(white, 40);
        EXPECT_GT(grey, 40);
    }

    // The rows between the message line's top and the EMG tile belong to the message: the EMG
    // picture, which begins 48 pixels above the tile, draws nothing white there.
    EXPECT_EQ(shot->count565(768, 132, 256, 76, 0xFFFF), 0);
    EXPECT_GT(shot->count565(120, 132, 1120, 76, 0xFFE0), 200);  // the message, yellow
}

// ---- The electrode placement pages -------------------------------------------------------------

constexpr uint16_t PICTURE_PAPER = 0xF7BE;  // our placement pictures' background, #f4f4f4
constexpr uint16_t LABEL_INK = 0x0000;

// The box of the label's black pixels inside `area`, or a box with x1 < x0 when there are none.
Box inkBox(const Screenshot& shot, const Box& area) {
    Box ink{area.x1 + 1, area.y1 + 1, area.x0 - 1, area.y0 - 1};
    for (int y = area.y0; y <= area.y1; ++y) {
        for (int x = area.x0; x <= area.x1; ++x) {
            if (shot.rgb565At(x, y) == LABEL_INK) {
                ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
            }
        }
    }
    return ink;
}

// Black text antialiased on the light grey paper gives greys; a picture's colours are not grey.
bool neutral(uint16_t pixel) {
    const int r = channel(pixel, 0), g = channel(pixel, 1), b = channel(pixel, 2);
    return std::abs(r - g) <= 10 && std::abs(g - b) <= 10;
}

struct Label {
    const char* name;
    Box area;  // where the screen writes it: a text area, or the line from a text's place
};

void expectLabelsClear(const Screenshot& shot, const std::vector<Label>& labels) {
    const Box frame{0, 0, 1279, 959};
    for (const Label& label : labels) {
        SCOPED_TRACE(label.name);
        const Box ink = inkBox(shot, label.area);
        ASSERT_LE(ink.x0, ink.x1) << "no text";
        // Paper all round, a few pixels out from the text's antialiased edge.
        EXPECT_EQ(strangersAround(shot, ink, 3, 7, frame, PICTURE_PAPER), "");
        int coloured = 0;
        for (int y = ink.y0; y <= ink.y1; ++y) {
            for (int x = ink.x0; x <= ink.x1; ++x) {
                coloured += !neutral(shot.rgb565At(x, y));
            }
        }
        EXPECT_EQ(coloured, 0) << "a picture's colours among the letters";
    }
}

struct Program {
    const char* name;
    int lineHeight;  // of the screen's small font in this build
};

void PrintTo(const Program& program, std::ostream* os) { *os << program.name; }

class ElectrodePages : public testing::TestWithParam<Program> {};

TEST_P(ElectrodePages, ProbeLabelsStandBesideTheParts) {
    XDisplay display;
    DeviceRun run(display, GetParam().name, {"--show", "69"});
    // The probe picture from x 0, under the header: its paper at the left edge and the right.
    const auto shot = settledScreen(run, [](const Screenshot& s) {
        return s.rgb565At(4, 210) == PICTURE_PAPER && s.rgb565At(1270, 950) == PICTURE_PAPER;
    });
    ASSERT_TRUE(shot.has_value()) << run.mirror().process().output() << run.device().output();
    // Single lines in font_segoe_10 (55 rows) from their places; the text areas as placed, with
    // room for a last line that runs past an area's foot.
    expectLabelsClear(*shot, {{"Uterus", {300, 220, 540, 274}},
                              {"Rectum", {160, 852, 560, 906}},
                              {"Vaginal Probe", {400, 732, 639, 871}},
                              {"Metal plates", {600, 220, 1239, 439}},
                              {"Your body outline", {960, 440, 1239, 659}},
                              {"Neck of the probe", {720, 800, 1199, 939}}});
}

TEST_P(ElectrodePages, MuscleNamesStandAboveTheOutlines) {
    XDisplay display;
    DeviceRun run(display, GetParam().name, {"--show", "66"}, true);
    const int lineHeight = GetParam().lineHeight;
    // Areas 2 and 3, first pages: "Waist Line Shaping" over the back, "Adductors" over the legs;
    // the name is written at (292, 208), the settings panel below the picture is white.
    int shownName = -1;
    for (const char* code : {"66", "67"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(run.play(std::string("show ") + code)) << run.device().output();
        const auto shot = settledScreen(run, [&](const Screenshot& s) {
            const int name = s.count565(292, 208, 700, lineHeight, LABEL_INK);
            return s.rgb565At(286, 204) == PICTURE_PAPER && name > 50 && name != shownName &&
                   s.count565(300, 830, 600, 120, 0xFFFF) > 20000;
        });
        ASSERT_TRUE(shot.has_value()) << run.mirror().process().output();
        shownName = shot->count565(292, 208, 700, lineHeight, LABEL_INK);
        expectLabelsClear(*shot, {{"muscle", {292, 208, 991, 208 + lineHeight - 1}}});
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ElectrodePages,
                         testing::Values(Program{"mirror_vyn_4_zmq", 67}, Program{"mirror_vyn_zmq", 77}),
                         [](const testing::TestParamInfo<Program>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
