/*
 * Checks where a text area puts its pixels. Each test lays text out, either in a
 * StandaloneTextArea or through the one-shot gfx_drawTextArea calls, draws it onto a TestCanvas
 * and reads the lit pixels back. runStarts reduces one row to the columns where lit runs begin,
 * and drawnLineTops reduces the canvas to the row above each line, so each case can state
 * positions as short integer lists. With the shared test font a letter lights 4 columns and
 * advances 5, a space advances 3, and lines are 12 rows apart.
 */
#include "gfx/text_area.h"
#include "test_canvas.h"
#include "test_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every area here uses this one font, so the 5-pixel letters, 3-pixel spaces and 12-row lines that
// the expected numbers assume hold throughout.
const trueFont* drawFont() { return areaFont().font(); }

// Columns where runs of lit pixels start in row y (letters are 4 solid columns, 1 apart).
std::vector<int> runStarts(TestCanvas& canvas, int y) {
    std::vector<int> starts;
    for (int x = 0; x < canvas.width(); ++x) {
        // A run starts at a lit pixel whose left neighbour is unlit or off the canvas. Each letter
        // is 4 solid columns, so "ab" drawn at x 0 gives {0, 5}.
        if (canvas.at(x, y) != 0 && (x == 0 || canvas.at(x - 1, y) == 0)) {
            starts.push_back(x);
        }
    }
    return starts;
}

// Line tops (rows just above a lit letter row) among the rows of the canvas.
std::vector<int> drawnLineTops(TestCanvas& canvas) {
    std::vector<int> tops;
    // A row counts as a top when it has no lit pixel and the row below it has one. Each separately
    // drawn line therefore gives one entry, listed from the top down.
    for (int y = 1; y < canvas.height(); ++y) {
        bool lit = false;
        bool litAbove = false;
        for (int x = 0; x < canvas.width(); ++x) {
            lit = lit || canvas.at(x, y) != 0;
            litAbove = litAbove || canvas.at(x, y - 1) != 0;
        }
        if (lit && !litAbove) {
            tops.push_back(y - 1);
        }
    }
    return tops;
}

struct AlignCase {
    const char* name;
    std::string text;
    int width;
    textAlign_type align;
    std::vector<int> starts;  // of the first line, at x 0
};

void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class TextAreaAlign : public testing::TestWithParam<AlignCase> {};

// Row 2 lies within the first line. "ab" takes 10 pixels, so right alignment in 25 starts at 15,
// and centring leaves 15 free, halved to 7. For "a b c d eeeeee" at width 36 the first line "a b c
// d" is 20 + 9 = 29 wide; its 7 free pixels widen the spaces by 3, 2 and 2, giving starts 0, 11,
// 21 and 31.
TEST_P(TextAreaAlign, FirstLineRuns) {
    const AlignCase& c = GetParam();
    TestCanvas canvas(80, 30);
    // The rectangle is x, y, width, height. The last argument of draw is the clip flag, which the
    // clipped test below sets to true.
    StandaloneTextArea area({0, 0, uint16_t(c.width), 30}, drawFont(), 0xFFFF, c.text);
    area.setAlign(c.align);
    area.draw(canvas.get(), 255, false);
    EXPECT_EQ(runStarts(canvas, 2), c.starts);
    EXPECT_TRUE(canvas.intact());
}

