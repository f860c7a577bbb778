#pragma once
// `kqdev`: the one record that mirrors the device's state on the PC. It holds the link's receive
// ring, the decoded live values, the device's custom programmes and names, its settings, its
// clock, the statistics of the last session, and the change flags through which readers learn
// what changed during the current application turn.
//
// Threads: only the UI thread touches the record (the decoder and its read hook run there). The
// link thread never writes it; the byte queue in front of it (link/link_state.h) is the only
// shared structure.
//
// Several fields are known to the screens under a second name (`deviceLocked` for
// `lock_active`, `statsEmg` for `stat_0`..`stat_9` ...); each pair shares one storage.

#include <cstddef>
#include <cstdint>

#include "protocol/device_event.h"
#include "protocol/program_record.h"

constexpr int KQDEV_RING_SIZE = 512;
constexpr int KQDEV_PROGRAM_SLOTS = 37;  // GF variables 0..36
constexpr int KQDEV_NAME_SLOTS = 35;     // GF variables 57..91
constexpr int KQDEV_TEXT_SIZE = 16;      // names and texts: 16 bytes, not terminated when full
constexpr int KQDEV_FLAG_BYTES = 41;
constexpr int KQDEV_STAT_COUNT = 33;     // stat_0 .. stat_32
constexpr int KQDEV_EMG_MIN_RESET = 19999;

