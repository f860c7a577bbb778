// Properties of the built-in fonts that hold for any typeface rendered into them: the fixed
// metrics, the character sets, a well-formed record, and the rows of the smallest font.

#include "gfx/fonts.h"
#include "gfx/text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Expected values for one built-in font: the pointer under test, the four metrics its record must
// hold, and every code point it must contain, no more and no fewer.
struct BuiltinFont {
    const char* name;
    const trueFont* font;
    int height;
    int baselineShift;
    int descentLine;
    int lineHeight;
    std::vector<unsigned> characters;
};

// Builds the shared set: the 95 printable ASCII codes 0x20 to 0x7E, then 80 further code points,
// 175 in all; order does not matter because the tests turn it into a std::set.
std::vector<unsigned> fullSet() {
    std::vector<unsigned> set;
    for (unsigned c = 0x20; c <= 0x7E; ++c) {
        set.push_back(c);
    }
    for (unsigned c : {0x00A1, 0x00B5, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
                       0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CD, 0x00CE, 0x00CF, 0x00D1, 0x00D3, 0x00D4,
                       0x00D6, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DF, 0x00E0, 0x00E1, 0x00E2,
                       0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00ED, 0x00EE,
                       0x00EF, 0x00F1, 0x00F3, 0x00F4, 0x00F6, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC,
                       0x00FF, 0x0104, 0x0105, 0x0106, 0x0107, 0x010C, 0x010D, 0x0118, 0x0119, 0x0141,
                       0x0142, 0x0143, 0x0144, 0x0152, 0x0153, 0x015A, 0x015B, 0x0160, 0x0161, 0x0178,
                       0x0179, 0x017A, 0x017B, 0x017C, 0x017D, 0x017E, 0x03BC, 0x2013, 0x2019, 0x25A1}) {
        set.push_back(c);
    }
    return set;
}

// Both vectors are taken by value and the extra codes are appended, so one font can extend
// fullSet() without changing the list the others use.
std::vector<unsigned> plus(std::vector<unsigned> set, std::vector<unsigned> more) {
    set.insert(set.end(), more.begin(), more.end());
    return set;
}

// Each byte of the text becomes one code point, and 0x25A1 is appended so the digit-only fonts
// hold it just as fullSet() does.
std::vector<unsigned> ascii(const std::string& text) {
    std::vector<unsigned> set(text.begin(), text.end());
    set.push_back(0x25A1);
    return set;
}

// Built once on first call and kept for the process; only font_segoe_12 adds code points to the
// full set, and the four ascii() fonts hold just the characters of their string plus 0x25A1.
const std::vector<BuiltinFont>& builtinFonts() {
    static const std::vector<BuiltinFont> fonts = {
        {"font_segoe_10", font_segoe_10, 55, -11, 43, 55, fullSet()},
        {"font_segoe_12", font_segoe_12, 67, -14, 52, 66,
         plus(fullSet(), {0x00A0, 0x00CC, 0x00D2, 0x00EC, 0x00F2, 0x201C, 0x201D})},
        {"font_segoe_14", font_segoe_14, 77, -16, 60, 77, fullSet()},
        {"font_segoe_17", font_segoe_17, 93, -19, 73, 93, fullSet()},
        {"font_segoe", font_segoe, 110, -23, 86, 109, fullSet()},
        {"font_segoe_18b", font_segoe_18b, 99, -21, 77, 99, fullSet()},
        {"font_segoe_b", font_segoe_b, 110, -23, 86, 109, ascii(" 0123456789")},
        {"font_segoe_14b", font_segoe_14b, 77, -16, 60, 77, ascii(" 0123456789")},
        {"font_segoe_28b", font_segoe_28b, 153, -32, 120, 153, ascii(" -.0123456789\\")},
        {"font_segoe_33b", font_segoe_33b, 181, -38, 142, 180, ascii(" %.0123456789ABCDEFIMNORSTUY\\s")},
    };
    return fonts;
}

// Little-endian reads with no alignment needed: bytes 0x34 0x12 give 0x1234, and read32 puts the
// second 16-bit word above the first.
unsigned read16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t read32(const uint8_t* p) { return read16(p) | (uint32_t(read16(p + 2)) << 16); }

