#include "gfx/fonts.h"
#include "gfx/text.h"
#include "test_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct SizeCase {
    const char* text;
    int width;
    int height;
};

TEST(SizeText, WidthIsTheSumOfAdvancesAndHeightTheLowestRowCovered) {
    const SizeCase cases[] = {
        {"", 0, 0},
        {"A", 4, 6},
        {" ", 2, 6},          // the empty space box sits on the baseline
        {"AAB", 13, 6},
        {"Ag", 7, 9},
        {"z", 7, 4},          // printable ASCII found in the code table
        {"\xC3\xA9", 5, 6},
        {"\xC3\xA3", 6, 5},   // missing: measured as the white square
        {"\n", 6, 5},         // control characters have no glyph either
        {"\x80", 6, 5},       // a stray continuation byte is '?', which the font lacks
        {"A\xC3", 10, 6},     // a sequence cut by the end is a missing character
        {"\xF0\x90\x80\x80z", 13, 5},  // a character beyond 16 bits does not end the text
    };
    for (const SizeCase& c : cases) {
        int width = -1;
        int height = -1;
        gfx_sizeText(sampleFont().font(), &width, &height, c.text);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(SizeText, CharactersAreSkippedWhenTheFontHasNoWhiteSquare) {
    const TestFont noSquare(12, -3, 12, {{'A', 4, 1, 3, 5, 4, {0xF8}}});
    int width = -1;
    int height = -1;
    gfx_sizeText(noSquare.font(), &width, &height, "A\xC3\xA3" "A?");
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 6);
}

TEST(SizeText, EitherOutputMayBeNull) {
    int width = -1;
    int height = -1;
    gfx_sizeText(sampleFont().font(), &width, nullptr, "Ag");
    gfx_sizeText(sampleFont().font(), nullptr, &height, "Ag");
    gfx_sizeText(sampleFont().font(), nullptr, nullptr, "Ag");
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 9);
}

TEST(SizeText, FormattedTextIsCutAt255Bytes) {
    int width = 0;
    gfx_sizeTextF(sampleFont().font(), &width, nullptr, "%sB%d", "A", 7);  // '7' is missing
    EXPECT_EQ(width, 4 + 5 + 6);
    const std::string many(300, 'A');
    gfx_sizeTextF(sampleFont().font(), &width, nullptr, "%s", many.c_str());
    EXPECT_EQ(width, 255 * 4);
}

struct TrimCase {
    const char* text;
    int maxWidth;
    int length;
};

TEST(TrimText, LongestPrefixNarrowerThanTheWidthEndingOnAWholeCharacter) {
    const TrimCase cases[] = {
        {"AAAA", 17, 4},   // already fits: whole length
        {"AAAA", 16, 3},   // equal width does not fit
        {"AAAA", 9, 2},
        {"AAAA", 4, 0},
        {"AAAA", 0, 0},
        {"AAAA", -5, 0},
        {"", 10, 0},
        {"\xC3\xA9\xC3\xA9", 6, 2},    // two bytes per character: never one byte of a pair
        {"\xC3\xA9\xC3\xA9", 11, 4},
        {"\xC3\xA9\xC3\xA9", 10, 2},
        {"A\xE2\x96\xA1" "A", 11, 4},  // a three-byte character kept whole
        {"A\xE2\x96\xA1" "A", 10, 1},
    };
    for (const TrimCase& c : cases) {
        EXPECT_EQ(gfx_trimText(sampleFont().font(), c.maxWidth, c.text), c.length)
            << c.text << " " << c.maxWidth;
    }
}

TEST(TrimText, FormattedVariantTrimsTheFormattedText) {
    EXPECT_EQ(gfx_trimTextF(sampleFont().font(), 9, "%c%c%c", 'A', 'A', 'A'), 2);
}

// The built-in fonts' glyph boxes hold their ink tightly: the columns the measure gives are the
// first and the last that a drawing of the text inks (give or take a column of the faintest
// level, which leaves no trace in white on black), also beside the advance (a negative bearing,
// a last glyph narrower or wider than its advance).
TEST(TextInkColumns, TheColumnsADrawingOfTheTextInks) {
    struct Case {
        const trueFont* font;
        const char* text;
    };
    const Case cases[] = {{font_segoe, "88"}, {font_segoe, "31"}, {font_segoe_12, "Wj"}, {font_segoe_14, "(Work"},
                          {font_segoe_17, "f"}, {font_segoe_12, "1. Stress"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int width = 0;
        gfx_sizeText(c.font, &width, nullptr, c.text);
        const int pen = 100;
        image* canvas = gfx_createImage(width + 2 * pen, 3 * c.font->lineHeight);
        ASSERT_NE(canvas, nullptr);
        gfx_drawTextA(canvas, 0xFFFF, 255, c.font, pen, c.font->lineHeight, c.text);
        int first = canvas->width;
        int last = -1;
        const uint16_t* pixels = gfx_imagePixels(canvas);
        for (int y = 0; y < canvas->height; ++y) {
            for (int x = 0; x < canvas->width; ++x) {
                if (pixels[y * canvas->width + x] != 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        gfx_destroyImage(canvas);
        int left = -1;
        int right = -1;
        gfx_textInkColumns(c.font, c.text, &left, &right);
        EXPECT_LE(left, first - pen);
        EXPECT_GE(left, first - pen - 1);
        EXPECT_GE(right, last - pen);
        EXPECT_LE(right, last - pen + 1);
    }
    int left = -1;
    int right = -1;
    gfx_textInkColumns(font_segoe, "", &left, &right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    gfx_textInkColumns(font_segoe, " ", nullptr, &right);  // a space has no ink
    EXPECT_EQ(right, 0);
}

}  // namespace
