// The table of screen names and codes against the names and codes that the description of the
// device model and each screen's own description give, written out here one by one.

#include "model/screen_codes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Each screen name is paired with its code. The size check in the first test guards this list
// itself.
const std::map<std::string, int> expectedNames = {
    {"main", 14},
    {"settings", 19},
    {"emgprogrammes", 3},
    {"emggames", 6},
    {"presetscreen", 15},
    {"emgsettingsscreen", 5},
    {"placementscreen", 17},
    {"electrodescreenbodypart0", 64},
    {"electrodescreenbodypart1", 65},
    {"electrodescreenbodypart2", 66},
    {"electrodescreenbodypart3", 67},
    {"electrodescreenbodypart4", 68},
    {"electrodescreenbodypart5", 69},
    {"electrodescreenbodypart6", 70},
    {"electrodescreenbodypart7", 71},
    {"programselectscreenmode0", 57},
    {"programselectscreenmode1", 58},
    {"programselectscreenmode2", 59},
    {"programselectscreenmode3", 60},
    {"programselectscreenmode5", 61},
    {"programselectscreenmode6", 62},
    {"programselectscreenmode7", 63},
    {"templatesselectionscreen", 25},
    {"templatesettingsscreen", 27},
    {"templatecustomscreen", 28},
    {"historyscreen", 31},
    {"stimfscreen", 35},
    {"datescreen", 30},
    {"timescreen", 29},
    {"brightnessscreen", 32},
    {"volumesscreen", 4},
    {"languageselectionscreen", 10},
    {"aboutscreen", 8},
    {"servicescreen", 0},
    {"confirmationscreen", 33},
    {"lockscreen", 12},
    {"unlockscreen", 13},
    {"masterkeyscreen", 36},
    {"wrongpasswordscreen", 37},
    {"unitstilllockedwarningscreen", 74},
    {"noconnectionscreen", 73},
    {"deviceinfoscreen", 9},
    {"devicewrongfirmwarescreen", 75},
    {"batteryscreen", 1},
    {"batterycoverscreen", 34},
};

TEST(ScreenCodes, TheTableHoldsEveryNamedScreenWithItsCode) {
    ASSERT_EQ(expectedNames.size(), 45u);
    std::map<std::string, int> table;
    for (const ScreenName& s : screen_names) {
        // `emplace` returns false for a name it already holds, so a name that appears twice in
        // `screen_names` is reported. The map comparison then requires exactly these names with
        // these codes, with none extra.
        EXPECT_TRUE(table.emplace(s.name, s.code).second) << "twice: " << s.name;
    }
    EXPECT_EQ(table, expectedNames);
}

TEST(ScreenCodes, LookupsBothWays) {
    // Every listed name is looked up in both directions.
    for (const auto& [name, code] : expectedNames) {
        EXPECT_EQ(screen_codeOfName(name.c_str()), code) << name;
        EXPECT_STREQ(screen_nameOfCode(code), name.c_str()) << code;
    }
    // Codes of screens without a registry name, and codes of no screen.
    for (int code : {-1, 2, 7, 11, 16, 18, 20, 21, 22, 23, 24, 26, 38, 56, 72, 76, 255, 256}) {
        EXPECT_EQ(screen_nameOfCode(code), nullptr) << code;
    }
    EXPECT_EQ(screen_codeOfName("nosuchscreen"), -1);
    // Both an unknown name and a null name give −1.
    EXPECT_EQ(screen_codeOfName(nullptr), -1);
}

TEST(ScreenCodes, ScreenFamiliesByBodyAreaAndMode) {
    // `SCREEN_ELECTRODE` is indexed by body area 0–7, and its codes run from 64 to 71.
    for (int area = 0; area < 8; ++area) {
        const std::string name = "electrodescreenbodypart" + std::to_string(area);
        EXPECT_EQ(SCREEN_ELECTRODE[area].name, name);
        EXPECT_EQ(SCREEN_ELECTRODE[area].code, expectedNames.at(name));
    }
    // Mode 4 has no selection screen, so `SCREEN_PROGRAM_SELECT` has seven entries. Its index is
    // the position in this list, not the mode: position 4 is mode 5.
    const int modes[7] = {0, 1, 2, 3, 5, 6, 7};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(SCREEN_PROGRAM_SELECT_MODES[i], modes[i]);
        const std::string name = "programselectscreenmode" + std::to_string(modes[i]);
        EXPECT_EQ(SCREEN_PROGRAM_SELECT[i].name, name);
        EXPECT_EQ(SCREEN_PROGRAM_SELECT[i].code, expectedNames.at(name));
    }
}

TEST(ScreenCodes, ScreensWithoutARegistryName) {
    // Each of these codes also appears in the list of codes whose name lookup gives null.
    EXPECT_EQ(SCREEN_CODE_CONDITION_APPLICATION, 7);
    EXPECT_EQ(SCREEN_CODE_INFO, 18);
    EXPECT_EQ(SCREEN_CODE_SESSION_STATISTICS, 20);
    EXPECT_EQ(SCREEN_CODE_KEYBOARD, 21);
    EXPECT_EQ(SCREEN_CODE_STIM_PROGRAMMES, 22);
    EXPECT_EQ(SCREEN_CODE_STIM_CUSTOM_SETTINGS, 23);
    EXPECT_EQ(SCREEN_CODE_SESSION, 24);
    EXPECT_EQ(SCREEN_CODE_TEMPLATE_STATISTICS, 26);
}

}  // namespace
