/*
 * Folds one checked record into the device state. kqdev_apply_record counts the record and keeps
 * the current record class and the status bits that depend on it. It then hands the bytes to the
 * handler for the record's group and runs the tail rules, which derive values across groups. The
 * sample and status handlers here decode identifiers 0x01 to 0x0C, mostly through store and
 * storeBits, which raise a change flag only when a value differs. Sample records also feed two
 * smoothed EMG averages and their running minima.
 */
#include "protocol/device_record_fields.h"

#include <cstring>

using namespace kqdev_fields;

namespace {

// An EMG word: bit 15 set, the low 15 bits are tenths; clear, whole units.
void storeEmg(uint16_t value, uint32_t& tenths, uint16_t& whole) {
    // Example: 0x8019 gives 25 tenths and 2 whole units, and 0x0007 gives 70 tenths and 7 whole
    // units, so both fields describe the same reading.
    if (value & 0x8000) {
        tenths = value & 0x7FFFu;
        whole = uint16_t(tenths / 10);
    } else {
        tenths = uint32_t(value) * 10;
        whole = value;
    }
}

void smooth(uint32_t tenths, uint32_t& acc, uint32_t& avgTenths, uint16_t& avg) {
    // acc holds the average times 128, and each record weighs one sixth. Example: acc 0 and 60
    // tenths give acc 1280, then avgTenths (1280 + 64) >> 7 = 10 and avg 1. A steady input t
    // settles at acc = t * 128.
    acc = (tenths * 128 + acc * 5) / 6;
    avgTenths = (acc + 64) >> 7;
    avg = uint16_t(avgTenths / 10);
}

void emgSample(kqdev_handle* h, const uint8_t* r) {
    storeEmg(word(r, 2), h->emg_a_tenths, h->emg_a);
    storeEmg(word(r, 4), h->emg_b_tenths, h->emg_b);
    store(h, h->sample_id, r[0], KQF_SAMPLE_ID);
    kqdev_stats_flag_set(h, KQS_NEW_SAMPLE);
    smooth(h->emg_a_tenths, h->emg_acc_a, h->emg_avg_a_tenths, h->emg_avg_a);
    smooth(h->emg_b_tenths, h->emg_acc_b, h->emg_avg_b_tenths, h->emg_avg_b);
    // A divider below 4 (a record never reset) counts every record.
    const uint32_t every = h->sample_divider >= 4 ? h->sample_divider / 4u : 1u;
    // Example: divider 16 gives every = 4, so the ready flags rise on each fourth record by
    // record_count, and on every record while both averages are 0. Divider 25 gives every = 6.
    if (h->record_count % every == 0 || (h->emg_avg_a == 0 && h->emg_avg_b == 0)) {
        kqdev_flag_set(h, KQF_SAMPLE_READY_1);
        kqdev_flag_set(h, KQF_SAMPLE_READY_2);
    }
    // A zero reading is left out of the minimum. tailRules resets both minima when the session
    // kind or parameter is flagged.
    if (h->emg_a != 0 && h->emg_a < h->emg_min_a) {
        h->emg_min_a = h->emg_a;
    }
    if (h->emg_b != 0 && h->emg_b < h->emg_min_b) {
        h->emg_min_b = h->emg_b;
    }
}

void statusBitsFrom(kqdev_handle* h, uint8_t b, int32_t cls) {
    // Sample records carry bit 0 only when their identifier has changed this turn.
    uint8_t mask = 0x3F;
    if (cls == KQ_CLASS_SAMPLE && !kqdev_flag_test(h, KQF_SAMPLE_ID)) {
        mask = 0x3E;
    }
    // Each of status bits 0 to 5 gets its own flag, and bits 6 and 7 are not written here.
    for (int bit = 0; bit < 6; ++bit) {
        if (mask & (1u << bit)) {
            storeBits(h, h->status, uint8_t(1u << bit), b, KQF_STATUS_0 + bit);
        }
    }
}

// Word stored unless its old value is 0: the first value after start-up raises no flag.
void storeQuietFirst(kqdev_handle* h, uint16_t& field, uint16_t value, int flag) {
    if (field != value && field != 0) {
        kqdev_flag_set(h, flag);
    }
    field = value;
}

void tailRules(kqdev_handle* h) {
    // Recomputed only when work time or repetitions are flagged and all three inputs are nonzero.
    // Example: work 5, rest 10 and 3 repetitions give 45. The test reads the flags, so a change
    // flagged by an earlier record and not yet cleared also triggers it.
    if ((kqdev_flag_test(h, KQF_WORK_TIME) || kqdev_flag_test(h, KQF_REPETITIONS)) && h->repetitions != 0 &&
        h->work_time != 0 && h->rest_time != 0) {
        store(h, h->total_time, (h->work_time + h->rest_time) * h->repetitions, KQF_TOTAL_TIME);
    }
    if (kqdev_flag_test(h, KQF_SESSION_KIND) || kqdev_flag_test(h, KQF_SESSION_PARAM)) {
        h->emg_min_a = KQDEV_EMG_MIN_RESET;
        h->emg_min_b = KQDEV_EMG_MIN_RESET;
    }
    // The channel count is only raised to a floor, never lowered. The floor is 4 for variant 1 and
    // 1 for variants 2 and 3; any other variant gets 2 once more than eight records have been
    // applied.
    uint8_t floor = 0;
    if (h->device_variant == 1) {
        floor = 4;
    } else if (h->device_variant == 2 || h->device_variant == 3) {
        floor = 1;
    } else if (h->record_count > 8) {
        floor = 2;
    }
    if (h->channel_count < floor) {
        h->channel_count = floor;
    }
}

}  // namespace

