/*
 * Checks screen_dispatchOf over every byte value, 0 to 255: each code yields a registry name, a
 * build kind, neither, or the warning screen's name, and exactly one of these. The maps below hold
 * the expected split, and every code in none of them is expected to give the warning screen. The
 * second test requires each name other than the warning screen's to map back through
 * screen_codeOfName to the code that produced it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/screen_dispatch.h"
#include "model/screen_codes.h"

TEST(ScreenDispatch, EveryCodeHasItsReaction) {
    const std::map<int, std::string> named = {
        {4, "volumesscreen"}, {5, "emgsettingsscreen"}, {6, "emggames"}, {8, "aboutscreen"},
        {10, "languageselectionscreen"}, {12, "lockscreen"}, {13, "unlockscreen"}, {14, "main"},
        {15, "presetscreen"}, {17, "placementscreen"}, {19, "settings"}, {25, "templatesselectionscreen"},
        {27, "templatesettingsscreen"}, {28, "templatecustomscreen"}, {29, "timescreen"}, {30, "datescreen"},
        {31, "historyscreen"}, {32, "brightnessscreen"}, {33, "confirmationscreen"}, {34, "batterycoverscreen"},
        {36, "masterkeyscreen"},
        {57, "programselectscreenmode0"}, {58, "programselectscreenmode1"}, {59, "programselectscreenmode2"},
        {60, "programselectscreenmode3"}, {61, "programselectscreenmode5"}, {62, "programselectscreenmode6"},
        {63, "programselectscreenmode7"},
        {64, "electrodescreenbodypart0"}, {65, "electrodescreenbodypart1"}, {66, "electrodescreenbodypart2"},
        {67, "electrodescreenbodypart3"}, {68, "electrodescreenbodypart4"}, {69, "electrodescreenbodypart5"},
        {70, "electrodescreenbodypart6"}, {71, "electrodescreenbodypart7"},
    };
    const std::map<int, ScreenBuild> built = {
        {3, SCREEN_BUILD_EMG_PROGRAMMES}, {7, SCREEN_BUILD_CONDITION_APPLICATION}, {18, SCREEN_BUILD_INFO},
        {20, SCREEN_BUILD_SESSION_STATISTICS}, {21, SCREEN_BUILD_KEYBOARD}, {22, SCREEN_BUILD_STIM_PROGRAMMES},
        {23, SCREEN_BUILD_STIM_CUSTOM_SETTINGS}, {24, SCREEN_BUILD_SESSION_START},
        {26, SCREEN_BUILD_TEMPLATE_STATISTICS}, {37, SCREEN_BUILD_WRONG_PASSWORD},
    };
    // Codes with neither name nor build: the mirror keeps the screen it shows.
    const std::set<int> untouched = {0, 1, 2, 9, 11, 16, 48, 49, 50, 51, 54, 55, 56, 76, 77, 78, 79};

    int warnings = 0;
    // Covers all 256 values of the byte, so the warning count below is exact.
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const ScreenDispatch d = screen_dispatchOf(uint8_t(code));
        if (named.count(code)) {
            // Checked first because comparing a null pointer with a std::string would be
            // undefined.
            ASSERT_NE(d.name, nullptr);
            EXPECT_EQ(d.name, named.at(code));
            EXPECT_EQ(d.build, SCREEN_BUILD_NONE);
        } else if (built.count(code)) {
            EXPECT_EQ(d.name, nullptr);
            EXPECT_EQ(d.build, built.at(code));
        } else if (untouched.count(code)) {
            EXPECT_EQ(d.name, nullptr);
            EXPECT_EQ(d.build, SCREEN_BUILD_NONE);
        } else {
            // 35, 38-47, 52, 53, 72-75 and 80-255: the device's warning screen.
            ASSERT_NE(d.name, nullptr);
            // EXPECT_STREQ compares the characters, not the pointers.
            EXPECT_STREQ(d.name, "stimfscreen");
            EXPECT_EQ(d.build, SCREEN_BUILD_NONE);
            ++warnings;
        }
    }
    // The ranges in the comment above: 35 (1), 38-47 (10), 52-53 (2), 72-75 (4), 80-255 (176), 193
    // in all.
    EXPECT_EQ(warnings, 1 + 10 + 2 + 4 + 176);
}

TEST(ScreenDispatch, NamesAreRegistryNamesOfTheSameCode) {
    for (int code = 0; code < 256; ++code) {
        const ScreenDispatch d = screen_dispatchOf(uint8_t(code));
        // The warning screen is shared by many codes, so it has no single code to map back to.
        if (d.name == nullptr || std::string(d.name) == "stimfscreen") {
            continue;
        }
        EXPECT_EQ(screen_codeOfName(d.name), code) << d.name;
    }
}
