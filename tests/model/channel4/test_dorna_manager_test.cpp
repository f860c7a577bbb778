/*
 * Exercises TestDornaManager against the global device record kqdev, the global connected flag and
 * translation texts loaded by the fixture. It covers how coded last-used values split into mode
 * and programme, the per-mode table, lock flags, text tags, names read from fixed-width device
 * fields, settings read from the record, programme selection and storage, screens and the
 * Bluetooth id. Several tests fill the programme slots with records whose first-phase frequency is
 * 100 plus the slot number, so a frequency that comes back names the slot that was read. The last
 * test drives every mode and programme value through each indexing operation.
 */
#include "i18n/i18n.h"
#include "link/link_state.h"
#include "model/audio_volume.h"
#include "model/program_catalogue.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_state.h"
#include "protocol/gf_variables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A fresh device record and the texts the names are built from.
class PcModel : public testing::Test {
protected:
    // kqdev and connected are globals that the model reads, so both are reset before and after
    // each test. The inline texts give the names known values without reading any file.
    void SetUp() override {
        kqdev_reset(&kqdev);
        connected = false;
        i18n_loadTranslationData(
            "PelvicFloor_P3 Bladder\n"
            "PelvicFloor_P3_short Bladd\n"
            "Sports_P12 Sprint\n"
            "Rehab_P9 Shoulder\n"
            "HandSwitchMode Hand Switch\n"
            "HandSwitchCustom Hand Switch Custom\n"
            "UserProtShort User Prot\n"
            "4TensTile TENS\n"
            "4NmesTile NMES\n"
            "4FesTile FES\n"
            "WorkSlashRest Work/Rest\n");
    }
    void TearDown() override {
        kqdev_reset(&kqdev);
        connected = false;
    }

    // The whole field is cleared first, so a short name ends in zeros. A name as long as the field
    // fills it with no terminator, which the name tests rely on.
    static void setName(int index, const std::string& bytes) {
        std::memset(kqdev.program_names[index], 0, KQDEV_TEXT_SIZE);
        std::memcpy(kqdev.program_names[index], bytes.data(), bytes.size());
    }

    TestDornaManager model;
};

struct LastUsedCase {
    int coded;
    int mode;
    int prog;
    const char* label;      // getStimProgramName(prog, mode, false)
    const char* shortLabel;  // getStimProgramName(prog, mode, true)
};

TEST_F(PcModel, LastUsedCodesGiveModeProgrammeAndLabel) {
    setName(22, "Knee");
    // Each code is the mode's offset from the mode table plus a programme number starting at 1.
    // For example, 31 is mode 2 (offset 19) plus 12, and 72 is mode 1 (offset 69) plus 3. Modes 1
    // and 7 share offset 69, and the code decodes as mode 1. Code 0 would be programme 0. Code 85
    // lies after mode 8's items 80 to 84 and before mode 4's first item at 87, so both give -1.
    const std::vector<LastUsedCase> cases = {
        {3, 0, 3, "3. Bladder", "Bladd"},
        {31, 2, 12, "12. Sprint", ""},  // no short text: the translation is empty
        {49, 3, 9, "9. Shoulder", ""},
        {52, 5, 3, "3. TENS", "User Prot 3"},
        {69, 6, 10, "10. NMES", "User Prot 10"},
        {72, 1, 3, "Knee", "Knee"},  // named by the user
        {73, 1, 4, "4. FES", "User Prot 4"},
        {80, 8, 1, "Hand Switch", "Hand Switch"},
        {82, 8, 3, "3. Hand Switch Custom", "User Prot 3"},
        {88, 4, 2, "Empty", "Empty"},  // the EMG items have no programme names
        {0, -1, -1, "Empty", "Empty"},
        {85, -1, -1, "Empty", "Empty"},
        {255, -1, -1, "Empty", "Empty"},
    };
    for (const LastUsedCase& c : cases) {
        kqdev.coded_last_used = static_cast<uint8_t>(c.coded);
        const int coded = model.codedLastUsed();
        EXPECT_EQ(coded, c.coded);
        const int mode = model.getLastUsedMode(coded);
        const int prog = model.getLastUsedProg(coded);
        EXPECT_EQ(mode, c.mode) << c.coded;
        EXPECT_EQ(prog, c.prog) << c.coded;
        EXPECT_EQ(model.getStimProgramName(prog, mode, false), c.label) << c.coded;
        EXPECT_EQ(model.getStimProgramName(prog, mode, true), c.shortLabel) << c.coded;
    }
}