namespace kqdev_fields {

void storeModeBits(kqdev_handle* h, uint8_t b) {
    // Mode bit 0 takes bit 1 of b, and mode bit 1 is always cleared. Example: b = 0x05 sets mode
    // bit 4 and gives bits 2-3 the value 1 from bit 0. With bit 2 of b clear, bits 2-3 become 2
    // whatever bit 0 says.
    storeBits(h, h->mode_bits, 0xC0, b, KQF_MODE_BITS_6_7);
    storeBits(h, h->mode_bits, 0x10, uint8_t((b & 0x04) << 2), KQF_MODE_BIT_4);
    storeBits(h, h->mode_bits, 0x03, uint8_t((b >> 1) & 1), KQF_MODE_BITS_0_1);
    const uint8_t second = (b & 0x04) ? uint8_t(b & 1) : uint8_t(2);
    storeBits(h, h->mode_bits, 0x0C, uint8_t(second << 2), KQF_MODE_BITS_2_3);
    storeBits(h, h->mode_bits, 0x20, uint8_t((b & 0x10) << 1), KQF_MODE_BIT_5);
}

void storeStat(kqdev_handle* h, int i, uint32_t value) {
    // Items map onto fields by range: 0-9 statsEmg, 10-11 statsEtsThreshold, 12-15
    // statsStimCurrent, 17-20 statsEtsCurrent, 24-31 statsOnsetRelease, and above 31 stat_32.
    // Items 16 and 21-23 keep 32 bits; the others are cut to 16 or 8 bits. Example: item 13 goes
    // to statsStimCurrent[1].
    if (i < 10) {
        h->statsEmg[i] = uint16_t(value);
    } else if (i < 12) {
        h->statsEtsThreshold[i - 10] = uint16_t(value);
    } else if (i < 16) {
        h->statsStimCurrent[i - 12] = uint8_t(value);
    } else if (i == 16) {
        h->stat_16 = value;
    } else if (i < 21) {
        h->statsEtsCurrent[i - 17] = uint8_t(value);
    } else if (i == 21) {
        h->stat_21 = value;
    } else if (i == 22) {
        h->stat_22 = value;
    } else if (i == 23) {
        h->stat_23 = value;
    } else if (i < 32) {
        h->statsOnsetRelease[i - 24] = uint8_t(value);
    } else {
        h->stat_32 = uint8_t(value);
    }
    kqdev_stats_flag_set(h, KQS_STAT_0 + i);
}

}  // namespace kqdev_fields