struct kqdev_handle {
    uint8_t enabled;  // records are decoded only while non-zero
    int32_t ring_count;
    int32_t ring_read;
    int32_t ring_write;
    uint8_t ring[KQDEV_RING_SIZE];
    union {
        uint32_t record_count;
        int32_t recordCounter;
    };
    union {
        int32_t record_class;  // class of the latest class-tracked record
        int32_t recordClass;
    };
    uint32_t device_variant;  // no flag
    uint8_t sample_divider;   // 16, 25, 40 or 100
    union {
        uint8_t control_board_version;
        uint8_t controlBoardVersion;
    };
    uint16_t emg_a, emg_b;            // whole units
    uint16_t emg_avg_a, emg_avg_b;    // smoothed, whole units
    uint32_t emg_a_tenths, emg_b_tenths;
    uint32_t emg_avg_a_tenths, emg_avg_b_tenths;
    uint32_t emg_acc_a, emg_acc_b;    // smoothing accumulators, tenths x 128
    union {
        uint8_t status;  // device status bits 0-5
        uint8_t deviceStatus;
        uint8_t stimStatus;  // the screens' name for bits 4 and 5, the stimulation states
    };
    uint8_t session_kind;
    uint8_t session_param;
    uint8_t phase_lo, phase_hi;  // each at most 5
    uint8_t sample_id;           // 1..7
    uint8_t phase_type;          // after fix_phase_type
    uint16_t r01_word;
    uint16_t r07_word;
    uint16_t total_time;    // s
    uint16_t segment_time;  // s
    uint8_t level_raw;
    uint8_t r78_percent;    // at most 100
    uint16_t r78_word;
    uint8_t work_time, rest_time;  // s
    union {
        uint8_t repetitions;
        uint8_t cyclesTotal;
    };
    union {
        uint8_t r07_p9;
        uint8_t cyclesLeft;
    };
    uint8_t r07_p8;
    uint8_t r08_p7, r08_p8;
    union {
        uint8_t r08_bits;  // bits 0-3 one per channel, bits 5-7
        uint8_t tripOffFlags;
    };
    uint16_t r03_word;
    uint16_t r0a_word;
    uint16_t r0c_word;
    uint8_t r08_p5;
    uint8_t r09_p7, r09_p8;
    union {
        uint8_t channel_count;
        uint8_t channelCount;
    };
    uint16_t r0b_values[4];
    union {
        uint8_t lock_active;
        uint8_t deviceLocked;
    };
    uint8_t r2a_p2;
    uint32_t date_year;
    uint8_t date_fields[5];
    uint32_t r2b_p5;
    uint8_t r2b_p4;
    uint8_t level_nibble;
    uint8_t r2c_bytes[6];
    uint16_t r2d_word;
    uint16_t r2c_word;  // at most 999
    union {
        uint8_t mode_bits;
        uint8_t deviceEmgSettings;
    };
    uint8_t r0c_p4, r0c_p5;
    uint8_t r2d_p6;
    uint8_t stats_bit_a, stats_bit_b;
    union {
        uint8_t transfer_done;
        uint8_t transferEnd;
    };
    union {
        uint8_t r2d_p7;
        uint8_t deviceMaLimit;
    };
    uint8_t r2d_p8;
    union {
        uint32_t r78_stamp;
        uint32_t controlBoardTime;
    };
    union {
        uint8_t r78_p7;
        uint8_t hardwareId;
    };
    uint8_t r78_bits_a[6];
    uint8_t r78_bits_b[6];
    uint8_t r78_p11;
    kqdevice_program programs[KQDEV_PROGRAM_SLOTS];
    char program_names[KQDEV_NAME_SLOTS][KQDEV_TEXT_SIZE];
    char settings_text[KQDEV_TEXT_SIZE];
    uint8_t language;
    uint8_t coded_last_used;
    uint8_t pset;
    uint8_t click_sound;
    uint32_t lock_masks[4];
    uint8_t settings_bytes[5];
    uint8_t dimming;
    uint8_t brightness;
    uint8_t beep_volume;  // 4 bits
    uint8_t version_major, version_minor, version_patch;
    uint8_t settings_bit5;
    uint8_t mute;
    uint8_t protocol_selection[3];
    uint8_t protocol_category[10];  // 0..3 each
    char device_name[KQDEV_TEXT_SIZE];
    uint8_t option_bits;  // bits 0-5
    uint32_t clock;       // device clock, seconds since 1970-01-01 00:00 UTC
    uint8_t state_bits[4];  // 25 bits: bit d in byte d / 8
    union {
        uint8_t power_bits;
        uint8_t statusBits;
    };
    uint8_t changed[KQDEV_FLAG_BYTES];
    // Statistics of the last session.
    union {
        struct {
            uint16_t stat_0, stat_1, stat_2, stat_3, stat_4, stat_5, stat_6, stat_7, stat_8, stat_9;
        };
        uint16_t statsEmg[10];
    };
    union {
        struct {
            uint16_t emg_min_a, emg_min_b;  // smallest non-zero samples since the last reset
        };
        uint16_t emgMinimum[2];
    };
    union {
        struct {
            uint16_t stat_10, stat_11;
        };
        uint16_t statsEtsThreshold[2];
    };
    union {
        struct {
            uint8_t stat_12, stat_13, stat_14, stat_15;
        };
        uint8_t statsStimCurrent[4];
    };
    union {
        uint32_t stat_16;  // s
        uint32_t statsStimTime;
    };
    union {
        struct {
            uint8_t stat_17, stat_18, stat_19, stat_20;
        };
        uint8_t statsEtsCurrent[4];
    };
    union {
        uint32_t stat_21;  // s
        uint32_t statsEtsStimTime;
    };
    union {
        uint32_t stat_22;  // s
        uint32_t statsEtsTime;
    };
    union {
        uint32_t stat_23;  // s
        uint32_t statsEmgTime;
    };
    union {
        struct {
            uint8_t stat_24, stat_25, stat_26, stat_27, stat_28, stat_29, stat_30, stat_31;
        };
        uint8_t statsOnsetRelease[8];
    };
    union {
        uint8_t stat_32;
        uint8_t statsEtsScore;
    };
    uint16_t r84_words[7];
    union {
        kqdev_event* last_record;  // the caller's event buffer filled last
        kqdev_event* lastEvent;
    };
    // The decoder's watch over a record at the head of the ring whose bytes have not all
    // arrived: where it starts in the ring and by when (ms) its first byte had arrived.
    uint32_t pending_since;
    // When (ms) the decoder last found new bytes in the ring; `ring_fresh` is set by every
    // append and cleared when the decoder notes the time.
    uint32_t ring_grew_at;
    int32_t pending_at;
    uint8_t pending;
    uint8_t ring_fresh;
    uint16_t recovery_number;  // kept by the mirror for the master-key screen; no record sets it
    // Start-up clears the record by its full size of 4888 bytes.
    uint8_t reserved[8];
};
static_assert(sizeof(kqdev_handle) == 4888, "the device state record is 4888 bytes");