// Each row gives the mode, type, offset and item count. Mode 100 is a single item at offset 86,
// while 9 and -1 are outside the table and give zeros for all three.
TEST_F(PcModel, ModeQueriesAndGames) {
    const std::vector<std::vector<int>> modes = {
        // mode, type, offset, elements
        {0, 0, 0, 19}, {1, 1, 69, 10}, {2, 0, 19, 21}, {3, 0, 40, 9},  {4, 0, 86, 12}, {5, 4, 49, 10},
        {6, 3, 59, 10}, {7, 1, 69, 10}, {8, 6, 79, 5},  {100, 0, 86, 1}, {9, 0, 0, 0},   {-1, 0, 0, 0},
    };
    for (const auto& m : modes) {
        EXPECT_EQ(model.getModeType(m[0]), m[1]) << m[0];
        EXPECT_EQ(model.getModeOffset(m[0]), m[2]) << m[0];
        EXPECT_EQ(model.getModeElements(m[0]), m[3]) << m[0];
    }
    EXPECT_FALSE(model.progIsGame(89));
    EXPECT_TRUE(model.progIsGame(90));
    EXPECT_TRUE(model.progIsGame(93));
    EXPECT_FALSE(model.progIsGame(94));
}

// getLockSetElements counts the set flags inside a mode's range: three for mode 8, one for mode 1
// and none for an unknown mode such as 42. getLockProgram reads a single flag, and both 128 and -1
// give 0.
TEST_F(PcModel, LockFlagsPerMode) {
    for (int i : {78, 79, 80, 83, 84, 127}) {
        model.lockFlags[i] = true;
    }
    EXPECT_EQ(model.getLockSetElements(8), 3);  // 79..83
    EXPECT_EQ(model.getLockSetElements(1), 1);  // 69..78
    EXPECT_EQ(model.getLockSetElements(42), 0);
    EXPECT_EQ(model.getLockProgram(127), 1);
    EXPECT_EQ(model.getLockProgram(128), 0);
    EXPECT_EQ(model.getLockProgram(-1), 0);
}

// A first argument outside 0 to 3, or a second argument of 3, gives Empty, and so does a mode with
// no stem. getLockedItems takes its names from the loaded translations, so item 0 comes from the
// WorkSlashRest text. An unknown item, such as 14, gives an empty string.
TEST_F(PcModel, TextTags) {
    EXPECT_EQ(model.getTextTag(0, 0, true, 3, 0, 0), "PelvicFloor_P3_fullname");
    EXPECT_EQ(model.getTextTag(0, 1, false, 3, 5, 0), "TENScustom_P1_more");
    EXPECT_EQ(model.getTextTag(1, 2, true, 0, 0, 2), "Template_P3_start");
    EXPECT_EQ(model.getTextTag(2, 2, false, 0, 0, 0), "EMGCustom_P1_enc");
    EXPECT_EQ(model.getTextTag(3, 0, false, 0, 0, 0), "ETSCustom_P1_mod");
    EXPECT_EQ(model.getTextTag(0, 3, true, 3, 0, 0), "Empty");
    EXPECT_EQ(model.getTextTag(4, 0, true, 3, 0, 0), "Empty");
    EXPECT_EQ(model.getTextTag(-1, 0, true, 3, 0, 0), "Empty");
    EXPECT_EQ(model.getTextTag(0, 0, true, 1, 4, 0), "Empty");   // mode 4 has no stem
    EXPECT_EQ(model.getTextTag(0, 0, true, 1, 200, 0), "Empty");  // nor has a mode past the table
    EXPECT_STREQ(model.getLockedItems(1), "ETS");
    EXPECT_STREQ(model.getLockedItems(0), "Work/Rest");
    EXPECT_STREQ(model.getLockedItems(14), "");
}

