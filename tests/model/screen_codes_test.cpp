#include "model/screen_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(ScreenCodes, EveryNameAndCodeIsUnique) {
    std::set<std::string> names;
    std::set<int> codes;
    for (const ScreenName& s : screen_names) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        EXPECT_TRUE(codes.insert(s.code).second) << s.name;
        EXPECT_EQ(screen_codeOfName(s.name), s.code);
        EXPECT_STREQ(screen_nameOfCode(s.code), s.name);
    }
    EXPECT_EQ(names.size(), 45u);
}

TEST(ScreenCodes, CodesTheApplicationSwitchesToByName) {
    // Every code the device can report for a named screen.
    for (int code : {4, 5, 6, 8, 10, 12, 13, 14, 15, 17, 19, 25, 27, 28, 29, 30, 31, 32, 33, 34, 36}) {
        EXPECT_NE(screen_nameOfCode(code), nullptr) << code;
    }
    for (int code = 57; code <= 71; ++code) {
        EXPECT_NE(screen_nameOfCode(code), nullptr) << code;
    }
    EXPECT_STREQ(screen_nameOfCode(61), "programselectscreenmode5");
    EXPECT_STREQ(screen_nameOfCode(67), "electrodescreenbodypart3");
    EXPECT_STREQ(screen_nameOfCode(73), "noconnectionscreen");
    for (int code : {-1, 2, 7, 11, 16, 18, 20, 21, 22, 23, 24, 26, 38, 56, 72, 76, 255, 256}) {
        EXPECT_EQ(screen_nameOfCode(code), nullptr) << code;
    }
    EXPECT_EQ(screen_codeOfName("nosuchscreen"), -1);
    EXPECT_EQ(screen_codeOfName(nullptr), -1);
}

}  // namespace