extern kqdev_handle kqdev;

// Zeroes the record, then enables decoding with a sample divider of 16: the state at start-up.
void kqdev_reset(kqdev_handle* handle);

// Zeroes all change flags; the application does it at the end of every turn.
void kqdev_clean_flags(kqdev_handle* handle = &kqdev);

// Change flags: byte * 8 + bit in `changed`.
enum kqdev_flag : uint16_t {
    KQF_CONTROL_BOARD_VERSION = 0,
    KQF_SAMPLE_READY_1 = 1,
    KQF_SAMPLE_READY_2 = 2,
    KQF_CLASS_CHANGED = 3,
    KQF_STATUS_0 = 8,  // .. KQF_STATUS_0 + 5
    KQF_SESSION_KIND = 16,
    KQF_SESSION_PARAM = 17,
    KQF_PHASE_HI = 18,
    KQF_PHASE_LO = 19,
    KQF_PHASE_TYPE = 20,
    KQF_R01_WORD = 21,
    KQF_R07_WORD = 22,
    KQF_TOTAL_TIME = 23,
    KQF_SEGMENT_TIME = 24,
    KQF_LEVEL_RAW = 26,
    KQF_R78_PERCENT = 27,
    KQF_R78_WORD = 28,
    KQF_WORK_TIME = 29,
    KQF_REST_TIME = 30,
    KQF_REPETITIONS = 31,
    KQF_R07_P9 = 32,
    KQF_R07_P8 = 33,
    KQF_SAMPLE_ID = 34,
    KQF_R08_BITS_HIGH = 40,  // bits 5-7
    KQF_R08_BIT_0 = 41,      // .. KQF_R08_BIT_0 + 3
    KQF_R08_P7 = 48,
    KQF_R08_P8 = 49,
    KQF_R03_WORD = 50,
    KQF_R0A_WORD = 51,
    KQF_R0C_WORD = 52,
    KQF_R08_P5 = 53,
    KQF_R09_P7 = 54,
    KQF_R09_P8 = 55,
    KQF_R0B_VALUE_0 = 56,  // .. KQF_R0B_VALUE_0 + 3
    KQF_LOCK_ACTIVE = 60,
    KQF_R2A_P2 = 61,
    KQF_DATE_YEAR = 62,
    KQF_DATE_FIELD_0 = 63,  // .. KQF_DATE_FIELD_0 + 4
    KQF_R2B_P5 = 68,
    KQF_R2B_P4 = 69,
    KQF_LEVEL_NIBBLE = 70,
    KQF_R2C_BYTE_0 = 71,
    KQF_R2C_BYTE_1 = 72,
    KQF_R2C_BYTE_2 = 73,
    KQF_R2C_BYTE_3 = 74,
    KQF_R2C_BYTE_5 = 75,
    KQF_R2C_BYTE_4 = 76,
    KQF_R2C_WORD = 77,
    KQF_R2D_WORD = 78,
    KQF_MODE_BITS_0_1 = 79,
    KQF_MODE_BITS_2_3 = 80,
    KQF_MODE_BIT_4 = 81,
    KQF_MODE_BIT_5 = 82,
    KQF_MODE_BITS_6_7 = 83,
    KQF_R0C_P4 = 84,
    KQF_R0C_P5 = 85,
    KQF_R2D_P6 = 86,
    KQF_R2D_P7 = 87,
    KQF_R2D_P8 = 88,
    KQF_R78_STAMP = 89,
    KQF_R78_P7 = 90,
    KQF_R78_BITS_A_0 = 91,  // .. KQF_R78_BITS_A_0 + 5
    KQF_R78_BITS_B_0_4 = 97,
    KQF_R78_BITS_B_5 = 98,
    KQF_R78_P11 = 99,
    KQF_PROGRAM_NAME_0 = 112,  // .. KQF_PROGRAM_NAME_0 + 34
    KQF_LANGUAGE = 147,
    KQF_CODED_LAST_USED = 148,
    KQF_SETTINGS_TEXT = 149,
    KQF_PSET = 150,
    KQF_CLICK_SOUND = 151,
    KQF_LOCK_MASK_0 = 152,      // .. KQF_LOCK_MASK_0 + 3
    KQF_SETTINGS_BYTE_0 = 156,  // .. KQF_SETTINGS_BYTE_0 + 4
    KQF_DIMMING = 161,
    KQF_BRIGHTNESS = 162,
    KQF_BEEP_VOLUME = 163,
    KQF_VERSION_MAJOR = 164,
    KQF_VERSION_MINOR = 165,
    KQF_VERSION_PATCH = 166,
    KQF_SETTINGS_BIT5 = 167,
    KQF_MUTE = 168,
    KQF_PROTOCOL_SELECTION_0 = 169,  // .. + 2
    KQF_PROTOCOL_CATEGORY_0 = 172,   // .. + 9
    KQF_DEVICE_NAME = 182,
    KQF_OPTION_BIT_0 = 183,  // .. KQF_OPTION_BIT_0 + 5
    KQF_CLOCK = 189,
    KQF_STATE_BIT_0 = 192,  // .. KQF_STATE_BIT_0 + 24
    KQF_POWER_BITS_0_1 = 224,
    KQF_POWER_BIT_2 = 225,
    KQF_POWER_BIT_3 = 226,
};

