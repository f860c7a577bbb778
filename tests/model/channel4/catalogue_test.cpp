/*
 * Checks the four-channel programme catalogue of 87 records. Every record must pass
 * catalogue_rules for the four-channel phase types, and a table of broken records shows that each
 * kind of fault is caught. Further checks cover the types each preset mode's range uses, chosen
 * records compared byte for byte, the blocks where custom defaults repeat, the lookup bounds, and
 * the edit buffer's starting content.
 */
#include "model/program_catalogue.h"
#include "model/program_tags.h"
#include "tests/support/catalogue_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace {

// Compares whole records byte for byte, not field by field.
bool sameBytes(const kqdevice_program& a, const kqdevice_program& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Catalogue4, EveryRecordKeepsThePhaseRules) {
    // Valid indices are 0 to 86.
    ASSERT_EQ(dorna_programs_count, 87);
    for (int i = 0; i < dorna_programs_count; ++i) {
        ASSERT_NE(_dorna_programs[i], nullptr) << i;
        for (const std::string& v : catalogue_rules::violations(*_dorna_programs[i], {1, 2, 3, 4, 6, 26})) {
            ADD_FAILURE() << "programme " << i << ": " << v;
        }
    }
}

TEST(Catalogue4, TheRulesCatchBrokenRecords) {
    const std::set<int> types = {1, 2, 3, 4, 6, 26};
    // The baseline that passes. Each broken case below changes one aspect, named in its comment.
    const kqdevice_program good = {1, 0, {kqdevice_phase_make(4, 50, 250, 5, 10, 10, 10, 1200)}};
    ASSERT_TRUE(catalogue_rules::violations(good, types).empty());
    const std::vector<kqdevice_program> broken = {
        {0, 0, {}},                                                                   // no phase
        {1, 0, {kqdevice_phase_make(5, 50, 250, 5, 10, 10, 10, 1200)}},              // type not in this set
        {1, 0, {kqdevice_phase_make(4, 0, 250, 5, 10, 10, 10, 1200)}},               // no frequency
        {1, 0, {kqdevice_phase_make(4, 50, 900, 5, 10, 10, 10, 1200)}},              // pulse too wide
        {1, 0, {kqdevice_phase_make(4, 50, 250, 1, 10, 10, 10, 1200)}},              // ramps exceed work
        {1, 0, {kqdevice_phase_make(4, 50, 250, 5, 10, 10, 10, 0)}},                 // no phase time
        {1, 0, {kqdevice_phase_make(1, 0, 0, 5, 8, 0, 0, 120, 5, 8, 10)}},           // 10 x 13 is 130
        {1, 0, {kqdevice_phase_make(2, 40, 220, 5, 5, 5, 5, 300, 10, 5, 20 + 256)}}, // byte 15 set
        {1, 0, {kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 900, 15, 5, 250, 250)}},    // range reversed
        {1, 0, {kqdevice_phase_make(3, 5, 250, 5, 5, 0, 0, 300)}},                   // cycle on a continuous phase
        {1, 0, {kqdevice_phase_make(3, 5, 250, 0, 0, 0, 0, 300), kqdevice_phase_make(3, 5, 250, 0, 0, 0, 0, 300)}},
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        // Each broken case must give at least one violation; the index identifies the one that
        // gives none.
        EXPECT_FALSE(catalogue_rules::violations(broken[i], types).empty()) << "case " << i;
    }
}

TEST(Catalogue4, PresetModesUseTheirPhaseTypes) {
    struct Range {
        int mode;
        std::set<int> types;
    };
    // Each preset mode's range must use exactly these phase types, no more and no fewer.
    const std::vector<Range> ranges = {{0, {1, 2, 3, 4}}, {2, {3, 4, 6}}, {3, {3, 4}}};
    for (const Range& r : ranges) {
        ProgramMode m = config_program_mode(r.mode);
        std::set<int> used;
        for (int i = m.firstIndex; i < m.firstIndex + m.count; ++i) {
            for (int k = 0; k < _dorna_programs[i]->count; ++k) {
                used.insert(_dorna_programs[i]->phases[k].type);
            }
        }
        EXPECT_EQ(used, r.types) << "mode " << r.mode;
    }
}