// Letters advance 5 (4 lit columns), spaces 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAreaAlign,
    testing::Values(
        AlignCase{"Left", "ab", 25, TEXT_ALIGN_LEFT, {0, 5}},
        AlignCase{"Right", "ab", 25, TEXT_ALIGN_RIGHT, {15, 20}},
        AlignCase{"CentreTruncates", "ab", 25, TEXT_ALIGN_CENTER, {7, 12}},
        AlignCase{"CentreFreeFive", "ab", 15, TEXT_ALIGN_CENTER, {2, 7}},
        AlignCase{"JustifiedLastLineIsLeft", "a b", 30, TEXT_ALIGN_JUSTIFY, {0, 8}},
        // free 7 over 3 spaces: the spaces widen by 3, 2 and 2
        AlignCase{"JustifyRemainderGoesToTheFirstSpaces", "a b c d eeeeee", 36, TEXT_ALIGN_JUSTIFY,
                  {0, 11, 21, 31}},
        // free 6 over 3 spaces: 2 each
        AlignCase{"JustifyEvenly", "a b c d eeeeee", 35, TEXT_ALIGN_JUSTIFY, {0, 10, 20, 30}},
        // the kept one of two spaces makes the line 3 too wide: the spaces narrow by 1
        AlignCase{"JustifyOverfullLineNarrowsSpaces", "aaa bb cc  dd", 41, TEXT_ALIGN_JUSTIFY,
                  {0, 5, 10, 17, 22, 29, 34}},
        AlignCase{"JustifyWithoutSpacesIsLeft", "abcdef ghijkl", 40, TEXT_ALIGN_JUSTIFY, {0, 5, 10, 15, 20, 25}}),
    [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

// The \> tag raises the indent level from the next line on and \< lowers it, so the three lines
// sit at levels 0, 1 and -1. Left-aligned in an area at x 20 they start at 20, 30 and 10. Rows 2,
// 14 and 26 fall inside lines one to three, 12 rows apart.
TEST(TextAreaDraw, IndentShiftsLinesAfterTheTagByTenPixelsALevel) {
    struct Case {
        textAlign_type align;
        std::vector<int> firstLine;
        std::vector<int> secondLine;
        std::vector<int> thirdLine;
    };
    const Case cases[] = {
        {TEXT_ALIGN_LEFT, {20}, {30}, {10}},
        {TEXT_ALIGN_RIGHT, {55}, {55}, {55}},  // the indentation comes out of the free width
    };
    for (const Case& c : cases) {
        TestCanvas canvas(80, 40);
        StandaloneTextArea area({20, 0, 40, 40}, drawFont(), 0xFFFF, "a\\>\nb\\<\\<\nc");
        area.setAlign(c.align);
        area.draw(canvas.get(), 255, false);
        EXPECT_EQ(runStarts(canvas, 2), c.firstLine);
        EXPECT_EQ(runStarts(canvas, 14), c.secondLine);
        EXPECT_EQ(runStarts(canvas, 26), c.thirdLine);
    }
}

// Line tops are 20 minus the scroll, 12 apart, and the largest scroll is 5 × 12 − 24 = 36. At
// scroll 13 the five lines would have tops 7, 19, 31, 43 and 55, and only 19, 31 and 43 are
// expected.
TEST(TextAreaDraw, VisibleLinesFollowTheScroll) {
    struct Case {
        int scroll;
        std::vector<int> tops;
    };
    // Area rows 20..43, lines 12 apart; partly visible lines are drawn whole.
    const Case cases[] = {{0, {20, 32, 44}}, {12, {8, 20, 32, 44}}, {13, {19, 31, 43}}, {36, {8, 20, 32}}};
    for (const Case& c : cases) {
        TestCanvas canvas(20, 80);
        StandaloneTextArea area({0, 20, 20, 24}, drawFont(), 0xFFFF, "a\nb\nc\nd\ne");
        // setScrollTop reports whether the offset changed, and scroll 0 on a new area changes
        // nothing. The assert below confirms that no offset was clamped, since all of them are
        // within 36.
        EXPECT_TRUE(area.setScrollTop(c.scroll) || c.scroll == 0);
        ASSERT_EQ(area.scrollTop(), c.scroll);
        area.draw(canvas.get(), 255, false);
        EXPECT_EQ(drawnLineTops(canvas), c.tops) << c.scroll;
    }
}

// The area spans columns 3 to 14 and rows 20 to 39. "abc" lights columns 3 to 16, and scroll 5
// starts the first line above the area, so the clip flag must cut both the right and the top
// overflow.
TEST(TextAreaDraw, ClippedDrawingStaysInsideTheArea) {
    TestCanvas canvas(40, 80);
    StandaloneTextArea area({3, 20, 12, 20}, drawFont(), 0xFFFF, "abc\nabc\nabc\nabc");
    area.setScrollTop(5);
    area.draw(canvas.get(), 255, true);
    size_t lit = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 3 && x < 15 && y >= 20 && y < 40;
            if (!inside) {
                ASSERT_EQ(canvas.at(x, y), 0) << x << "," << y;
            }
            lit += canvas.at(x, y) != 0;
        }
    }
    EXPECT_GT(lit, 0u);
}

// A zero height still yields one drawn line, while the layout keeps all three lines.
TEST(TextAreaDraw, ZeroHeightAreaDrawsOnlyItsFirstLine) {
    TestCanvas canvas(20, 60);
    StandaloneTextArea area({0, 0, 20, 0}, drawFont(), 0xFFFF, "a\nb\nc");
    area.draw(canvas.get(), 255, false);
    EXPECT_EQ(drawnLineTops(canvas), std::vector<int>{0});
    EXPECT_EQ(area.lineCount(), 3);
}