// The two statistics flag sets, 48 bits each, identical copies.
constexpr int KQDEV_STATS_FLAGS_A = 29;  // first byte of set A in `changed`
constexpr int KQDEV_STATS_FLAGS_B = 35;
enum kqdev_stats_flag : uint8_t {
    KQS_NEW_SAMPLE = 0,
    KQS_RECORD_0B = 1,
    KQS_STAT_0 = 2,  // .. KQS_STAT_0 + 32
    KQS_RECORD_66 = 43,
};

inline bool kqdev_flag_test(const kqdev_handle* h, int flag) {
    return (h->changed[flag >> 3] >> (flag & 7)) & 1;
}
inline void kqdev_flag_set(kqdev_handle* h, int flag) { h->changed[flag >> 3] |= uint8_t(1u << (flag & 7)); }
inline void kqdev_flag_clear(kqdev_handle* h, int flag) { h->changed[flag >> 3] &= uint8_t(~(1u << (flag & 7))); }

// Sets bit `bit` of both statistics flag sets.
inline void kqdev_stats_flag_set(kqdev_handle* h, int bit) {
    h->changed[KQDEV_STATS_FLAGS_A + (bit >> 3)] |= uint8_t(1u << (bit & 7));
    h->changed[KQDEV_STATS_FLAGS_B + (bit >> 3)] |= uint8_t(1u << (bit & 7));
}
inline bool kqdev_stats_flag_test(const kqdev_handle* h, int bit) {
    return (h->changed[KQDEV_STATS_FLAGS_A + (bit >> 3)] >> (bit & 7)) & 1;
}

// State bit d (0..24) of record 0x66.
inline bool kqdev_state_bit(const kqdev_handle* h, int d) { return (h->state_bits[d >> 3] >> (d & 7)) & 1; }