void kqdev_apply_sample_record(kqdev_handle* h, const uint8_t* r) {
    switch (r[0]) {
    case 0x01:
        storeQuietFirst(h, h->r01_word, plainWord(r, 6), KQF_R01_WORD);
        // Work time, rest time and the repetitions of record 0x02 feed the total time that
        // tailRules derives.
        store(h, h->work_time, r[8], KQF_WORK_TIME);
        store(h, h->rest_time, r[9], KQF_REST_TIME);
        break;
    case 0x02:
        store(h, h->repetitions, r[6], KQF_REPETITIONS);
        storeLevelAndVariant(h, r[7]);
        store(h, h->control_board_version, r[8], KQF_CONTROL_BOARD_VERSION);
        storeModeBits(h, r[9]);
        break;
    case 0x03:
        // Replaces the minutes and keeps the seconds, which record 0x04 sets. Example:
        // segment_time 125 and r[6] 4 give 3 * 60 + 5 = 185.
        store(h, h->segment_time, minus1(r[6]) * 60 + h->segment_time % 60, KQF_SEGMENT_TIME);
        store(h, h->r03_word, word(r, 7), KQF_R03_WORD);
        break;
    case 0x04: {
        static constexpr uint8_t kDividers[4] = {16, 25, 40, 100};
        // Set without a flag. Variants 0 and 1 use 16, and other variants pick by the low two bits
        // of r[6], so 2 picks 40. emgSample divides it by 4.
        h->sample_divider = h->device_variant <= 1 ? 16 : kDividers[r[6] & 3];
        storeOptionBits(h, r[6]);
        // Keeps the minutes and replaces the seconds. Example: 185 with r[9] 20 gives 180 + 20 =
        // 200.
        store(h, h->segment_time, h->segment_time - h->segment_time % 60 + r[9], KQF_SEGMENT_TIME);
        break;
    }
    case 0x05:
        storePhases(h, r[6]);
        store(h, h->session_kind, kqdev_session_kind_map(r[7]), KQF_SESSION_KIND);
        store(h, h->phase_type, fix_phase_type(r[8]), KQF_PHASE_TYPE);
        store(h, h->session_param, r[9], KQF_SESSION_PARAM);
        break;
    case 0x06:
        // Minutes and seconds both arrive plus 1. Example: r[7] 3 and r[8] 11 give 2 * 60 + 10 =
        // 130.
        store(h, h->total_time, minus1(r[7]) * 60 + r[8] - 1, KQF_TOTAL_TIME);
        store(h, h->level_raw, r[6], KQF_LEVEL_RAW);
        store(h, h->lock_active, (r[9] >> 6) & 1, KQF_LOCK_ACTIVE);
        break;
    case 0x07:
        storeQuietFirst(h, h->r07_word, word(r, 6), KQF_R07_WORD);
        store(h, h->r07_p8, r[8], KQF_R07_P8);
        store(h, h->r07_p9, r[9], KQF_R07_P9);
        break;
    default:
        break;
    }
}

void kqdev_apply_status_record(kqdev_handle* h, const uint8_t* r) {
    switch (r[0]) {
    case 0x08:
        // Same encoding as record 0x06, with the minutes in r[9] and the seconds in r[6].
        store(h, h->total_time, minus1(r[9]) * 60 + r[6] - 1, KQF_TOTAL_TIME);
        store(h, h->r08_p5, r[5], KQF_R08_P5);
        // Bits 5-7 share one flag, bits 0-3 get one each, and bit 4 is left as it is.
        storeBits(h, h->r08_bits, 0xE0, r[2], KQF_R08_BITS_HIGH);
        for (int bit = 0; bit < 4; ++bit) {
            storeBits(h, h->r08_bits, uint8_t(1u << bit), r[2], KQF_R08_BIT_0 + bit);
        }
        storeLevelAndVariant(h, r[3]);
        store(h, h->r08_p7, missingAsZero(r[7]), KQF_R08_P7);
        store(h, h->r08_p8, missingAsZero(r[8]), KQF_R08_P8);
        break;
    case 0x09:
        store(h, h->phase_type, fix_phase_type(r[2]), KQF_PHASE_TYPE);
        store(h, h->session_kind, kqdev_session_kind_map(r[3]), KQF_SESSION_KIND);
        store(h, h->r07_p8, r[4], KQF_R07_P8);
        store(h, h->session_param, r[5], KQF_SESSION_PARAM);
        store(h, h->level_raw, r[6], KQF_LEVEL_RAW);
        store(h, h->r09_p7, r[7], KQF_R09_P7);
        store(h, h->r09_p8, r[8], KQF_R09_P8);
        storePhases(h, r[9]);
        break;
    case 0x0A:
        // Writes the same word as record 0x03, but from bytes 2-3 instead of 7-8.
        store(h, h->r03_word, word(r, 2), KQF_R03_WORD);
        store(h, h->r0a_word, word(r, 5), KQF_R0A_WORD);
        storeOptionBits(h, r[4]);
        break;
    case 0x0B:
        // Unlike record 0x03, this record also supplies the seconds.
        store(h, h->segment_time, minus1(r[4]) * 60 + r[2], KQF_SEGMENT_TIME);
        for (int i = 0; i < 4; ++i) {
            store(h, h->r0b_values[i], r[5 + i], KQF_R0B_VALUE_0 + i);
        }
        kqdev_stats_flag_set(h, KQS_RECORD_0B);
        break;
    case 0x0C:
        store(h, h->lock_active, (r[9] >> 6) & 1, KQF_LOCK_ACTIVE);
        store(h, h->control_board_version, r[8], KQF_CONTROL_BOARD_VERSION);
        store(h, h->r0c_word, word(r, 2), KQF_R0C_WORD);
        store(h, h->r0c_p4, missingAsZero(r[4]), KQF_R0C_P4);
        store(h, h->r0c_p5, missingAsZero(r[5]), KQF_R0C_P5);
        break;
    default:
        break;
    }
}