// Tag callback for the tests: \r sets the colour to full red, and every other tag leaves the
// context unchanged.
void redTag(wchar_t tag, textArea_dynamicContext* context) {
    if (tag == 'r') {
        context->colour = 0xF800;
    }
}

// 'a' is drawn in the base blue and 'b', after the \r tag, in red, both at alpha 128. Each 5-bit
// channel at 31 drops to 15, which gives 0x000F and 0x7800. textHeight is one 12-row line.
TEST(TextAreaDraw, PiecesKeepTheirColoursAndTheAlphaApplies) {
    TestCanvas canvas(40, 20);
    textArea_params params{TEXT_ALIGN_LEFT, 0, &redTag, 0, nullptr, false};
    gfx_drawTextAreaA(canvas.get(), 0x001F, 128, drawFont(), {0, 0, 40, 20}, &params, "a\\rb");
    EXPECT_EQ(canvas.at(0, 2), 0x000F);  // blue at alpha 128 over black
    EXPECT_EQ(canvas.at(5, 2), 0x7800);  // red at alpha 128
    EXPECT_EQ(params.textHeight, 12);
}

// With no target nothing is drawn and only textHeight is set, to lines × line skip. "aa bb cc dd"
// at width 30 breaks after "aa bb" (23 wide) into two lines: 24 rows at 100 percent and 20 at 90
// percent, where the skip is 10. A percentage of 0 keeps 100, and "a\n" has two lines.
TEST(TextAreaOneShot, NullTargetOnlyReportsTheHeight) {
    struct Case {
        const char* text;
        int lineSkipPercent;
        int height;
    };
    const Case cases[] = {{"", 0, 12}, {"aa bb cc dd", 0, 24}, {"aa bb cc dd", 90, 20}, {"a\n", 70, 16}};
    for (const Case& c : cases) {
        textArea_params params{TEXT_ALIGN_LEFT, c.lineSkipPercent, nullptr, -1, nullptr, false};
        gfx_drawTextArea(nullptr, 0xFFFF, drawFont(), {0, 0, 30, 0}, &params, c.text);
        EXPECT_EQ(params.textHeight, c.height) << c.text;
    }
}

// The one-shot call, its printf-style variant and an area object must give identical pixels.
// Passing no params gives justified text, so row 5 (area y 3 plus 2) shows the justified starts 0,
// 11, 21 and 31 shifted by the area's x of 2.
TEST(TextAreaOneShot, DrawsLikeAnAreaAndNullParamsMeanJustified) {
    const char* text = "a b c d eeeeee";
    TestCanvas oneShot(60, 40);
    gfx_drawTextArea(oneShot.get(), 0xFFFF, drawFont(), {2, 3, 36, 30}, nullptr, text);
    TestCanvas formatted(60, 40);
    gfx_drawTextAreaF(formatted.get(), 0xFFFF, drawFont(), {2, 3, 36, 30}, nullptr, "%s b %c d %s", "a", 'c', "eeeeee");
    TestCanvas object(60, 40);
    StandaloneTextArea area({2, 3, 36, 30}, drawFont(), 0xFFFF, text);
    area.draw(object.get(), 255, false);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            ASSERT_EQ(oneShot.at(x, y), object.at(x, y));
            ASSERT_EQ(formatted.at(x, y), object.at(x, y));
        }
    }
    EXPECT_EQ(runStarts(object, 5), (std::vector<int>{2, 13, 23, 33}));
}

// The area is 7 wide. 'b' would light columns 5 to 8, but the clip flag keeps only columns 5 and
// 6.
TEST(TextAreaOneShot, ClipFlagClipsToTheArea) {
    TestCanvas canvas(40, 40);
    textArea_params params{TEXT_ALIGN_LEFT, 0, nullptr, 0, nullptr, true};
    gfx_drawTextArea(canvas.get(), 0xFFFF, drawFont(), {0, 0, 7, 30}, &params, "abc");
    EXPECT_EQ(runStarts(canvas, 2), (std::vector<int>{0, 5}));
    EXPECT_EQ(canvas.at(6, 2), 0xFFFF);
    EXPECT_EQ(canvas.at(7, 2), 0);
}

}  // namespace