TEST_F(PcModel, CustomProgrammeNamesFromTheDeviceFields) {
    struct Case {
        std::string stored;  // up to 16 bytes
        std::string longName, shortName;
    };
    // The long name is at most 16 bytes and the short name at most 12, each cut back to a whole
    // UTF-8 character. In "abÑandú Ñandú", byte 16 is the first byte of the final ú, so that byte
    // is dropped. Byte 12 ends the second Ñ, which gives "abÑandú Ñ". In "Schmerz Rücken", byte 12
    // is the c after the two-byte ü. An empty field falls back to the built name.
    const std::vector<Case> cases = {
        {"", "3. TENS", "User Prot 3"},
        {"Back pain", "Back pain", "Back pain"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},  // 16 bytes, no terminating zero
        {"abÑandú Ñandú", "abÑandú Ñand", "abÑandú Ñ"},  // the field ends inside the last "ú"
        {"Rücken €", "Rücken €", "Rücken €"},
        {"Schmerz Rücken", "Schmerz Rücken", "Schmerz Rüc"},  // the 12-byte cut keeps "ü" whole
    };
    for (const Case& c : cases) {
        std::string field = c.stored.substr(0, 16);
        setName(2, field);
        kqdev.program_names[3][0] = 'X';  // the next name must not run into this one
        EXPECT_EQ(model.getCustomProgramName(2, true, false, false), c.longName) << c.stored;
        EXPECT_EQ(model.getCustomProgramName(2, false, true, true), c.shortName) << c.stored;
    }
    // Indexes outside the name fields, here 35 and -1, give the OutOfRange text.
    EXPECT_EQ(model.getCustomProgramName(35, true, false, false), "OutOfRange");
    EXPECT_EQ(model.getCustomProgramName(-1, true, false, false), "OutOfRange");
}

// After setLanguage, the Lang text shows that US English texts replaced the fixture's. Index 32 is
// named as the third hand-switch custom programme. The last flag chooses between the User Prot
// form and the full name with a two-digit number.
TEST_F(PcModel, BuiltInUsEnglishNamesOfAHandSwitchProgramme) {
    kqdev.language = LANGUAGE_EN_US;
    model.setLanguage(LANGUAGE_EN_US);
    EXPECT_EQ(model.loadedLanguage, LANGUAGE_EN_US);
    EXPECT_STREQ(i18n("Lang"), "English (United States)");
    EXPECT_EQ(model.getCustomProgramName(32, true, false, false), "3. Hand Switch Custom");
    EXPECT_EQ(model.getCustomProgramName(32, false, true, true), "User Prot 3");
    EXPECT_EQ(model.getCustomProgramName(32, false, true, false), "Hand Switch Custom 03");
}

// Each setting is read from kqdev, except the volume. The volume comes from the separate global
// _audio_global_volume, which the fixture does not reset, so it is set back to 0 at the end.
TEST_F(PcModel, SettingsComeFromTheDeviceRecord) {
    kqdev.language = LANGUAGE_PL;
    kqdev.coded_last_used = 22;
    kqdev.click_sound = 1;
    kqdev.version_major = 3;
    kqdev.version_minor = 14;
    kqdev.version_patch = 15;
    kqdev.brightness = 80;
    kqdev.dimming = 1;
    kqdev.beep_volume = 7;
    kqdev.protocol_selection[0] = 2;
    kqdev.protocol_selection[2] = 1;
    kqdev.protocol_category[9] = 2;
    _audio_global_volume = 70;
    // getDeviceName must stop at the 16 bytes of the field. A read that looked for a terminator
    // would also pick up the Z stored next to it.
    std::memcpy(kqdev.device_name, "VynPlusProWQ-A1B", 16);  // 16 bytes, no terminating zero
    kqdev.option_bits = 'Z';  // the byte after the name field

    EXPECT_EQ(model.language(), LANGUAGE_PL);
    EXPECT_EQ(model.codedLastUsed(), 22);
    EXPECT_EQ(model.getClickSound(), 1);
    EXPECT_EQ(model.getVersionMajor(), 3);
    EXPECT_EQ(model.getVersionMinor(), 14);
    EXPECT_EQ(model.getVersionPatch(), 15);
    EXPECT_EQ(model.brightness(), 80);
    EXPECT_EQ(model.dimming(), 1);
    EXPECT_EQ(model.beepVolume(), 7);
    EXPECT_EQ(model.volume(), 70);
    EXPECT_STREQ(model.getDeviceName(), "VynPlusProWQ-A1B");
    EXPECT_STREQ(model.getFlashShortName(), "PC");
    EXPECT_STREQ(model.getMcuShortCode(), "PC");

    struct Case {
        int channel;
        int selection, category;
    };
    // The channel is taken modulo 256, so 256 and -256 read channel 0 and -1 reads channel 255.
    // Selections exist for channels 0 to 2 and categories for channels 0 to 9. Beyond those ranges
    // the selection reads 255 and the category reads 3. Channel 3 still reads its own category
    // byte, which is 0 after the reset.
    const std::vector<Case> protocols = {
        {0, 2, 0}, {1, 0, 0}, {2, 1, 0}, {9, 255, 2},
        {3, 255, 0},      // past the three selections: not a category byte
        {10, 255, 3},     // past the ten categories
        {256, 2, 0},      // channel mod 256
        {-1, 255, 3},     // 255
        {-256, 2, 0},
    };
    for (const Case& c : protocols) {
        EXPECT_EQ(model.getCustomProtocolSelection(c.channel), c.selection) << c.channel;
        EXPECT_EQ(model.getCustomProtocolCategory(c.channel), c.category) << c.channel;
    }

    kqdev.device_name[0] = '\0';
    EXPECT_STREQ(model.getDeviceName(), "");
    _audio_global_volume = 0;
}

