// A number put into a translated text: only the first "%d" or "%i" takes it, and nothing else in
// the text is ever read as a conversion.

#include "i18n/text_fill.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFillNumber, OnlyTheFirstNumberPlaceTakesTheNumber) {
    const struct {
        const char* text;
        int number;
        const char* expected;
    } cases[] = {
        {"List of %d preset programmes", 19, "List of 19 preset programmes"},
        {"%i sets", -3, "-3 sets"},
        {"at the end %d", 7, "at the end 7"},
        {"%d of %d", 1, "1 of %d"},
        {"%s%n%x then %d", 5, "%s%n%x then 5"},
        {"100%% and %i", 2, "100%% and 2"},
        {"no place", 4, "no place"},
        {"trailing %", 4, "trailing %"},
        {"", 4, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text_fillNumber(c.text, c.number), c.expected) << c.text;
    }
}

}  // namespace
