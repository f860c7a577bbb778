/*
 * Checks the text helpers. FormatBuffer<N> turns a list of values into one string through a printf
 * format built from their types, and cuts the result to N - 1 characters. formatEmg prints an
 * integer as hundredths, with fewer decimals as the value grows. str_toupper capitalises ASCII
 * letters and only the first ñ.
 */
#include "i18n/format_buffer.h"
#include "i18n/format_emg.h"
#include "i18n/string_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Buffer = format::FormatBuffer<1024>;

// bool, int and unsigned char, const or not, all print as decimal numbers, so the byte 200 gives
// "200" and not a character. A char and string literals print as text, and so do std::string and
// const char*.
TEST(FormatBuffer, ConversionFollowsTheArgumentTypes) {
    bool yes = true;
    bool no = false;
    const int seven = 7;
    unsigned char byte = 200;
    const unsigned char constByte = 9;
    std::string text = "name";
    const char* cText = "a";
    const char* cText2 = "c";
    EXPECT_EQ(Buffer::string(2147483647), "2147483647");
    EXPECT_EQ(Buffer::string(-5), "-5");
    EXPECT_EQ(Buffer::string(yes), "1");
    EXPECT_EQ(Buffer::string(constByte), "9");
    EXPECT_EQ(Buffer::string(seven, ' ', no), "7 0");
    EXPECT_EQ(Buffer::string(yes, ' ', -3), "1 -3");
    EXPECT_EQ(Buffer::string(12, ".", 5), "12.5");
    EXPECT_EQ(Buffer::string(cText, "bb", cText2), "abbc");
    EXPECT_EQ(Buffer::string(text, ' ', yes), "name 1");
    EXPECT_EQ(Buffer::string(byte, ' ', constByte, ' ', no), "200 9 0");
    EXPECT_EQ(Buffer::string(1, ' ', 2, ' ', 3, ' ', 4, ' ', seven), "1 2 3 4 7");
    EXPECT_EQ(Buffer::string(no, ' ', true, ' ', false, ' ', byte, ' ', byte), "0 1 0 200 200");
    // The thirteen-value state string of a screen.
    int i = 42;
    const bool c = true;
    // Mixes literals, lvalues and const values of bool and int in one call; each bool gives 1 or
    // 0.
    EXPECT_EQ(Buffer::string(true, ' ', false, ' ', true, ' ', false, ' ', yes, ' ', c, ' ', c, ' ', no, ' ', i,
                             ' ', false, ' ', i, ' ', c, ' ', seven),
              "1 0 1 0 1 1 1 0 42 0 42 1 7");
}

TEST(FormatBuffer, FormatStringIsFixedByTheTypes) {
    // The extra parentheses stop the commas in the template argument list from splitting the
    // macro's arguments. References and const do not change the conversion: bool& and unsigned
    // char const& still give %d.
    EXPECT_STREQ((format::detail::formatFor<int, char, bool&>().data()), "%d%c%d");
    EXPECT_STREQ((format::detail::formatFor<const char*, const char (&)[3], std::string>().data()), "%s%s%s");
    EXPECT_STREQ((format::detail::formatFor<unsigned char const&, char, bool const&>().data()), "%d%c%d");
}

// The 1100-character string alone fills the buffer, so the trailing blank and flag are lost
// entirely.
TEST(FormatBuffer, OutputIsCutAt1023Characters) {
    const std::string long1100(1100, 'x');
    bool flag = true;
    std::string out = Buffer::string(long1100, ' ', flag);
    EXPECT_EQ(out.size(), 1023u);
    EXPECT_EQ(out, std::string(1023, 'x'));

    // Exactly 1023 characters fit; one more is cut.
    EXPECT_EQ(Buffer::string(std::string(1022, 'y'), 'z'), std::string(1022, 'y') + "z");
    EXPECT_EQ(Buffer::string(std::string(1023, 'y'), 'z'), std::string(1023, 'y'));
    // raw takes a printf format directly. 1021 q's plus "123" would make 1024 characters, so the
    // last digit is cut.
    EXPECT_EQ(Buffer::raw("%s%d", std::string(1021, 'q').c_str(), 123), std::string(1021, 'q') + "12");

    // A smaller buffer cuts at its own size.
    EXPECT_EQ(format::FormatBuffer<4>::string(12345), "123");
}

// One value with its text in the fine mode (both flags false) and in the coarse mode (both flags
// true).
struct EmgCase {
    int value;
    const char* fine;
    const char* coarse;
};

// Decimals fall as the value grows, and extra digits are cut, not rounded. Up to and including
// 1000 there are two decimals, up to 10000 one (1234 gives 12.3), and beyond that none (12345
// gives 123). Coarse drops one more decimal, so 999 gives 9.9 and not 10.0. Both ends of int are
// divided by 100 correctly.
TEST(FormatEmg, DecimalsByRange) {
    const std::vector<EmgCase> cases = {
        {0, "0.00", "0.0"},
        {5, "0.05", "0.0"},
        {123, "1.23", "1.2"},
        {999, "9.99", "9.9"},
        {1000, "10.00", "10.0"},
        {1001, "10.0", "10"},
        {1234, "12.3", "12"},
        {2345, "23.4", "23"},
        {9999, "99.9", "99"},
        {10000, "100.0", "100"},
        {10001, "100", "100"},
        {12345, "123", "123"},
        {2147483647, "21474836", "21474836"},
        {-123, "-1.23", "-1.2"},
        {-2147483647 - 1, "-21474836", "-21474836"},
    };
    for (const EmgCase& c : cases) {
        EXPECT_EQ(formatEmg(c.value, false, false), c.fine) << c.value;
        EXPECT_EQ(formatEmg(c.value, true, true), c.coarse) << c.value;
    }
}

// Only the bytes C3 B1 (ñ) become C3 91 (Ñ), and only for the first ñ in the text, so "ññ" gives
// "Ññ". ß is left as it is.
TEST(StrToUpper, AsciiLettersAndTheFirstEnye) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"mañana", "MAÑANA"},
        {"ññ", "Ññ"},
        {"straße", "STRAßE"},
        {"Alpha beta-9_z", "ALPHA BETA-9_Z"},
        {"", ""},
        {"ñandu", "ÑANDU"},
        // Bytes of other multi-byte characters are never touched: é (C3 A9), € (E2 82 AC), 😀.
        {"café €5 😀x", "CAFé €5 😀X"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(stringutils::str_toupper(in), out) << in;
    }
}

// Sorting names by their upper-case forms therefore ignores case for ASCII letters.
TEST(StrToUpper, SortOrderOfNames) {
    // Upper-case forms compare byte by byte: ALPHA < BETA < ÑANDU (0xC3 above every ASCII letter).
    EXPECT_LT(stringutils::str_toupper("Alpha"), stringutils::str_toupper("beta"));
    EXPECT_LT(stringutils::str_toupper("beta"), stringutils::str_toupper("ñandu"));
}

}  // namespace