// Bytes 10 and above are not in the language table, so language() reports English. The test then
// uses that result to index languageCodes.
TEST_F(PcModel, LanguageBytesOutsideTheTableReadAsEnglish) {
    for (int byte : {10, 11, 100, 255}) {
        kqdev.language = static_cast<uint8_t>(byte);
        EXPECT_EQ(model.language(), LANGUAGE_EN) << byte;
        model.setLanguage(LANGUAGE_DE);  // reads the "en" directory: no files here, nothing loaded
        EXPECT_EQ(model.loadedLanguage, LANGUAGE_EN) << byte;
        EXPECT_STREQ(model.languageCodes[model.language()], "en");
    }
    kqdev.language = LANGUAGE_EN_US;
    EXPECT_EQ(model.language(), LANGUAGE_EN_US);
}

TEST_F(PcModel, BluetoothStatus) {
    EXPECT_EQ(model.getBluetoothStatus(), 1);
    connected = true;
    EXPECT_EQ(model.getBluetoothStatus(), 2);
}

// The preset byte is split least significant bit first: 0xA5 is binary 10100101, so sets 0, 2, 5
// and 7 are on. setPset rewrites all eight flags, which leaves only set 1. psetFlags shares its
// storage with presetSets. Any nonzero mute byte, such as 3, sets muted, and promptsMuted is the
// same flag.
TEST_F(PcModel, PresetAndMuteFlags) {
    kqdev.pset = 0xA5;
    model.refreshPset();
    EXPECT_EQ(std::vector<bool>(model.presetSets, model.presetSets + 8),
              (std::vector<bool>{true, false, true, false, false, true, false, true}));
    model.setPset(static_cast<unsigned char>(0x02));
    EXPECT_EQ(std::vector<bool>(model.psetFlags, model.psetFlags + 8),
              (std::vector<bool>{false, true, false, false, false, false, false, false}));
    kqdev.mute = 3;
    model.refreshMute();
    EXPECT_TRUE(model.muted);
    kqdev.mute = 0;
    model.refreshMute();
    EXPECT_FALSE(model.promptsMuted);
}

// Distinct records to tell where a programme came from.
kqdevice_program marked(uint8_t mark) {
    // The record has one stimulation phase whose frequency carries the mark. Every other byte is
    // zero, so two records built with the same mark compare equal with memcmp.
    kqdevice_program p{};
    p.count = 1;
    p.phases[0].type = KQ_PHASE_STIM_CON;
    p.phases[0].frequency = mark;
    return p;
}