void kqdev_apply_record(kqdev_handle* h, kqdev_event* event) {
    const uint8_t* r = event->data;
    const int32_t cls = event->eventClass;
    h->record_count += 1;
    // Keeps a pointer to the caller's event, not a copy of it.
    h->last_record = event;
    // Records of class OTHER are counted and remembered but change nothing else.
    if (cls == KQ_CLASS_OTHER) {
        return;
    }
    if (cls == KQ_CLASS_HISTORY) {
        if (r[0] == 0x1D) {
            h->transfer_done = 1;
        } else if (r[0] == 0x83) {
            // For 0x83 the transfer counts as done when the word at bytes 6-7 is 0. Other history
            // records mark it not done.
            h->transfer_done = plainWord(r, 6) == 0 ? 1 : 0;
        } else {
            h->transfer_done = 0;
        }
    }
    if (cls == KQ_CLASS_SAMPLE) {
        // Runs before statusBitsFrom so that KQF_SAMPLE_ID reflects this record's identifier.
        emgSample(h, r);
    }

    const int32_t previous = h->record_class;
    // Status bit 0 survives only from one sample or status record to the next; a record of any
    // other class in between clears it.
    if (previous != KQ_CLASS_SAMPLE && previous != KQ_CLASS_STATUS) {
        h->status &= uint8_t(~1u);
    }
    // Classes 8 to 10 and OTHER never become record_class. So a clock record between two status
    // records neither flags a change nor clears status bit 0.
    if (((cls >= KQ_CLASS_SAMPLE && cls <= KQ_CLASS_2A) || cls == KQ_CLASS_82) && cls != previous) {
        kqdev_flag_set(h, KQF_CLASS_CHANGED);
        h->record_class = cls;
    }
    // Tests the flag rather than this record's change, so a change raised earlier and not yet
    // cleared also applies. Bits 6-7 of r08_bits are cleared and bit 5 is set.
    if (kqdev_flag_test(h, KQF_CLASS_CHANGED)) {
        h->r08_bits = uint8_t((h->r08_bits & 0x1F) | 0x20);
    }
    // The four r0b values hold only while the current class is STATUS. This includes a class
    // forced to STATUS by an earlier sample record.
    if (h->record_class != KQ_CLASS_STATUS) {
        std::memset(h->r0b_values, 0, sizeof h->r0b_values);
    }
    if (cls == KQ_CLASS_SAMPLE || cls == KQ_CLASS_STATUS) {
        statusBitsFrom(h, r[1], cls);
    }
    // While status bit 0 is set and r08_p8 is 1, 2 or 110, a sample record stays under the STATUS
    // class. On the first such record, its class change is withdrawn and the r0b values are
    // flagged and zeroed. The next sample record then sees no change and keeps status bit 0.
    if ((h->status & 1) && (h->r08_p8 == 1 || h->r08_p8 == 2 || h->r08_p8 == 110) && cls == KQ_CLASS_SAMPLE) {
        if (kqdev_flag_test(h, KQF_CLASS_CHANGED)) {
            kqdev_flag_clear(h, KQF_CLASS_CHANGED);
            for (int i = 0; i < 4; ++i) {
                kqdev_flag_set(h, KQF_R0B_VALUE_0 + i);
            }
            std::memset(h->r0b_values, 0, sizeof h->r0b_values);
        }
        h->record_class = KQ_CLASS_STATUS;
    }

    switch (cls) {
    case KQ_CLASS_SAMPLE:
        kqdev_apply_sample_record(h, r);
        break;
    case KQ_CLASS_STATUS:
        kqdev_apply_status_record(h, r);
        break;
    case KQ_CLASS_HISTORY:
    case KQ_CLASS_STATISTICS:
        kqdev_apply_statistics_record(h, r);
        break;
    case KQ_CLASS_SETTINGS:
        if (r[0] == 0xC5) {
            kqdev_apply_programme_record(h, r);
        } else {
            kqdev_apply_settings_record(h, r);
        }
        break;
    default:  // classes 5 to 9 and 11
        kqdev_apply_session_record(h, r);
        break;
    }
    // Runs after every handler, so its derived values see this record's fields and flags.
    tailRules(h);
}
