/*
 * Checks the one-channel programme catalogue. All 71 records must exist and pass catalogue_rules
 * with the one-channel phase types, and together they must use each of those types. Other checks
 * cover where shared records sit, the full record for mode 100, that each preset mode's range fits
 * in the catalogue, and that looking up index 71 gives null.
 */
#include "model/program_catalogue.h"
#include "model/program_tags.h"
#include "tests/support/catalogue_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace {

// Serves both as the allowed set for each record and, at the end, as the exact set all records
// must use together.
const std::set<int> kOneChannelTypes = {1, 2, 3, 4, 6, 20, 21, 22, 26};

TEST(Catalogue1, EveryRecordKeepsThePhaseRules) {
    ASSERT_EQ(dorna_programs_count, 71);
    std::set<int> used;
    for (int i = 0; i < dorna_programs_count; ++i) {
        ASSERT_NE(_dorna_programs[i], nullptr) << i;
        for (const std::string& v : catalogue_rules::violations(*_dorna_programs[i], kOneChannelTypes)) {
            ADD_FAILURE() << "programme " << i << ": " << v;
        }
        for (int k = 0; k < _dorna_programs[i]->count; ++k) {
            used.insert(_dorna_programs[i]->phases[k].type);
        }
    }
    EXPECT_EQ(used, kOneChannelTypes);
}

TEST(Catalogue1, SharedRecordsSitWhereTheModesExpectThem) {
    for (int i = 16; i <= 20; ++i) {
        EXPECT_EQ(_dorna_programs[i], &remote_switch_program) << i;
    }
    EXPECT_EQ(_dorna_programs[21], &dorna_emg_custom);
    EXPECT_EQ(_dorna_programs[22], &dorna_ets_custom);
    for (int i = 7; i <= 15; ++i) {
        // Pointer equality: indices 7 to 15 are the same record as index 6, not copies.
        EXPECT_EQ(_dorna_programs[i], _dorna_programs[6]) << i;
    }
    const kqdevice_program mode100 = {
        2, 0, {kqdevice_phase_make(3, 100, 450, 0, 0, 0, 0, 3600), kqdevice_phase_make(1, 0, 0, 0, 0, 0, 0, 4, 2, 2, 1)}};
    EXPECT_EQ(config_program_mode(100).firstIndex, 70);
    EXPECT_EQ(std::memcmp(_dorna_programs[70], &mode100, sizeof mode100), 0);
    // Every preset mode lies inside the catalogue.
    for (int mode : {0, 2, 3}) {
        ProgramMode m = config_program_mode(mode);
        EXPECT_LE(m.firstIndex + m.count, dorna_programs_count) << mode;
    }
    // 71 is one past the last index.
    EXPECT_EQ(dorna_program(71), nullptr);
}

}  // namespace