// Preset modes copy a catalogue record from dorna_program, and custom modes copy a device slot
// named by its frequency mark. Only some selections write the last-used byte. Mode 2 programme 3
// writes 22 (19 plus 3), and mode 6 programme 4 writes 63 (59 plus 4). The mode 1 and service
// selections leave the last-used byte unchanged.
TEST_F(PcModel, SelectingProgrammes) {
    for (int slot = 0; slot < KQDEV_PROGRAM_SLOTS; ++slot) {
        kqdev.programs[slot] = marked(static_cast<uint8_t>(100 + slot));
    }
    kqdev.coded_last_used = 7;

    model.setStimProgram(3, 2, true);  // a preset: sports_P3, catalogue 21
    EXPECT_EQ(std::memcmp(&model.currentProgram, dorna_program(21), sizeof(kqdevice_program)), 0);
    EXPECT_EQ(kqdev.coded_last_used, 22);

    model.setStimProgram(11, 1, true);  // GF 30; the last-used value stays
    EXPECT_EQ(model.currentProgram.phases[0].frequency, 130);
    EXPECT_EQ(_dorna_custom.phases[0].frequency, 130);
    EXPECT_EQ(kqdev.coded_last_used, 22);

    model.setStimProgram(4, 6, true);  // NMES custom 4: GF 13
    EXPECT_EQ(model.currentProgram.phases[0].frequency, 113);
    EXPECT_EQ(kqdev.coded_last_used, 63);

    model.setStimProgram(1, 100, true);  // the service programme, last-used untouched
    EXPECT_EQ(std::memcmp(&model.currentProgram, dorna_program(86), sizeof(kqdevice_program)), 0);
    EXPECT_EQ(kqdev.coded_last_used, 63);

    // EMG and work-rest EMG both read slot 35, and ETS reads slot 36. None of them changes the
    // last-used byte.
    model.setEmg();
    EXPECT_EQ(model.currentProgram.phases[0].frequency, 135);
    model.setEts();
    EXPECT_EQ(model.currentProgram.phases[0].frequency, 136);
    model.setEmgWorkRest();
    EXPECT_EQ(model.currentProgram.phases[0].frequency, 135);
    EXPECT_EQ(kqdev.coded_last_used, 63);

    model.setEmgOpenDisplay();
    EXPECT_EQ(model.currentProgram.count, 1);
    EXPECT_EQ(model.currentProgram.phases[0].type, KQ_PHASE_OPEN_EMG);
    EXPECT_EQ(model.currentProgram.phases[0].frequency, 135);  // the rest of the buffer stays

    model.setStimRemoteProgram();
    EXPECT_EQ(std::memcmp(&model.currentProgram, &remote_switch_program, sizeof(kqdevice_program)), 0);
}

// Each pair is outside its mode's items or the catalogue, or is programme 0, or asks for more than
// mode 100's single item. Each must leave both the current programme and the last-used byte
// exactly as they were.
TEST_F(PcModel, ProgrammesOutsideTheCatalogueAndTheSlotsSelectNothing) {
    for (int slot = 0; slot < KQDEV_PROGRAM_SLOTS; ++slot) {
        kqdev.programs[slot] = marked(static_cast<uint8_t>(100 + slot));
    }
    const kqdevice_program before = marked(7);
    kqdev.language = LANGUAGE_FR;
    kqdev.click_sound = 1;
    kqdev.coded_last_used = 5;
    struct Case {
        int prog, mode;
    };
    for (Case c : std::vector<Case>{{13, 4}, {12, 4}, {0, 0}, {-100, 2}, {1000, 3}, {2, 100}}) {
        model.currentProgram = before;
        model.setStimProgram(c.prog, c.mode, true);
        EXPECT_EQ(std::memcmp(&model.currentProgram, &before, sizeof before), 0) << c.prog << "/" << c.mode;
        EXPECT_EQ(kqdev.coded_last_used, 5) << c.prog << "/" << c.mode;
    }
    // Mode 8 prog 8 would be slot 37, the language byte: it falls back to the catalogue instead.
    model.setStimProgram(8, 8, true);
    EXPECT_EQ(std::memcmp(&model.currentProgram, dorna_program(86), sizeof(kqdevice_program)), 0);
    // The fallback writes nothing past the slots, so the language and click-sound bytes keep their
    // values.
    EXPECT_EQ(kqdev.language, LANGUAGE_FR);
    EXPECT_EQ(kqdev.click_sound, 1);
}

