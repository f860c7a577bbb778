// The programme and settings record: programme slots, names, the settings block.

#include <cstring>
#include <string>
#include <vector>

#include "tests/protocol/decoder_fixture.h"
#include "tools/devenc/programme_record_encoder.h"

namespace {

using devenc::PhaseBytes;
using devenc::ProgrammeSettings;

// Each byte of the phase is the seed plus its index, so phase(0x10) starts 0x10, 0x11, 0x12; the
// first test expects these bytes in the slot at offsets 2 and 20.
PhaseBytes phase(uint8_t seed) {
    PhaseBytes p;
    for (size_t i = 0; i < p.size(); ++i) {
        p[i] = uint8_t(seed + i);
    }
    return p;
}

// The zeros in lock mask 2, settingsBit5 and protocol categories 0 and 7 equal the reset record,
// so the first test expects no flag for them; every other value differs from a reset record.
ProgrammeSettings settings() {
    ProgrammeSettings s;
    s.slot = 3;
    s.phaseCount = 2;
    s.phases = {phase(0x10), phase(0x40)};
    s.name = "Alpha";
    s.settingsText = "0123456789ABCDEF";
    s.language = 4;
    s.codedLastUsed = 87;
    s.pset = 0x7F;
    s.lockMasks = {0x80000001u, 2, 0, 0xFFFFFFFFu};
    s.settingsBytes = {1, 2, 3, 4, 5};
    s.dimming = 2;
    s.brightness = 80;
    s.beepVolume = 15;
    s.clickSound = true;
    s.settingsBit5 = false;
    s.mute = true;
    s.version = {3, 14, 15};
    s.protocolSelection = {9, 8, 7};
    s.protocolCategory = {0, 1, 2, 3, 3, 2, 1, 0, 2, 3};
    s.deviceName = "Clinic room 2";
    return s;
}

// Reads a fixed 16-byte name up to its first NUL, or all 16 bytes when none, so a name filling the
// whole field still compares.
std::string text16(const char (&field)[16]) { return std::string(field, strnlen(field, 16)); }

class ProgrammeRecordTest : public DecoderTest {
protected:
    // Frames the encoded record, feeds it and polls once; a failed poll or a class other than 10
    // is reported, but the test goes on with the zeroed event.
    kqdev_event decode(const ProgrammeSettings& s) {
        feed(devenc::programmeSettingsRecord(s).framed());
        kqdev_event event{};
        EXPECT_TRUE(kqdev_poll_event(h, &event));
        EXPECT_EQ(event.eventClass, 10);
        return event;
    }
    // Raw bytes of one slot, padding included, so the layout is compared byte for byte.
    std::vector<uint8_t> programBytes(int slot) {
        const auto* p = reinterpret_cast<const uint8_t*>(&h->programs[slot]);
        return std::vector<uint8_t>(p, p + sizeof(kqdevice_program));
    }
};

TEST_F(ProgrammeRecordTest, SlotWithNameAndTheSettingsBlock) {
    // Preset to the record's class, so the class-change flag stays out of the expected flags.
    h->record_class = 10;
    decode(settings());
    // 92 bytes: byte 0 holds the phase count 2, then two 18-byte phases at offsets 2 and 20; the
    // rest stays zero.
    std::vector<uint8_t> expected(92, 0);
    expected[0] = 2;
    for (int i = 0; i < 18; ++i) {
        expected[size_t(2 + i)] = uint8_t(0x10 + i);
        expected[size_t(20 + i)] = uint8_t(0x40 + i);
    }
    EXPECT_EQ(programBytes(3), expected);
    EXPECT_EQ(text16(h->program_names[3]), "Alpha");
    EXPECT_EQ(h->program_names[3][15], 0);
    EXPECT_EQ(std::string(h->settings_text, 16), "0123456789ABCDEF");
    EXPECT_EQ(h->language, 4);
    EXPECT_EQ(h->coded_last_used, 87);
    EXPECT_EQ(h->pset, 0x7F);
    EXPECT_EQ(h->lock_masks[0], 0x80000001u);
    EXPECT_EQ(h->lock_masks[1], 2u);
    EXPECT_EQ(h->lock_masks[2], 0u);
    EXPECT_EQ(h->lock_masks[3], 0xFFFFFFFFu);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(h->settings_bytes[i], i + 1);
    }
    EXPECT_EQ(h->dimming, 2);
    EXPECT_EQ(h->brightness, 80);
    EXPECT_EQ(h->beep_volume, 15);
    EXPECT_EQ(h->click_sound, 1);
    EXPECT_EQ(h->settings_bit5, 0);
    EXPECT_EQ(h->mute, 1);
    EXPECT_EQ(h->version_major, 3);
    EXPECT_EQ(h->version_minor, 14);
    EXPECT_EQ(h->version_patch, 15);
    EXPECT_EQ(h->protocol_selection[0], 9);
    EXPECT_EQ(h->protocol_selection[2], 7);
    const uint8_t categories[10] = {0, 1, 2, 3, 3, 2, 1, 0, 2, 3};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(h->protocol_category[i], categories[i]) << i;
    }
    EXPECT_EQ(text16(h->device_name), "Clinic room 2");

    // Flags: the slot's name and every changed setting; lock mask 2 and settings_bit5 stay 0.
    std::vector<int> flags = {KQF_PROGRAM_NAME_0 + 3, KQF_SETTINGS_TEXT, KQF_LANGUAGE, KQF_CODED_LAST_USED,
                              KQF_PSET, KQF_CLICK_SOUND, KQF_LOCK_MASK_0, KQF_LOCK_MASK_0 + 1, KQF_LOCK_MASK_0 + 3,
                              KQF_DIMMING, KQF_BRIGHTNESS, KQF_BEEP_VOLUME, KQF_MUTE, KQF_VERSION_MAJOR,
                              KQF_VERSION_MINOR, KQF_VERSION_PATCH, KQF_DEVICE_NAME};
    for (int i = 0; i < 5; ++i) flags.push_back(KQF_SETTINGS_BYTE_0 + i);
    for (int i = 0; i < 3; ++i) flags.push_back(KQF_PROTOCOL_SELECTION_0 + i);
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9}) flags.push_back(KQF_PROTOCOL_CATEGORY_0 + i);
    // Flag n sits in byte n >> 3, bit n & 7; for example flag 19 is byte 2, bit 3.
    uint8_t expectedFlags[KQDEV_FLAG_BYTES] = {};
    for (int flag : flags) {
        expectedFlags[flag >> 3] |= uint8_t(1u << (flag & 7));
    }
    for (int i = 0; i < KQDEV_FLAG_BYTES; ++i) {
        EXPECT_EQ(int(h->changed[i]), int(expectedFlags[i])) << "flag byte " << i;
    }

    // The same record again changes nothing and raises no flag.
    kqdev_clean_flags(h);
    decode(settings());
    for (uint8_t flagsByte : h->changed) {
        EXPECT_EQ(flagsByte, 0);
    }
}

