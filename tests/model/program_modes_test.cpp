/*
 * Tests the mode table for each channel count. For each mode it checks the first catalogue index,
 * the programme count, the kind and the first custom group index, and also the tag and stem
 * strings that the mode indexes. The four- and two-channel counts must give the same table. Mode
 * 100 is the single last record of the catalogue. Any other mode that is not in the table gives
 * zero first index and zero count.
 */
#include "model/program_modes.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramModes, FourAndTwoChannelTable) {
    struct Case {
        int mode;
        const char* tag;
        const char* stem;
        int first, count, kind, gf;
    };
    const std::vector<Case> cases = {
        {0, "PelvicFloor", "PelvicFloor_P", 0, 19, 0, -1},
        {1, "HomeCustom", "AnyCustom_Prog", 69, 10, 1, 20},
        {2, "4SportsTile", "Sports_P", 19, 21, 0, -1},
        {3, "Rehab", "Rehab_P", 40, 9, 0, -1},
        {4, nullptr, nullptr, 86, 12, 0, -1},
        {5, "4TensTile", "TENScustom_P1", 49, 10, 4, 0},
        {6, "4NmesTile", "NMEScustom_P1", 59, 10, 3, 10},
        {7, "4FesTile", "FEScustom_P1", 69, 10, 1, 20},
        {8, "HandSwitchMode", "FESswitch_custom", 79, 5, 6, 30},
        {100, nullptr, nullptr, 86, 1, 0, -1},
        {9, nullptr, nullptr, 0, 0, 0, -1},
        {-1, nullptr, nullptr, 0, 0, 0, -1},
        {99, nullptr, nullptr, 0, 0, 0, -1},
    };
    for (int channels : {4, 2}) {
        for (const Case& c : cases) {
            const ProgramMode m = program_mode(channels, c.mode);
            // The returned mode echoes the request even when the mode is unknown.
            EXPECT_EQ(m.mode, c.mode);
            EXPECT_EQ(m.firstIndex, c.first) << c.mode;
            EXPECT_EQ(m.count, c.count) << c.mode;
            EXPECT_EQ(m.kind, c.kind) << c.mode;
            EXPECT_EQ(m.customGfFirst, c.gf) << c.mode;
            // The tag arrays are read only for modes 0 up to `PROGRAM_TAG_COUNT` − 1, so the
            // out-of-range rows check only the numeric fields.
            if (c.mode >= 0 && c.mode < PROGRAM_TAG_COUNT) {
                EXPECT_STREQ(program_tag_mode(channels)[c.mode], c.tag) << c.mode;
                EXPECT_STREQ(program_tag_preset_programs(channels)[c.mode], c.stem) << c.mode;
            }
        }
        // Tag and stem entries from 9 up to `PROGRAM_TAG_COUNT` − 1 exist but are null.
        for (int i = 9; i < PROGRAM_TAG_COUNT; ++i) {
            EXPECT_EQ(program_tag_mode(channels)[i], nullptr);
            EXPECT_EQ(program_tag_preset_programs(channels)[i], nullptr);
        }
        EXPECT_EQ(program_catalogue_size(channels), 87);
        // The last catalogue record is the one programme of mode 100.
        EXPECT_EQ(program_mode(channels, 100).firstIndex, program_catalogue_size(channels) - 1);
    }
}

TEST(ProgramModes, OneChannelTable) {
    struct Case {
        int mode;
        const char* tag;
        const char* stem;
        int first, count, kind;
    };
    const std::vector<Case> cases = {
        {0, "PelvicFloor6", "PelvicFloor_P", 0, 6, 0},  {1, "HomeCustom", "AnyCustom_Prog", 6, 10, 2},
        {2, "PelvicFloor22", "SimplePF_P", 23, 22, 0},  {3, "Rehab25", "Rehab_P", 45, 25, 0},
        {4, "Games", nullptr, 70, 12, 0},               {5, nullptr, nullptr, 18, 5, 6},
        {100, nullptr, nullptr, 70, 1, 0},              {6, nullptr, nullptr, 0, 0, 0},
        {8, nullptr, nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ProgramMode m = program_mode(1, c.mode);
        EXPECT_EQ(m.firstIndex, c.first) << c.mode;
        EXPECT_EQ(m.count, c.count) << c.mode;
        EXPECT_EQ(m.kind, c.kind) << c.mode;
        // Mode 100 fails this bound, so only its numbers are checked.
        if (c.mode < PROGRAM_TAG_COUNT) {
            EXPECT_STREQ(program_tag_mode(1)[c.mode], c.tag) << c.mode;
            EXPECT_STREQ(program_tag_preset_programs(1)[c.mode], c.stem) << c.mode;
        }
    }
    EXPECT_EQ(program_catalogue_size(1), 71);
    EXPECT_EQ(program_mode(1, 100).firstIndex, program_catalogue_size(1) - 1);
}

}  // namespace
