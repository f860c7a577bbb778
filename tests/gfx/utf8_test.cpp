#include "gfx/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecodeCase {
    std::string bytes;  // without the terminating zero
    int character;
    int lastByte;       // where the cursor is left
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << testing::PrintToString(c.bytes); }

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

// The text is copied into a block of exactly its size plus the terminator, so that a read past
// the zero is caught by the address sanitizer.
TEST_P(Utf8Decode, GivesTheCharacterAndLeavesTheCursorOnItsLastByte) {
    const DecodeCase& c = GetParam();
    std::vector<char> text(c.bytes.begin(), c.bytes.end());
    text.push_back(0);
    const char* cursor = text.data();
    EXPECT_EQ(utf8_decode(&cursor), c.character);
    EXPECT_EQ(cursor - text.data(), c.lastByte);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    testing::Values(DecodeCase{"", 0, 0}, DecodeCase{"A", 0x41, 0}, DecodeCase{"\xC3\xA9x", 0xE9, 1},
                    DecodeCase{"\xE2\x96\xA1", 0x25A1, 2}, DecodeCase{"\xF0\x9F\x98\x80", 0x1F600, 3},
                    DecodeCase{"\x80", '?', 0}, DecodeCase{"\xBF\x41", '?', 0}, DecodeCase{"\xF8", '?', 0},
                    DecodeCase{"\xFF", '?', 0},
                    // cut short by the terminating zero: never past it
                    DecodeCase{"\xC3", 0xFFFD, 0}, DecodeCase{"\xE2\x96", 0xFFFD, 1},
                    DecodeCase{"\xE2", 0xFFFD, 0}, DecodeCase{"\xF0\x9F\x98", 0xFFFD, 2}));

TEST(Utf8, EncodeWritesOneToThreeBytesOfTheLow16Bits) {
    struct Case {
        unsigned character;
        std::string bytes;
    };
    const Case cases[] = {{0x41, "A"},           {0x7F, "\x7F"},         {0x80, "\xC2\x80"},
                          {0xE9, "\xC3\xA9"},    {0x7FF, "\xDF\xBF"},    {0x800, "\xE0\xA0\x80"},
                          {0x25A1, "\xE2\x96\xA1"}, {0xFFFF, "\xEF\xBF\xBF"}, {0x1F600, "\xEF\x98\x80"}};
    for (const Case& c : cases) {
        char buffer[4] = {};
        const int count = utf8_encode(buffer, c.character);
        EXPECT_EQ(std::string(buffer, size_t(count)), c.bytes) << std::hex << c.character;
    }
}

TEST(Utf8, EveryNonZero16BitCharacterSurvivesEncodeThenDecode) {
    for (unsigned c = 1; c <= 0xFFFF; ++c) {
        char buffer[4] = {};
        const int count = utf8_encode(buffer, c);
        const char* cursor = buffer;
        ASSERT_EQ(utf8_decode(&cursor), int(c));
        ASSERT_EQ(cursor - buffer, count - 1);
    }
}

TEST(Utf8, ForEachWalksWholeCharactersAndMapsWideOnesToTheReplacement) {
    std::vector<unsigned> seen;
    // U+10000 has zero low bits: it must not end the text
    utf8_forEach("a\xC3\xA9\xF0\x90\x80\x80z\x80", [&](unsigned c) { seen.push_back(c); });
    EXPECT_EQ(seen, (std::vector<unsigned>{'a', 0xE9, 0xFFFD, 'z', '?'}));
}

}  // namespace