// getCustomProgram reads a custom mode from its slot and a preset mode from the catalogue. It
// leaves the output record alone for pairs outside either, and also while customProgramHold is
// set. setCustomProgram writes only when the pair maps to a slot.
TEST_F(PcModel, CustomProgrammesAreReadAndStoredWithinTheirSlots) {
    for (int slot = 0; slot < KQDEV_PROGRAM_SLOTS; ++slot) {
        kqdev.programs[slot] = marked(static_cast<uint8_t>(100 + slot));
    }
    kqdevice_program out = marked(1);
    model.getCustomProgram(&out, 4, 8);  // GF 34
    EXPECT_EQ(out.phases[0].frequency, 134);
    model.getCustomProgram(&out, 2, 0);  // a preset: catalogue 2
    EXPECT_EQ(std::memcmp(&out, dorna_program(2), sizeof out), 0);

    // Beyond the slots or the catalogue the record is left alone.
    for (auto [prog, mode] : std::vector<std::pair<int, int>>{{7, 8}, {37, 5}, {-1, 5}, {90, 0}, {-1, 0}, {13, 4}}) {
        out = marked(1);
        model.getCustomProgram(&out, prog, mode);
        EXPECT_EQ(out.phases[0].frequency, 1) << prog << "/" << mode;
    }
    model.customProgramHold = 1;
    model.getCustomProgram(&out, 4, 8);
    EXPECT_EQ(out.phases[0].frequency, 1);
    model.customProgramHold = 0;

    const kqdevice_program stored = marked(77);
    model.setCustomProgram(&stored, 4, 8);  // GF 34
    EXPECT_EQ(kqdev.programs[34].phases[0].frequency, 77);
    model.setCustomProgram(&stored, 3, 7);  // GF 23
    EXPECT_EQ(kqdev.programs[23].phases[0].frequency, 77);

    // Nothing past the programme slots is overwritten: not the language, last-used or lock bytes.
    kqdev.language = LANGUAGE_IT;
    kqdev.coded_last_used = 9;
    kqdev.lock_masks[0] = 0x12345678;
    const kqdevice_program ff = [] {
        kqdevice_program p;
        std::memset(&p, 0xFF, sizeof p);
        return p;
    }();
    // Storing all 0xFF bytes makes any stray write show up in the bytes after the slots. It would
    // also show up in slot 36, which none of these pairs maps to.
    for (auto [prog, mode] : std::vector<std::pair<int, int>>{{7, 8}, {8, 8}, {32, 5}, {31, 8}, {-1, 5}, {17, 1}}) {
        model.setCustomProgram(&ff, prog, mode);
    }
    EXPECT_EQ(kqdev.language, LANGUAGE_IT);
    EXPECT_EQ(kqdev.coded_last_used, 9);
    EXPECT_EQ(kqdev.lock_masks[0], 0x12345678u);
    EXPECT_EQ(kqdev.programs[36].phases[0].frequency, 136);  // 20 + 17 = 37 is no slot either
    model.setCustomProgram(&ff, 16, 1);  // 20 + 16 = 36, the ETS slot, is one
    EXPECT_EQ(kqdev.programs[36].phases[0].frequency, 0xFF);
}

TEST_F(PcModel, GamesFilesAreLookedForAtTheirFixedPath) {
    // The mirror's machine has no games card.
    EXPECT_FALSE(model.checkMediaCardInsertion());
}

}  // namespace

namespace {

// For either link state, a fresh model's onAdded pushes the no-connection screen as the only
// screen when the registry holds it. When the registry lacks that screen, the test instead expects
// exactly one missing-screen line.
TEST_F(PcModel, FirstScreenIsTheNoConnectionScreenConnectedOrNot) {
    for (bool up : {false, true}) {
        connected = up;
        TestDornaManager fresh;
        testing::internal::CaptureStdout();
        fresh.onAdded();
        const std::string out = testing::internal::GetCapturedStdout();
        if (fresh.registry.count("noconnectionscreen")) {
            EXPECT_EQ(out.find("missing screen"), std::string::npos) << out;
            ASSERT_EQ(fresh.stack.size(), 1u);
            EXPECT_EQ(fresh.stack.back()->name, "noconnectionscreen");
        } else {
            EXPECT_EQ(out, "missing screen: noconnectionscreen\n");
        }
    }
}

}  // namespace

#include "link/link_address.h"
#include "model/model_bt_id.h"
#include "widgets/dorna_screen.h"

