/*
 * Covers numbered-variable access to kqdev. gf_get_variable_from_state turns an id into the
 * address of one field. gf_update_variable_in_state copies a value into that field, but only for a
 * narrower set of ids. gf_variable_text reads the text fields. fieldsById is the expected table of
 * ids to addresses, and the lookup test depends on it. Every test runs on a freshly reset kqdev
 * and leaves it reset.
 */
#include "protocol/device_state.h"
#include "protocol/gf_variables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace {

class GfVariables : public ::testing::Test {
protected:
    void SetUp() override { kqdev_reset(&kqdev); }
    void TearDown() override { kqdev_reset(&kqdev); }
};

// Every id and the field it names; ids not listed name none.
std::vector<std::pair<int, void*>> fieldsById() {
    std::vector<std::pair<int, void*>> m;
    // Ids 0 to 36 name the 37 program records and 57 to 91 the 35 program names. Ids 44, 45, 48,
    // 52 to 56, 92 to 113, 115, and anything below 0 or above 130 name nothing.
    for (int i = 0; i <= 36; ++i) m.push_back({i, &kqdev.programs[i]});
    m.push_back({37, &kqdev.language});
    m.push_back({38, &kqdev.coded_last_used});
    m.push_back({39, &kqdev.click_sound});
    for (int i = 0; i < 4; ++i) m.push_back({40 + i, &kqdev.lock_masks[i]});
    m.push_back({46, &kqdev.dimming});
    m.push_back({47, &kqdev.brightness});
    m.push_back({49, &kqdev.beep_volume});
    m.push_back({50, &kqdev.pset});
    m.push_back({51, kqdev.settings_text});
    for (int i = 0; i < 35; ++i) m.push_back({57 + i, kqdev.program_names[i]});
    m.push_back({114, &kqdev.mute});
    for (int i = 0; i < 3; ++i) m.push_back({116 + i, &kqdev.protocol_selection[i]});
    for (int i = 0; i < 10; ++i) m.push_back({119 + i, &kqdev.protocol_category[i]});
    m.push_back({129, kqdev.device_name});
    m.push_back({130, &kqdev.recovery_number});
    return m;
}

TEST_F(GfVariables, EveryIdNamesItsField) {
    std::set<int> mapped;
    for (const auto& [id, field] : fieldsById()) {
        EXPECT_EQ(gf_get_variable_from_state(id), field) << id;
        mapped.insert(id);
    }
    // Every id from -300 to 599 that is missing from the table must give a null pointer, which
    // covers negative ids and ids past the last field.
    for (int id = -300; id < 600; ++id) {
        if (mapped.count(id) == 0) {
            EXPECT_EQ(gf_get_variable_from_state(id), nullptr) << id;
        }
    }
}

TEST_F(GfVariables, SettableIdsRoundTrip) {
    kqdevice_program program{};
    program.count = 5;
    for (int k = 0; k < 5; ++k) {
        // All phases carry the same values; only their types differ. reserved takes the id, so
        // each stored copy differs from the others and the last one can be checked as 36.
        program.phases[k] = kqdevice_phase_make(uint8_t(k + 1), 40, 220, 5, 5, 5, 5, 300, 10, 5, 20, 0);
    }
    for (int id = 0; id <= 36; ++id) {
        program.reserved = uint8_t(id);
        gf_update_variable_in_state(id, &program);
        // The whole record is copied, so the stored bytes equal the argument byte for byte.
        EXPECT_EQ(std::memcmp(gf_get_variable_from_state(id), &program, sizeof program), 0) << id;
    }
    EXPECT_EQ(kqdev.programs[36].reserved, 36);
    for (int id : {37, 38, 39, 46, 47, 49, 50}) {
        // The one-byte settings take values 237 to 250, so pset (id 50) ends at 250, as checked
        // below.
        const uint8_t value = uint8_t(200 + id);
        gf_update_variable_in_state(id, &value);
        EXPECT_EQ(*static_cast<uint8_t*>(gf_get_variable_from_state(id)), value) << id;
    }
    for (int id = 40; id <= 43; ++id) {
        // The lock masks are 32 bits wide and are set from a uint32_t; each mask has its top bit
        // and low bits set, so every byte of the copy is checked.
        const uint32_t mask = 0x80000001u + uint32_t(id);
        gf_update_variable_in_state(id, &mask);
        EXPECT_EQ(*static_cast<uint32_t*>(gf_get_variable_from_state(id)), mask) << id;
    }
    const uint16_t recovery = 0xBEEF;
    gf_update_variable_in_state(130, &recovery);
    EXPECT_EQ(kqdev.recovery_number, 0xBEEF);
    EXPECT_EQ(kqdev.pset, 250);
    for (uint8_t flags : kqdev.changed) {
        EXPECT_EQ(flags, 0);  // no change flag for local updates
    }
}

TEST_F(GfVariables, OtherIdsAreIgnoredBySet) {
    uint8_t value[92];
    std::memset(value, 0x5A, sizeof value);
    // A copy of the whole state lets the final memcmp show that no byte changed.
    const kqdev_handle before = kqdev;
    // These ids either name nothing or name a field that can be read but not set. Those fields are
    // the texts (51, 57, 91, 129), mute (114) and the protocol selection and category entries (116
    // to 128). The buffer is 92 bytes, the size of a program record.
    for (int id : {-1, 44, 45, 48, 51, 52, 56, 57, 91, 92, 113, 114, 115, 116, 118, 119, 128, 129, 131, 1000}) {
        gf_update_variable_in_state(id, value);
    }
    // A null value with a settable id is ignored as well.
    gf_update_variable_in_state(37, nullptr);
    EXPECT_EQ(std::memcmp(&before, &kqdev, sizeof before), 0);
}

TEST_F(GfVariables, TextsAreReadWithinTheirSixteenBytes) {
    // gf_variable_text reads at most 16 bytes and stops at the first zero. A full name with no
    // terminator gives all 16 characters, and the bytes after the zero in the device name are
    // dropped. Ids that are not texts, such as 37 and 130, give an empty string.
    std::memcpy(kqdev.program_names[0], "ABCDEFGHIJKLMNOP", 16);  // full: no terminator
    kqdev.program_names[1][0] = 'Z';
    std::memcpy(kqdev.device_name, "Room\0junk", 9);
    std::memcpy(kqdev.settings_text, "0123456789abcdef", 16);
    EXPECT_EQ(gf_variable_text(57), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(gf_variable_text(58), "Z");
    EXPECT_EQ(gf_variable_text(91), "");
    EXPECT_EQ(gf_variable_text(129), "Room");
    EXPECT_EQ(gf_variable_text(51), "0123456789abcdef");
    EXPECT_EQ(gf_variable_text(37), "");
    EXPECT_EQ(gf_variable_text(130), "");
}

}  // namespace
