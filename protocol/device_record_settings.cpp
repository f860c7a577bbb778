/*
 * Applies the two settings-class records. Record 0x78 fills power bits, flag bits and words from
 * fixed offsets. Record 0xC5 stores one programme slot, plus its name when the slot has one,
 * followed by the device settings and texts at the offsets below. Texts are compared and copied as
 * bounded strings, and the other fields go through store, so only changes raise flags.
 */
#include <algorithm>
#include <cstring>

#include "protocol/device_record_fields.h"

using namespace kqdev_fields;

namespace {

// Record 0xC5: offsets of the programme and settings fields.
constexpr int kSlot = 2;
constexpr int kPhaseCount = 3;
constexpr int kPhases = 4;
constexpr int kName = 0x5E;
constexpr int kSettingsText = 0x6E;
constexpr int kLanguage = 0x7E;
constexpr int kCodedLastUsed = 0x7F;
constexpr int kPset = 0x80;
constexpr int kLockMasks = 0x81;
constexpr int kSettingsBytes = 0x91;
constexpr int kDimming = 0x96;
constexpr int kBrightness = 0x97;
constexpr int kSoundBits = 0x98;
constexpr int kVersion = 0x99;
constexpr int kProtocolSelection = 0x9C;
constexpr int kProtocolCategory = 0x9F;
constexpr int kDeviceName = 0xA2;

// A 16-character text of the record: compared as a string of at most 16 characters and, when
// it differs, copied up to its first zero and padded with zeros.
void storeText(kqdev_handle* h, char (&field)[KQDEV_TEXT_SIZE], const uint8_t* source, int flag) {
    char text[KQDEV_TEXT_SIZE];
    std::memcpy(text, source, sizeof text);
    if (std::strncmp(field, text, sizeof text) != 0) {
        // strncpy pads the field with zeros after the first zero of the text, so characters left
        // from a longer earlier text are cleared.
        std::strncpy(field, text, sizeof field);
        kqdev_flag_set(h, flag);
    }
}

// The programme slot's name: slots 0..29 use name s, 32..36 name s - 2, 30 and 31 none.
int nameIndex(int slot) {
    if (slot >= 0 && slot <= 29) {
        return slot;
    }
    // Example: slot 33 uses name 31, and any slot above 36 has none.
    if (slot >= 32 && slot <= 36) {
        return slot - 2;
    }
    return -1;
}

}  // namespace

void kqdev_apply_settings_record(kqdev_handle* h, const uint8_t* r) {
    // Record 0x78.
    storeBits(h, h->power_bits, 0x03, r[8], KQF_POWER_BITS_0_1);
    store(h, h->r2d_p7, r[2], KQF_R2D_P7);
    store(h, h->r78_stamp, plainLong(r, 3), KQF_R78_STAMP);
    store(h, h->r78_p7, r[7], KQF_R78_P7);
    for (int i = 0; i < 6; ++i) {
        // bits_a takes bits 0-5 of r[10] and bits_b takes bits 1-6, so the two overlap. bits_b 0
        // to 4 share one flag.
        store(h, h->r78_bits_a[i], (r[10] >> i) & 1, KQF_R78_BITS_A_0 + i);
        store(h, h->r78_bits_b[i], (r[10] >> (i + 1)) & 1, i < 5 ? KQF_R78_BITS_B_0_4 : KQF_R78_BITS_B_5);
    }
    // Bit 7 of r[10] becomes power bit 3.
    storeBits(h, h->power_bits, 0x08, uint8_t((r[10] >> 7) << 3), KQF_POWER_BIT_3);
    store(h, h->r78_p11, r[11], KQF_R78_P11);
    // The flag compares the raw byte with the stored clamped value, so a repeated byte above 100
    // raises it again.
    storeClamped(h, h->r78_percent, r[12], 100, KQF_R78_PERCENT);
    store(h, h->r78_word, plainWord(r, 13), KQF_R78_WORD);
}

void kqdev_apply_programme_record(kqdev_handle* h, const uint8_t* r) {
    const int slot = r[kSlot];
    // A programme holds five phases; a larger count is cut to five.
    const int count = std::min<int>(r[kPhaseCount], KQ_PROGRAM_MAX_PHASES);
    // Zero-initialised, so phases past the count stay zero in the stored programme.
    kqdevice_program program{};
    program.count = uint8_t(count);
    std::memcpy(program.phases, r + kPhases, sizeof(kqdevice_phase) * size_t(count));
    // A slot past the table drops the programme, but the settings below are still applied. A
    // stored programme raises no flag.
    if (slot < KQDEV_PROGRAM_SLOTS) {
        h->programs[slot] = program;
        const int name = nameIndex(slot);
        if (name >= 0) {
            storeText(h, h->program_names[name], r + kName, KQF_PROGRAM_NAME_0 + name);
        }
    }

    storeText(h, h->settings_text, r + kSettingsText, KQF_SETTINGS_TEXT);
    store(h, h->language, r[kLanguage], KQF_LANGUAGE);
    store(h, h->coded_last_used, r[kCodedLastUsed], KQF_CODED_LAST_USED);
    store(h, h->pset, r[kPset], KQF_PSET);
    for (int i = 0; i < 4; ++i) {
        store(h, h->lock_masks[i], plainLong(r, kLockMasks + 4 * i), KQF_LOCK_MASK_0 + i);
    }
    for (int i = 0; i < 5; ++i) {
        store(h, h->settings_bytes[i], r[kSettingsBytes + i], KQF_SETTINGS_BYTE_0 + i);
    }
    store(h, h->dimming, r[kDimming], KQF_DIMMING);
    store(h, h->brightness, r[kBrightness], KQF_BRIGHTNESS);
    const uint8_t sound = r[kSoundBits];
    // The low nibble is the volume and bits 4-6 are single switches; bit 7 is not read.
    store(h, h->beep_volume, sound & 0x0F, KQF_BEEP_VOLUME);
    store(h, h->click_sound, (sound >> 4) & 1, KQF_CLICK_SOUND);
    store(h, h->settings_bit5, (sound >> 5) & 1, KQF_SETTINGS_BIT5);
    store(h, h->mute, (sound >> 6) & 1, KQF_MUTE);
    store(h, h->version_major, r[kVersion], KQF_VERSION_MAJOR);
    store(h, h->version_minor, r[kVersion + 1], KQF_VERSION_MINOR);
    store(h, h->version_patch, r[kVersion + 2], KQF_VERSION_PATCH);
    for (int i = 0; i < 3; ++i) {
        store(h, h->protocol_selection[i], r[kProtocolSelection + i], KQF_PROTOCOL_SELECTION_0 + i);
    }
    for (int i = 0; i < 10; ++i) {
        // Ten 2-bit values, packed four to a byte from offset 0x9F. Example: i 5 reads byte 0xA0,
        // bits 2-3, while i 8 and 9 use the low four bits of 0xA1.
        const uint8_t b = r[kProtocolCategory + i / 4];
        store(h, h->protocol_category[i], (b >> (2 * (i % 4))) & 3, KQF_PROTOCOL_CATEGORY_0 + i);
    }
    storeText(h, h->device_name, r + kDeviceName, KQF_DEVICE_NAME);
}
