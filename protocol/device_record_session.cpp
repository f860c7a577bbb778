/*
 * Applies the records of the session, date, 0x2A, clock, state-bit and 0x82 classes, chosen by
 * identifier. Each byte is decoded with the shared encodings and stored with a flag raised on
 * change.
 */
#include "protocol/device_record_fields.h"

using namespace kqdev_fields;

void kqdev_apply_session_record(kqdev_handle* h, const uint8_t* r) {
    switch (r[0]) {
    case 0x29:
        // Example: year byte 25 gives 2024. Fields 0-3 arrive plus 1, and field 4 arrives as sent.
        store(h, h->date_year, r[2] + 1999, KQF_DATE_YEAR);
        for (int i = 0; i < 4; ++i) {
            store(h, h->date_fields[i], minus1(r[3 + i]), KQF_DATE_FIELD_0 + i);
        }
        store(h, h->date_fields[4], r[7], KQF_DATE_FIELD_0 + 4);
        break;
    case 0x2A:
        store(h, h->r2a_p2, r[2], KQF_R2A_P2);
        break;
    case 0x2B: {
        store(h, h->session_kind, kqdev_session_kind_map(r[1]), KQF_SESSION_KIND);
        store(h, h->session_param, r[2], KQF_SESSION_PARAM);
        storePhases(h, r[3]);
        store(h, h->r2b_p4, r[4], KQF_R2B_P4);
        // The flag follows the received value; the stored one is then remapped.
        store(h, h->r2b_p5, minus1(r[5]), KQF_R2B_P5);
        if (h->session_kind <= 2) {
            if (h->r2b_p5 == 1) {
                h->r2b_p5 = 10;
            } else if (h->r2b_p5 == 2) {
                h->r2b_p5 = 11;
            }
        }
        storeLevelAndVariant(h, r[6]);
        store(h, h->segment_time, r[7] * 60, KQF_SEGMENT_TIME);
        // Unlike records 0x06 and 0x08, the minutes and seconds here arrive as plain values.
        store(h, h->total_time, r[8] * 60 + r[9], KQF_TOTAL_TIME);
        break;
    }
    case 0x2C:
        storeModeBits(h, r[9]);
        store(h, h->r2c_bytes[5], r[5], KQF_R2C_BYTE_5);
        // 0xFF in either byte marks the word missing, and values above 999 are ignored. Example:
        // r[6] 0xE7 and r[7] 4 give 0x03E7 = 999, which is stored.
        if (r[6] != 0xFF && r[7] != 0xFF && word(r, 6) <= 999) {
            store(h, h->r2c_word, word(r, 6), KQF_R2C_WORD);
        }
        store(h, h->r2c_bytes[1], r[2], KQF_R2C_BYTE_1);
        store(h, h->r2c_bytes[2], r[3], KQF_R2C_BYTE_2);
        store(h, h->r2c_bytes[3], r[4], KQF_R2C_BYTE_3);
        store(h, h->r2c_bytes[0], r[1], KQF_R2C_BYTE_0);
        break;
    case 0x2D:
        store(h, h->r0c_p4, missingAsZero(r[1]), KQF_R0C_P4);
        store(h, h->r0c_p5, missingAsZero(r[2]), KQF_R0C_P5);
        store(h, h->r2c_bytes[4], r[3], KQF_R2C_BYTE_4);
        store(h, h->r2d_p7, r[7], KQF_R2D_P7);
        store(h, h->r2d_p8, r[8], KQF_R2D_P8);
        if (r[4] != 0xFF && r[5] != 0xFF) {
            store(h, h->r2d_word, word(r, 4), KQF_R2D_WORD);
        }
        store(h, h->r2d_p6, r[6], KQF_R2D_P6);
        break;
    case 0x65:
        store(h, h->clock, plainLong(r, 1), KQF_CLOCK);
        break;
    case 0x66: {
        storeBits(h, h->power_bits, 0x03, r[6], KQF_POWER_BITS_0_1);
        storeBits(h, h->power_bits, 0x04, r[6], KQF_POWER_BIT_2);
        // 25 state bits, each sent inverted; bit 24 of the value is state bit 19 and value
        // bits 19..23 are state bits 20..24.
        const uint32_t v = ~plainLong(r, 2);
        const uint32_t bits = (v & 0x7FFFFu) | ((v >> 24) & 1u) << 19 | ((v >> 19) & 0x1Fu) << 20;
        for (int d = 0; d < 25; ++d) {
            // State bit d lives in byte d / 8 at bit d % 8, so bit 19 is state_bits[2] bit 3. The
            // single-bit mask discards the other bits of the shifted value.
            storeBits(h, h->state_bits[d >> 3], uint8_t(1u << (d & 7)), uint8_t((bits >> d) << (d & 7)),
                      KQF_STATE_BIT_0 + d);
        }
        // Raised for every 0x66 record, changed or not.
        kqdev_stats_flag_set(h, KQS_RECORD_66);
        break;
    }
    default:  // 0x82: nothing more
        break;
    }
}
