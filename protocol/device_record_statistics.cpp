/*
 * Decodes the device's statistics records into the session statistics stat_0..stat_32 of the
 * mirror, dispatching on the record id in byte 0. Short records 0x1E..0x26 each carry a slice of
 * the items, while record 0x83 carries all of them at once through longStatisticsRecord. Record
 * 0x84 fills r84_words instead. The read helpers and storeStat come from device_record_fields.h.
 */
#include "protocol/device_record_fields.h"

using namespace kqdev_fields;

namespace {

// Record 0x83: where each 16-bit item of stat_0..stat_11 sits.
constexpr int kLongRecordWords[12] = {0x2C, 0x44, 0x30, 0x48, 0x2E, 0x46, 0x32, 0x4A, 0x36, 0x4E, 0x3A, 0x52};
// Record 0x83: where the bytes of stat_24..stat_31 sit.
constexpr int kLongRecordOnsets[8] = {0x28, 0x40, 0x29, 0x41, 0x2A, 0x42, 0x2B, 0x43};

// Fills every item from 0 to 32 and the session kind and parameter from one record. The offsets
// differ from the short records, so each group of items needs its own loop or table; note that the
// session kind is read from byte 8 here but from byte 6 in record 0x1E.
void longStatisticsRecord(kqdev_handle* h, const uint8_t* r) {
    store(h, h->session_kind, kqdev_session_kind_map(r[8]), KQF_SESSION_KIND);
    store(h, h->session_param, r[7], KQF_SESSION_PARAM);
    for (int i = 0; i < 12; ++i) {
        storeStat(h, i, plainWord(r, kLongRecordWords[i]));
    }
    for (int i = 0; i < 4; ++i) {
        storeStat(h, 12 + i, r[0x0F + i]);
    }
    storeStat(h, 16, plainLong(r, 0x20));
    for (int i = 0; i < 4; ++i) {
        storeStat(h, 17 + i, r[0x0B + i]);
    }
    storeStat(h, 21, plainLong(r, 0x1C));
    storeStat(h, 22, plainLong(r, 0x18));
    storeStat(h, 23, plainLong(r, 0x14));
    // Onset and release bytes alternate between two banks, 0x28.. and 0x40..: for example, item 25
    // reads byte 0x40 and item 26 reads byte 0x29.
    for (int i = 0; i < 8; ++i) {
        storeStat(h, 24 + i, r[kLongRecordOnsets[i]]);
    }
    storeStat(h, 32, r[0x13]);
}

}  // namespace

void kqdev_apply_statistics_record(kqdev_handle* h, const uint8_t* r) {
    const uint8_t id = r[0];
    // Only these ids latch bits 1 and 2 of byte 1; records 0x1D, 0x1E and 0x27 leave stats_bit_a
    // and stats_bit_b as they were.
    if ((id >= 0x1F && id <= 0x26) || id == 0x83 || id == 0x84) {
        h->stats_bit_a = (r[1] >> 1) & 1;
        h->stats_bit_b = (r[1] >> 2) & 1;
    }
    switch (id) {
    case 0x1E:
        store(h, h->session_kind, kqdev_session_kind_map(r[6]), KQF_SESSION_KIND);
        store(h, h->session_param, r[7], KQF_SESSION_PARAM);
        storeStat(h, 28, r[8]);
        storeStat(h, 30, r[9]);
        break;
    case 0x1F: {
        // Items 28 and 30 are missing from this list because record 0x1E carries them.
        static constexpr int kItems[7] = {24, 25, 26, 27, 29, 31, 32};
        for (int i = 0; i < 7; ++i) {
            storeStat(h, kItems[i], r[3 + i]);
        }
        break;
    }
    case 0x20:
    case 0x21:
    case 0x22:
    case 0x23: {
        // Two of the first eight word items and one of items 8..11 per record.
        const int k = id - 0x20;
        storeStat(h, 2 * k, word(r, 3));
        storeStat(h, 2 * k + 1, word(r, 5));
        storeStat(h, 8 + k, word(r, 7));
        break;
    }
    case 0x24: {
        for (int i = 0; i < 4; ++i) {
            storeStat(h, 12 + i, r[3 + i]);
        }
        uint32_t seconds = hms(r[7], r[8], r[9]);
        // On device variants 0 and 1 the stimulation time is reduced by one second. The non-zero
        // test keeps a zero time from wrapping to 0xFFFFFFFF.
        if (seconds != 0 && h->device_variant <= 1) {
            seconds -= 1;
        }
        storeStat(h, 16, seconds);
        break;
    }
    case 0x25:
        for (int i = 0; i < 4; ++i) {
            storeStat(h, 17 + i, r[3 + i]);
        }
        storeStat(h, 21, hms(r[7], r[8], r[9]));
        break;
    case 0x26:
        storeStat(h, 22, hms(r[3], r[4], r[5]));
        storeStat(h, 23, hms(r[6], r[7], r[8]));
        break;
    case 0x83:
        longStatisticsRecord(h, r);
        break;
    case 0x84:
        for (int i = 0; i < 6; ++i) {
            h->r84_words[i] = plainWord(r, 4 + 2 * i);
        }
        h->r84_words[6] = plainWord(r, 2);
        break;
    default:  // 0x1D, 0x27: nothing more
        break;
    }
}