TEST(Catalogue4, RecordsGivenInFull) {
    struct Given {
        int index;
        kqdevice_program program;
    };
    // Indices 49, 59, 69, 79, 84 and 85 are the first records of the custom-default blocks checked
    // below. Record 86 holds the same two phases as the one-channel mode 100 record.
    const std::vector<Given> given = {
        {0, {1, 0, {kqdevice_phase_make(3, 3, 150, 0, 0, 0, 0, 1200)}}},
        {11,
         {4, 0, {kqdevice_phase_make(1, 0, 0, 5, 8, 0, 0, 130, 5, 8, 10),
                 kqdevice_phase_make(2, 40, 220, 6, 12, 10, 8, 255, 5, 12, 15),
                 kqdevice_phase_make(1, 0, 0, 0, 0, 0, 0, 60, 4, 8, 5),
                 kqdevice_phase_make(4, 30, 220, 5, 12, 10, 8, 300)}}},
        {49, {1, 0, {kqdevice_phase_make(6, 0, 0, 10, 15, 20, 20, 5400, 10, 90, 200, 175)}}},
        {59, {1, 0, {kqdevice_phase_make(4, 45, 220, 6, 10, 6, 6, 1200)}}},
        {69, {1, 0, {kqdevice_phase_make(2, 40, 300, 6, 5, 6, 12, 600, 10, 5, 40)}}},
        {79, {1, 0, {kqdevice_phase_make(26, 80, 200, 10, 10, 10, 10, 60)}}},
        {84, {1, 0, {kqdevice_phase_make(1, 0, 0, 0, 0, 0, 0, 80, 6, 10, 5)}}},
        {85, {1, 0, {kqdevice_phase_make(2, 40, 220, 5, 5, 5, 5, 300, 10, 5, 20)}}},
        {86, {2, 0, {kqdevice_phase_make(3, 100, 450, 0, 0, 0, 0, 3600), kqdevice_phase_make(1, 0, 0, 0, 0, 0, 0, 4, 2, 2, 1)}}},
    };
    for (const Given& g : given) {
        EXPECT_TRUE(sameBytes(*_dorna_programs[g.index], g.program)) << g.index;
    }
    // sports_P3: a continuous phase, then three modulated ones, the first of them given.
    const kqdevice_program& sports3 = *_dorna_programs[21];
    ASSERT_EQ(sports3.count, 4);
    const kqdevice_phase con = kqdevice_phase_make(3, 5, 250, 0, 0, 0, 0, 300);
    const kqdevice_phase mod = kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 900, 5, 15, 250, 250);
    EXPECT_EQ(std::memcmp(&sports3.phases[0], &con, sizeof con), 0);
    EXPECT_EQ(std::memcmp(&sports3.phases[1], &mod, sizeof mod), 0);
    EXPECT_EQ(sports3.phases[2].type, 6);
    EXPECT_EQ(sports3.phases[3].type, 6);
}

TEST(Catalogue4, CustomDefaultsRepeatOverTheirRanges) {
    struct Block {
        int first, count;
        const kqdevice_program* record;
    };
    // 49–58 TENS, 59–68 NMES, 69–78 FES, 79–83 remote switch, 84 EMG, 85 ETS, leaving 86 as the
    // last record.
    const std::vector<Block> blocks = {
        {49, 10, &tens_custom_P1}, {59, 10, &nmes_custom_P1}, {69, 10, &fes_custom_P1},
        {79, 5, &remote_switch_program}, {84, 1, &dorna_emg_custom}, {85, 1, &dorna_ets_custom},
    };
    for (const Block& b : blocks) {
        for (int i = b.first; i < b.first + b.count; ++i) {
            EXPECT_EQ(_dorna_programs[i], b.record) << i;
        }
    }
    // Modes 1 and 7 share the FES range; modes 4 and 100 both start at the last record.
    EXPECT_EQ(config_program_mode(1).firstIndex, config_program_mode(7).firstIndex);
    // 87 - 1 = 86, the record mode 100 shares with mode 4.
    EXPECT_EQ(config_program_mode(100).firstIndex, dorna_programs_count - 1);
}

TEST(Catalogue4, LookupAndEditBuffer) {
    // Both ends are out of range: -1 and 87, one past the last index.
    EXPECT_EQ(dorna_program(-1), nullptr);
    EXPECT_EQ(dorna_program(87), nullptr);
    EXPECT_EQ(dorna_program(86), _dorna_programs[86]);
    // The edit buffer starts as a byte copy of record 0, and dorna_custom is the same object as
    // _dorna_custom.
    EXPECT_TRUE(sameBytes(_dorna_custom, *_dorna_programs[0]));
    EXPECT_EQ(&dorna_custom, &_dorna_custom);
}

}  // namespace