// Bytes a code stream takes to cover `pixels` pixels, or -1 if it runs out first.
int streamLength(const uint8_t* codes, int available, int pixels) {
    int covered = 0;
    for (int i = 0; i < available; ++i) {
        // The low three bits of each byte are a run length, and a run of 0 covers all remaining
        // pixels at once; with pixels 10 and runs 3, 4, 3, the third byte brings covered to 10 and
        // the result is 3.
        const int run = codes[i] & 7;
        covered = run == 0 ? pixels : covered + run;
        if (covered >= pixels) {
            return i + 1;
        }
    }
    // Reached only when the bytes run out first; with pixels 0 that happens only when there are no
    // bytes, because any byte meets covered >= 0 and returns 1.
    return pixels == 0 ? 0 : -1;
}

// googletest finds this overload by argument-dependent lookup, so a failing case prints only the
// font name instead of the struct's raw bytes.
void PrintTo(const BuiltinFont& f, std::ostream* out) { *out << f.name; }

class BuiltinFonts : public testing::TestWithParam<BuiltinFont> {};

TEST_P(BuiltinFonts, MetricsAreTheFixedOnes) {
    const BuiltinFont& f = GetParam();
    EXPECT_EQ(f.font->height, f.height);
    EXPECT_EQ(f.font->baselineShift, f.baselineShift);
    EXPECT_EQ(f.font->descentLine, f.descentLine);
    EXPECT_EQ(f.font->lineHeight, f.lineHeight);
}

TEST_P(BuiltinFonts, HoldExactlyTheirCharacterSet) {
    const BuiltinFont& f = GetParam();
    const std::set<unsigned> wanted(f.characters.begin(), f.characters.end());
    // Scanning the whole range 1 to 0xFFFF catches an extra glyph as well as a missing one; ASSERT
    // stops at the first mismatch instead of piling up thousands of failures.
    for (unsigned c = 1; c <= 0xFFFF; ++c) {
        const bool has = gfx_fontFindGlyph(f.font, c) != nullptr;
        ASSERT_EQ(has, wanted.count(c) == 1) << std::hex << "U+" << c;
    }
}

TEST_P(BuiltinFonts, RecordIsWellFormed) {
    const BuiltinFont& f = GetParam();
    // The record is read as raw bytes: a 16-bit glyph count at byte 196, then from byte 198 count
    // 16-bit codes followed by count 32-bit offsets (6 bytes per glyph), then the glyph area,
    // which opens with its 32-bit data size.
    const auto* bytes = reinterpret_cast<const uint8_t*>(f.font);
    const unsigned count = read16(bytes + 196);
    const uint8_t* codes = bytes + 198;
    const uint8_t* glyphArea = codes + 6 * count;
    const uint32_t dataSize = read32(glyphArea);

    // A std::set counts a glyph reached from both tables only once, and the walk below visits the
    // offsets in ascending order.
    std::set<uint32_t> offsets;
    // The 95 16-bit entries from byte 4 form the quick table; an entry of 0 means no glyph.
    for (unsigned i = 0; i < 95; ++i) {
        const unsigned offset = read16(bytes + 4 + 2 * i);
        if (offset != 0) {
            offsets.insert(offset);
        }
    }
    for (unsigned i = 0; i < count; ++i) {
        const unsigned code = read16(codes + 2 * i);
        const uint32_t offset = read32(codes + 2 * count + 4 * i);
        if (i > 0) {
            EXPECT_LT(read16(codes + 2 * (i - 1)), code) << "codes ascend without duplicates";
        }
        if (code >= 0x20 && code <= 0x7E) {
            EXPECT_GT(offset, 0xFFFFu) << "printable ASCII leaves the quick table only out of its reach";
        }
        offsets.insert(offset);
    }
    // The records follow each other without gaps from offset 4, each stream exactly covering
    // its box.
    uint32_t expected = 4;
    // Each offset must equal the end of the previous record, starting at 4 just past the size
    // word; a record is an 8-byte header plus codeBytes of stream, and the last one must end at
    // dataSize + 4.
    for (uint32_t offset : offsets) {
        ASSERT_EQ(offset, expected);
        // The header must fit before gfx_glyphFields reads it, and the stream must fit before
        // streamLength scans it.
        ASSERT_LE(offset + 8, dataSize + 4);
        const gfx_glyph glyph = gfx_glyphFields(glyphArea + offset);
        ASSERT_LE(offset + 8 + uint32_t(glyph.codeBytes), dataSize + 4);
        EXPECT_EQ(streamLength(glyph.codes, glyph.codeBytes, glyph.width * glyph.height), glyph.codeBytes)
            << "glyph at " << offset;
        expected = offset + 8 + uint32_t(glyph.codeBytes);
    }
    EXPECT_EQ(expected, dataSize + 4);
}