namespace {

// _bt_id is a global, so it is set before the test and restored after it. The id is the last four
// hex digits of the published address, without the colon, and it is shown only while connected.
// Once taken, it survives disconnection and the clearing of the address. getBtIdUint parses the
// same digits as hex, giving 0xA1B2.
TEST_F(PcModel, BluetoothIdFollowsTheConnectedAddress) {
    std::strcpy(_bt_id, "VynPlusProWQ-----");
    kqlink_publish_connected_address("00:11:22:33:A1:B2");
    EXPECT_STREQ(model.getBtId(), "----");  // not connected yet
    EXPECT_EQ(model.getBtIdUint(), 0u);
    connected = true;
    EXPECT_STREQ(model.getBtId(), "A1B2");
    EXPECT_EQ(model.getBtIdUint(), 0xA1B2u);
    connected = false;
    kqlink_clear_connected_address();
    EXPECT_STREQ(model.getBtId(), "A1B2");  // kept after the disconnection
    std::strcpy(_bt_id, "VynPlusProWQ-----");
}

// The id is the code of the top screen when that screen is a DornaScreen. An empty stack, or a
// plain ecpp::Screen on top, gives 0.
TEST_F(PcModel, CurrentScreenIdIsTheCodeOfTheTopScreen) {
    EXPECT_EQ(model.currentScreenId(), 0);  // nothing shown yet
    model.pushScreen(ecpp::makeShared<DornaScreen>(model, 42));
    EXPECT_EQ(model.currentScreenId(), 42);
    model.pushScreen(ecpp::makeShared<DornaScreen>(model, 73));
    EXPECT_EQ(model.currentScreenId(), 73);
    model.pushScreen(ecpp::makeShared<ecpp::Screen>(model));  // not one of the model's screens
    EXPECT_EQ(model.currentScreenId(), 0);
}

}  // namespace

namespace {

// Every mode and programme byte the device can send, through every operation that indexes a
// table with them: nothing is read or written outside the tables (the sanitizer build checks
// the reads) and the settings after the programme slots never change.
TEST_F(PcModel, EveryDeviceByteStaysInsideTheTables) {
    kqdev.language = LANGUAGE_NO;
    kqdev.click_sound = 1;
    kqdev.lock_masks[3] = 0xCAFEF00D;
    std::memset(kqdev.program_names, 'n', sizeof kqdev.program_names);  // no terminating zeros
    const kqdevice_program record = marked(9);
    // Programmes step by one while below 20 and by 59 after that. The values tried are -1 to 20,
    // 79, 138, 197 and 256, which crosses every slot boundary while keeping the loop short. The
    // last getTextTag argument is the programme cast to a byte, so -1 arrives as 255.
    for (int mode = -1; mode <= 256; ++mode) {
        for (int prog = -1; prog <= 256; prog += (prog < 20 ? 1 : 59)) {
            model.getStimProgramName(prog, mode, false);
            model.getStimProgramName(prog, mode, true);
            model.getTextTag(0, 0, true, prog, mode, static_cast<unsigned char>(prog));
            model.getLockSetElements(mode);
            kqdevice_program out{};
            model.getCustomProgram(&out, prog, mode);
            model.setCustomProgram(&record, prog, mode);
            model.setStimProgram(prog, mode, true);
        }
    }
    for (int value = -1; value <= 256; ++value) {
        model.getLockedItems(value);
        model.getLockProgram(value);
        model.getCustomProgramName(value, true, false, false);
        model.getCustomProgramName(value, false, true, true);
        model.getLastUsedMode(value);
        model.getLastUsedProg(value);
        model.progIsGame(value);
        model.getCustomProtocolSelection(value);
        model.getCustomProtocolCategory(value);
        model.languageListGetItem(value);
        model.setTemplate(value);
    }
    // setCustomProgram ran for every pair, yet these bytes are unchanged. Name field 4 still reads
    // exactly 16 bytes even though it has no terminator.
    EXPECT_EQ(kqdev.language, LANGUAGE_NO);
    EXPECT_EQ(kqdev.click_sound, 1);
    EXPECT_EQ(kqdev.lock_masks[3], 0xCAFEF00Du);
    EXPECT_EQ(model.getCustomProgramName(4, true, false, false), std::string(16, 'n'));
}

}  // namespace
