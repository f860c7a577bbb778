#include "gfx/text.h"
#include "test_font.h"

#include <gtest/gtest.h>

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

}  // namespace