TEST_P(BuiltinFonts, MissingCharactersMeasureAsTheWhiteSquare) {
    const BuiltinFont& f = GetParam();
    int squareWidth = 0;
    int squareHeight = 0;
    // Only the reference width must be positive; each missing input must match it in both width
    // and height.
    gfx_sizeText(f.font, &squareWidth, &squareHeight, "\xE2\x96\xA1");
    EXPECT_GT(squareWidth, 0);
    for (const char* missing : {"\xC3\xA3", "\t", "\xE4\xB8\x80"}) {
        int width = 0;
        int height = 0;
        gfx_sizeText(f.font, &width, &height, missing);
        EXPECT_EQ(width, squareWidth);
        EXPECT_EQ(height, squareHeight);
    }
}

TEST_P(BuiltinFonts, DigitsShareOneBaselineAndSpacesSitOnIt) {
    const BuiltinFont& f = GetParam();
    int spaceHeight = 0;
    // The height of a lone space serves as the baseline row; the width pointer is nullptr because
    // only the height is needed.
    gfx_sizeText(f.font, nullptr, &spaceHeight, " ");
    for (char digit : std::string("0123456789")) {
        const gfx_glyph glyph = gfx_glyphFields(gfx_fontFindGlyph(f.font, unsigned(digit)));
        // Bottom row of the digit in line coordinates: for font_segoe_10 the space measures 33 and
        // baselineShift is -11, so a digit with top + height = 44 ends exactly there.
        const int bottom = f.baselineShift + glyph.top + glyph.height;
        // round digits overshoot the baseline by a row at most
        EXPECT_NEAR(bottom, spaceHeight, 1) << digit;
    }
    // The baseline must lie above the descent line, e.g. 33 < 43 for font_segoe_10.
    EXPECT_LT(spaceHeight, f.descentLine);
}

// The generator names each case after its font, e.g.
// All/BuiltinFonts.MetricsAreTheFixedOnes/font_segoe_10.
INSTANTIATE_TEST_SUITE_P(All, BuiltinFonts, testing::ValuesIn(builtinFonts()),
                         [](const testing::TestParamInfo<BuiltinFont>& info) { return std::string(info.param.name); });

// A firstRow below 0 means the top row is not checked; the descender letters use this.
struct RowCase {
    const char* text;
    int firstRow;
    int lastRow;
};

// The drawing y is the top of the line: capitals of font_segoe_10 stand on rows 4 to 32 and
// descenders reach row 42.
TEST(FontSegoe10, RowsOfCapitalsAndDescenders) {
    const RowCase cases[] = {{"A", 4, 32}, {"H", 4, 32}, {"E", 4, 32}, {"g", -1, 42}, {"p", -1, 42}};
    for (const RowCase& c : cases) {
        const gfx_glyph glyph = gfx_glyphFields(gfx_fontFindGlyph(font_segoe_10, unsigned(c.text[0])));
        // With baselineShift -11, a capital whose glyph.top is 15 starts on row 4, and a height of
        // 29 ends it on row 32.
        const int first = font_segoe_10->baselineShift + glyph.top;
        if (c.firstRow >= 0) {
            EXPECT_EQ(first, c.firstRow) << c.text;
        }
        EXPECT_EQ(first + glyph.height - 1, c.lastRow) << c.text;
        int height = 0;
        gfx_sizeText(font_segoe_10, nullptr, &height, c.text);
        // The measured height is one past the last row: 33 for capitals and 43 for descenders,
        // which matches descentLine 43 in the table.
        EXPECT_EQ(height, c.lastRow + 1) << c.text;
    }
    int height = 0;
    gfx_sizeText(font_segoe_10, nullptr, &height, " ");
    EXPECT_EQ(height, 33);
}

TEST(FontSegoe10, AStrayContinuationByteIsAQuestionMark) {
    int strayWidth = 0;
    int questionWidth = 0;
    // The literal is split so that b is not read as part of the hex escape; the lone 0x80 byte
    // must measure like '?'.
    gfx_sizeText(font_segoe_10, &strayWidth, nullptr, "a\x80" "b");
    gfx_sizeText(font_segoe_10, &questionWidth, nullptr, "a?b");
    EXPECT_EQ(strayWidth, questionWidth);
}

}  // namespace
