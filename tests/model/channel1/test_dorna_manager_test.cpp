/*
 * Drives TestDornaManager against the one-channel tables, with kqdev reset and three translations
 * loaded. Every device program slot gets one phase whose frequency is 100 plus the slot number, so
 * a copied programme shows which slot it came from. The tests cover mode lookups, names and
 * selection of the home custom programmes, and the EMG and ETS slots. A last test sweeps
 * out-of-range modes and programmes, then checks that the language and the first lock mask still
 * hold the values set before it.
 */
#include "i18n/i18n.h"
#include "model/program_catalogue.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class OneChannelModel : public testing::Test {
protected:
    void SetUp() override {
        kqdev_reset(&kqdev);
        // Each line is a key, then its text. These give the "3. TENS" and "5. Simple five" names
        // below.
        i18n_loadTranslationData(
            "4TensTile TENS\n"
            "UserProtShort User Prot\n"
            "SimplePF_P5 Simple five\n");
        for (int slot = 0; slot < KQDEV_PROGRAM_SLOTS; ++slot) {
            kqdev.programs[slot].count = 1;
            // Marks the slot, so frequency 102 means slot 2 and 135 means slot 35.
            kqdev.programs[slot].phases[0].frequency = static_cast<uint8_t>(100 + slot);
        }
    }
    void TearDown() override { kqdev_reset(&kqdev); }

    TestDornaManager model;
};

TEST_F(OneChannelModel, ModesOfTheOneChannelTable) {
    EXPECT_EQ(model.getModeType(1), 2);
    EXPECT_EQ(model.getModeType(5), 6);
    EXPECT_EQ(model.getModeType(7), 0);
    EXPECT_EQ(model.getModeOffset(4), 70);
    EXPECT_EQ(model.getModeElements(3), 25);
    for (int coded = 70; coded <= 80; ++coded) {
        EXPECT_EQ(model.progIsGame(coded), coded >= 74 && coded <= 77) << coded;
    }
    EXPECT_EQ(model.getLastUsedMode(19), 5);
    EXPECT_EQ(model.getLastUsedProg(19), 1);
    EXPECT_EQ(model.getLastUsedMode(17), -1);
    EXPECT_EQ(model.tagSelector(5, 2, "_mod"), "SimplePF_P5_mod");
    EXPECT_EQ(model.tagSelector(1, 5, "_mod"), "Empty");  // no stem for the hand-switch mode here
}

TEST_F(OneChannelModel, HomeCustomProgrammesAreTheFirstTenSlots) {
    // Four bytes, no terminator, written into slot 1. Programme 2 of mode 1 reads it back, so
    // programme n maps to slot n - 1; programme 3 has no name and falls back to the numbered tag.
    std::memcpy(kqdev.program_names[1], "Mine", 4);
    EXPECT_EQ(model.getStimProgramName(3, 1, false), "3. TENS");
    EXPECT_EQ(model.getStimProgramName(2, 1, false), "Mine");
    EXPECT_EQ(model.getStimProgramName(5, 2, false), "5. Simple five");

    model.setStimProgram(3, 1, true);  // slot 2, coded 6 + 3
    EXPECT_EQ(model.currentProgram.phases[0].frequency, 102);
    EXPECT_EQ(kqdev.coded_last_used, 9);
}

TEST_F(OneChannelModel, EmgAndEtsAreTheDevicesEmgAndEtsSlots) {
    // Frequencies 135 and 136 mean slots 35 and 36; neither call changes coded_last_used from its
    // reset value.
    model.setEmg();
    EXPECT_EQ(model.currentProgram.phases[0].frequency, 135);
    model.setEts();
    EXPECT_EQ(model.currentProgram.phases[0].frequency, 136);
    EXPECT_EQ(kqdev.coded_last_used, 0);
}

}  // namespace

namespace {

TEST_F(OneChannelModel, EveryDeviceByteStaysInsideTheTables) {
    kqdev.language = LANGUAGE_FI;
    kqdev.lock_masks[0] = 0x0BADBEEF;
    kqdevice_program record{};
    record.count = 1;
    for (int mode = -1; mode <= 256; ++mode) {
        // prog runs -1 to 19 in steps of 1, then 20, 79, 138, 197 and 256 in steps of 59, stopping
        // before 315.
        for (int prog = -1; prog <= 256; prog += (prog < 20 ? 1 : 59)) {
            model.getStimProgramName(prog, mode, false);
            model.getTextTag(0, 1, false, prog, mode, 0);
            model.getLockSetElements(mode);
            kqdevice_program out{};
            model.getCustomProgram(&out, prog, mode);
            model.setCustomProgram(&record, prog, mode);
            model.setStimProgram(prog, mode, true);
        }
    }
    EXPECT_EQ(kqdev.language, LANGUAGE_FI);
    EXPECT_EQ(kqdev.lock_masks[0], 0x0BADBEEFu);
}

}  // namespace
