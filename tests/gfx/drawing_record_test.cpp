// A drawing kept as a record and done again gives the drawing's own pixels, whatever lay under
// them: thick overlapping anti-aliased lines, glyphs whose boxes overlap with partial levels, the
// one-pixel blends of a span loop, at an offset and clipped.

#include "gfx/drawing_record.h"

#include "gfx/blend.h"
#include "gfx/blitters.h"
#include "gfx/fonts.h"
#include "gfx/glyph_decoder.h"
#include "gfx/line.h"
#include "test_canvas.h"
#include "test_font.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using gfxAlgorithms::TrueFont::Bounds;

struct Line {
    int x1, y1, x2, y2, width;
};

// Lines like the template band's: wide, 4 pixels apart, each over much of the one before, and
// some reaching beyond the image.
std::vector<Line> bandLines() {
    std::vector<Line> lines;
    int prevY = 60;
    for (int i = 0; i < 40; ++i) {
        const int y = 20 + (i * 37) % 70;
        lines.push_back({4 * i - 10, prevY, 4 * i + 2, y, 9 + i % 11});
        prevY = y;
    }
    lines.push_back({-30, 50, 200, -40, 6});  // steep and shallow parts outside
    lines.push_back({170, 10, 150, 130, 5});
    return lines;
}

TEST(DrawingRecord, OverlappingAntiAliasedLinesReplayToTheSamePixels) {
    constexpr uint16_t colour = 0xFFE0;
    TestCanvas drawn(160, 100);
    TestCanvas replayed(160, 100);
    DrawingRecord::Recording recording(160, 100);
    for (const Line& l : bandLines()) {
        gfx_recordAAline(recording, l.x1, l.y1, l.x2, l.y2, colour, l.width);
    }
    const DrawingRecord record = recording.finish();
    ASSERT_TRUE(record.valid());
    for (uint32_t seed : {1u, 2u, 3u}) {
        drawn.fillNoise(seed);
        replayed.fillNoise(seed);
        for (const Line& l : bandLines()) {
            gfx_drawAAline(drawn.get(), l.x1, l.y1, l.x2, l.y2, colour, l.width);
        }
        record.replay(replayed.get());
        EXPECT_EQ(drawn.differences(replayed), 0u) << "background " << seed;
        EXPECT_TRUE(replayed.intact());
    }
}

// Glyphs 4 wide that advance by 2, with partial levels: each box lies half over the one before,
// so pixels take two blends, and an opaque column meets partial ones on either side.
const TestFont& overlapFont() {
    static const TestFont font(8, -1, 8,
                               {
                                   // levels 10 20 31 5 on each of 3 rows
                                   {'o', 2, -1, 4, 3, 2, {0x51, 0xA1, 0xF9, 0x29, 0x51, 0xA1, 0xF9, 0x29, 0x51, 0xA1, 0xF9, 0x29}},
                                   // levels 31 3 on 2 rows
                                   {'i', 2, 0, 2, 2, 1, {0xF9, 0x19, 0xF9, 0x19}},
                               });
    return font;
}

// `text` as the library draws it without any record.
void drawDirect(image* target, const Bounds& bounds, uint16_t colour, uint8_t alpha, const trueFont* font, int x,
                int y, const char* text) {
    gfxAlgorithms::RGB565::blitAlpha blitter(target, 0, 0, alpha);
    gfxAlgorithms::TrueFont::decodeText(blitter, bounds, font, x, y, text, colour);
    __hwalpha = 255;
}

DrawingRecord recordText(uint16_t colour, uint8_t alpha, const trueFont* font, const char* text) {
    DrawingRecord::Recording recording(0xFFFF, 0xFFFF, alpha);
    DrawingRecord::Recorder recorder(&recording);
    constexpr int far = INT_MAX / 4;
    gfxAlgorithms::TrueFont::decodeText(recorder, Bounds{-far, -far, far, far}, font, 0, 0, text, colour);
    return recording.finish();
}

TEST(DrawingRecord, TextReplayedAtAnOffsetAndClippedIsTheDrawnText) {
    struct Case {
        const trueFont* font;
        const char* text;
        uint8_t alpha;
        Bounds clip;
        int x, y;
    };
    const Case cases[] = {
        {overlapFont().font(), "ooiooiio", 255, {0, 0, 39, 19}, 3, 4},
        {overlapFont().font(), "oooo", 140, {0, 0, 39, 19}, -1, -2},   // cut at the top left
        {overlapFont().font(), "oioioi", 255, {5, 5, 9, 6}, 2, 3},     // a small clip
        {font_segoe_12, "Stimulation 12 mA", 255, {0, 0, 39, 19}, -30, -20},
        {font_segoe_10, "\xC3\x89t\xC3\xA9 fj", 200, {0, 0, 39, 19}, 1, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DrawingRecord record = recordText(0x07FF, c.alpha, c.font, c.text);
        ASSERT_TRUE(record.valid());
        TestCanvas drawn(40, 20);
        TestCanvas replayed(40, 20);
        drawn.fillNoise(7);
        replayed.fillNoise(7);
        drawDirect(drawn.get(), c.clip, 0x07FF, c.alpha, c.font, c.x, c.y, c.text);
        record.replay(replayed.get(), c.x, c.y, {c.clip.left, c.clip.top, c.clip.right, c.clip.bottom});
        EXPECT_EQ(drawn.differences(replayed), 0u);
        EXPECT_TRUE(replayed.intact());
    }
}

TEST(DrawingRecord, ADrawingInTwoColoursIsNotKept) {
    DrawingRecord::Recording recording(50, 50);
    gfx_recordAAline(recording, 0, 10, 40, 12, 0xF800, 4);
    gfx_recordAAline(recording, 0, 20, 40, 22, 0x001F, 4);
    EXPECT_FALSE(recording.finish().valid());
}

// The per-pixel weights of a replay give what the blitters' blends give, weight by weight.
TEST(DrawingRecord, BlendingWithAWeightPerPixelIsTheBlittersBlend) {
    std::mt19937 random(5);
    std::vector<uint16_t> pixels(33 * 64);
    std::vector<uint8_t> weights(pixels.size());
    std::vector<uint16_t> expected(pixels.size());
    const uint16_t colour = 0x9A6D;
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint16_t(random());
        weights[i] = uint8_t(i % 33);
        expected[i] = weights[i] == 32 ? colour : gfx_blendWeighted(pixels[i], colour, weights[i]);
    }
    gfx_blendSpanWeights(pixels.data(), colour, weights.data(), uint32_t(pixels.size()));
    EXPECT_EQ(pixels, expected);
}

}  // namespace
