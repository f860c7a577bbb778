// Capitals and the last character of UTF-8 text: whole characters only, whatever the bytes.

#include <gtest/gtest.h>

#include <string>

#include "i18n/utf8_case.h"
#include "i18n/utf8_cut.h"

namespace {

TEST(Utf8ToUpper, LettersOfTheDeviceLanguagesAndNothingElse) {
    const std::pair<std::string, std::string> cases[] = {
        {"enter password", "ENTER PASSWORD"},
        {"Passwort bestätigen", "PASSWORT BESTÄTIGEN"},
        {"mot de passe à confirmer é", "MOT DE PASSE À CONFIRMER É"},
        {"wpisz hasło źżąęćńś", "WPISZ HASŁO ŹŻĄĘĆŃŚ"},
        {"vnesite geslo čšž", "VNESITE GESLO ČŠŽ"},
        {"syötä salasana ÿ ı", "SYÖTÄ SALASANA Ÿ I"},
        {"Straße ÷ µ 1-2", "STRAßE ÷ µ 1-2"},  // no capital of the same length: ß and µ stay
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(utf8_toUpper(in), out) << in;
    }
}

TEST(Utf8ToUpper, MalformedBytesStayAsTheyAre) {
    const std::string cases[] = {
        "a\xA9" "b",        // a stray continuation byte
        "x\xC3",            // a character cut at the end
        "\xC3\x41",         // a lead byte followed by a letter
        "\xE0\x80\xA1q",    // an overlong form of U+0021
        "\xF0\x9F\x98\x80z",  // beyond 16 bits
    };
    const std::string expected[] = {
        "A\xA9" "B", "X\xC3", "\xC3\x41", "\xE0\x80\xA1Q", "\xF0\x9F\x98\x80Z",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(utf8_toUpper(cases[i]), expected[i]) << i;
    }
    // A zero byte inside the text ends nothing.
    EXPECT_EQ(utf8_toUpper(std::string("ab\0cd", 5)), std::string("AB\0CD", 5));
}

TEST(Utf8DropLast, TakesTheWholeLastCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "ab"}, {"aé", "a"}, {"ł", ""}, {"x€", "x"}, {"", ""}, {"\xA9\xA9", ""}, {"a\xC3", "a"},
    };
    for (auto [text, rest] : cases) {
        utf8_dropLast(text);
        EXPECT_EQ(text, rest);
    }
    EXPECT_EQ(utf8_characterCount("aé€x"), 4u);
    EXPECT_EQ(utf8_characterCount(""), 0u);
}

}  // namespace