TEST_F(ProgrammeRecordTest, NameIndexOfEachSlot) {
    struct Case {
        int slot;
        int nameIndex;  // -1: the slot has no name
    };
    // Slots 0 to 29 name themselves, 30 and 31 have no name, and later slots shift down by two:
    // slot 36 uses name 34.
    const std::vector<Case> cases = {{0, 0}, {29, 29}, {30, -1}, {31, -1}, {32, 30}, {36, 34}};
    for (const Case& c : cases) {
        // Reset per case, so a name left by an earlier case cannot pass as this slot's.
        kqdev_reset(h);
        ProgrammeSettings s = settings();
        s.slot = uint8_t(c.slot);
        s.name = "Slot " + std::to_string(c.slot);
        decode(s);
        EXPECT_EQ(h->programs[c.slot].count, 2) << c.slot;
        for (int n = 0; n < KQDEV_NAME_SLOTS; ++n) {
            const bool named = n == c.nameIndex;
            EXPECT_EQ(text16(h->program_names[n]), named ? s.name : "") << c.slot << " name " << n;
            EXPECT_EQ(kqdev_flag_test(h, KQF_PROGRAM_NAME_0 + n), named) << c.slot << " name " << n;
        }
    }
}

TEST_F(ProgrammeRecordTest, SlotsPastTheProgrammesOnlyApplyTheSettings) {
    // A copy of the whole record, to show that slots 37 and 255 leave programmes and names as they
    // were while the settings still apply.
    const kqdev_handle before = *h;
    ProgrammeSettings s = settings();
    s.slot = 37;
    decode(s);
    EXPECT_EQ(std::memcmp(h->programs, before.programs, sizeof h->programs), 0);
    EXPECT_EQ(std::memcmp(h->program_names, before.program_names, sizeof h->program_names), 0);
    EXPECT_EQ(h->brightness, 80);
    s.slot = 255;
    s.brightness = 81;
    decode(s);
    EXPECT_EQ(std::memcmp(h->programs, before.programs, sizeof h->programs), 0);
    EXPECT_EQ(h->brightness, 81);
}

TEST_F(ProgrammeRecordTest, PhaseCountIsCutToFive) {
    ProgrammeSettings s = settings();
    s.slot = 36;
    // 200 is cut to 5; phase(5) begins with byte 5, which phases[4].type reads.
    s.phaseCount = 200;
    s.phases = {phase(1), phase(2), phase(3), phase(4), phase(5)};
    decode(s);
    EXPECT_EQ(h->programs[36].count, 5);
    EXPECT_EQ(h->programs[36].phases[4].type, 5);
    // A count of 0 keeps no phase.
    s.phaseCount = 0;
    decode(s);
    EXPECT_EQ(h->programs[36].count, 0);
    EXPECT_EQ(h->programs[36].phases[0].type, 0);
}

TEST_F(ProgrammeRecordTest, NamesAreBoundedAndCopiedUpToTheirEnd) {
    ProgrammeSettings s = settings();
    // The encoder cuts the name to 16 bytes, so the field holds 16 letters with no terminating
    // NUL.
    s.name = "ABCDEFGHIJKLMNOPQRSTUV";  // cut to 16 on the wire
    decode(s);
    EXPECT_EQ(std::string(h->program_names[3], 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(h->program_names[4][0], 0);  // the next name is untouched
    kqdev_clean_flags(h);
    // Copying stops at the embedded NUL and the rest of the field is zeroed; the change from the
    // 16-letter name raises the slot's flag again.
    s.name = std::string("AB\0junk", 7);
    decode(s);
    EXPECT_EQ(std::string(h->program_names[3], 16), std::string("AB") + std::string(14, '\0'));
    EXPECT_TRUE(kqdev_flag_test(h, KQF_PROGRAM_NAME_0 + 3));
}

}  // namespace
