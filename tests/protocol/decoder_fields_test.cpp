// Every record identifier: the bytes on the wire, the fields they set and the change flags they
// raise, with values at the edges of their encodings.

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/protocol/decoder_fixture.h"
#include "tests/protocol/state_fields.h"

namespace {

using devenc::Record;
using Bytes = std::vector<uint8_t>;
using Setup = std::function<void(kqdev_handle&)>;

// One table row: the bytes of a single record, fed into a freshly reset handle, and what decoding
// them must leave behind. Only the named fields are checked, but the change flags are compared in
// full, so every flag not listed must stay clear.
struct FieldCase {
    const char* name;
    // Stored in record_class before the bytes arrive and expected back as the polled event's
    // class; the same identifier, such as 0x83, is tested under more than one class.
    int32_t eventClass;
    Bytes wire;
    Setup setup;  // after a reset with `record_class` already at the record's class
    // Names as stateField knows them; int64_t also holds unsigned 32-bit results such as
    // 4294967295.
    std::vector<std::pair<std::string, int64_t>> fields;
    std::vector<int> flags;       // exactly these change flags are set ...
    std::vector<int> statsFlags;  // ... and exactly these bits of both statistics sets
};

// A sample record with both EMG words at zero (the raw bytes 0, 0 would be a word of 0xFF00).
Record sample(uint8_t id) { return Record(id).emgUnits(2, 0).emgUnits(4, 0); }

// Every case for records 0x02 to 0x07 expects both sample-ready flags; neither 0x01 case expects
// them.
constexpr int SR1 = KQF_SAMPLE_READY_1;
constexpr int SR2 = KQF_SAMPLE_READY_2;

// Flag indices first to first + count − 1, for fields flagged bit by bit; a count of 0 gives an
// empty list.
std::vector<int> range(int first, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) {
        v.push_back(first + i);
    }
    return v;
}
// Class 1 records 0x01 to 0x07. Where setup puts sample_id at the record's identifier,
// KQF_SAMPLE_ID stays clear. Times use bytes one above their value: in 0x06, minutes 2 and a
// seconds byte of 30 give 2 × 60 + 29 = 149, and both bytes at 0 give −61, read back as 65475 in
// 16 bits. Only bit 6 of byte 9 sets lock_active.
std::vector<FieldCase> sampleCases() {
    // 0x01 keeps EMG in tenths: a tenths word of 0x7FFF reads as 32767, whole value 3276, and a
    // units word of 0x0457 (1111) as 11110 tenths. The first case flags r01_word because it was 5;
    // the second sets 0x0102 without that flag.
    return {
        {"0x01 tenths at the top, old word non-zero", 1,
         Record(0x01).byte(1, 0x3F).emgTenths(2, 0x7FFF).emgUnits(4, 0).plainWord(6, 0xBEEF).byte(8, 255).byte(9, 0)
             .shortForm(),
         [](kqdev_handle& h) { h.r01_word = 5; },
         {{"emg_a_tenths", 32767}, {"emg_a", 3276}, {"emg_b_tenths", 0}, {"emg_b", 0}, {"emg_acc_a", 699029},
          {"emg_avg_a_tenths", 5461}, {"emg_avg_a", 546}, {"emg_avg_b", 0}, {"sample_id", 1}, {"r01_word", 0xBEEF},
          {"work_time", 255}, {"rest_time", 0}, {"status", 0x3F}, {"emg_min_a", 0}},
         std::vector<int>{KQF_SAMPLE_ID, KQF_R01_WORD, KQF_WORK_TIME} + range(KQF_STATUS_0, 6),
         {KQS_NEW_SAMPLE}},
        {"0x01 whole and tenths EMG words, first r01 word", 1,
         Record(0x01).emgUnits(2, 0x0457).emgTenths(4, 0x0457).plainWord(6, 0x0102).shortForm(),
         [](kqdev_handle& h) { h.sample_id = 7; },
         {{"emg_a_tenths", 11110}, {"emg_a", 1111}, {"emg_b_tenths", 1111}, {"emg_b", 111}, {"emg_acc_a", 237013},
          {"emg_avg_a_tenths", 1852}, {"emg_avg_a", 185}, {"emg_acc_b", 23701}, {"emg_avg_b_tenths", 185},
          {"emg_avg_b", 18}, {"r01_word", 0x0102}, {"sample_id", 1}},
         {KQF_SAMPLE_ID},
         {KQS_NEW_SAMPLE}},
        {"0x02 repetitions, variant, version, mode bits; total from the tail", 1,
         sample(0x02).byte(6, 7).byte(7, 0x35).byte(8, 123).byte(9, 0xD7).shortForm(),
         [](kqdev_handle& h) {
             // sample_id already matches, so no identifier flag. Byte 7 0x35 splits into
             // level_nibble 5 and device_variant 3, and the expected total_time 77 equals the
             // seven repetitions times (5 + 6).
             h.sample_id = 2;
             h.work_time = 5;
             h.rest_time = 6;
         },
         {{"repetitions", 7}, {"level_nibble", 5}, {"device_variant", 3}, {"control_board_version", 123},
          {"mode_bits", 0xF5}, {"total_time", 77}, {"channel_count", 1}},
         {KQF_REPETITIONS, KQF_LEVEL_NIBBLE, KQF_CONTROL_BOARD_VERSION, KQF_MODE_BITS_6_7, KQF_MODE_BIT_4,
          KQF_MODE_BITS_0_1, KQF_MODE_BITS_2_3, KQF_MODE_BIT_5, KQF_TOTAL_TIME, SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x02 mode bits without the second channel", 1, sample(0x02).byte(7, 0x10).byte(9, 0x01).shortForm(),
         [](kqdev_handle& h) { h.sample_id = 2; },
         {{"mode_bits", 0x08}, {"device_variant", 1}, {"channel_count", 4}, {"level_nibble", 0}},
         {KQF_MODE_BITS_2_3, SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x03 minutes and word", 1, sample(0x03).plus1(6, 10).word(7, 0xFFFF).shortForm(),
         [](kqdev_handle& h) {
             // 125 is 2 minutes 5 seconds; the record's minutes replace the minutes and keep the
             // seconds: 10 × 60 + 5 = 605.
             h.sample_id = 3;
             h.segment_time = 125;
         },
         {{"segment_time", 605}, {"r03_word", 0xFFFF}},
         {KQF_SEGMENT_TIME, KQF_R03_WORD, SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x03 minus-1 byte of 0", 1, sample(0x03).byte(6, 0).word(7, 0).shortForm(),
         [](kqdev_handle& h) {
             // A minutes byte of 0 stands for −1: −60 + 5 = −55, which wraps to 65481 in 16 bits.
             // r03_word receives 0 and raises no flag.
             h.sample_id = 3;
             h.segment_time = 125;
         },
         {{"segment_time", 65481}, {"r03_word", 0}},
         {KQF_SEGMENT_TIME, SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x04 divider 100, option bits, seconds", 1, sample(0x04).byte(6, 0xFF).byte(9, 59).shortForm(),
         [](kqdev_handle& h) {
             // Variant 2 gives a divider of 100 and channel_count 1. The seconds byte 59 replaces
             // the 5 seconds of 605: 10 × 60 + 59 = 659. Expected option_bits are the byte shifted
             // right by two: 0xFF gives 0x3F, flagging all six bits, and 0x84 in record 0x0A gives
             // 0x21.
             h.sample_id = 4;
             h.device_variant = 2;
             h.segment_time = 605;
         },
         {{"sample_divider", 100}, {"option_bits", 0x3F}, {"segment_time", 659}, {"channel_count", 1}},
         range(KQF_OPTION_BIT_0, 6) + std::vector<int>{KQF_SEGMENT_TIME, SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x04 early devices keep a divider of 16", 1, sample(0x04).byte(6, 0x03).shortForm(),
         [](kqdev_handle& h) {
             // Variant 1 forces a divider of 16 whatever it held, without a flag, and gives
             // channel_count 4; 0x03 >> 2 is 0, so option_bits stay 0.
             h.sample_id = 4;
             h.device_variant = 1;
             h.sample_divider = 40;
         },
         {{"sample_divider", 16}, {"option_bits", 0}, {"channel_count", 4}},
         {SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x05 phases clamped, kind, type, parameter; minima reset", 1,
         sample(0x05).byte(6, 0x7F).byte(7, 0x2C).byte(8, 250).byte(9, 9).shortForm(),
         [](kqdev_handle& h) {
             // Phase byte 0x7F has nibbles 7 and 15, each clamped to 5. This record resets both
             // minima to 19999 without raising a flag.
             h.sample_id = 5;
             h.emg_min_a = 300;
             h.emg_min_b = 400;
         },
         {{"phase_hi", 5}, {"phase_lo", 5}, {"session_kind", 1}, {"phase_type", 2}, {"session_param", 9},
          {"emg_min_a", 19999}, {"emg_min_b", 19999}},
         {KQF_PHASE_HI, KQF_PHASE_LO, KQF_SESSION_KIND, KQF_PHASE_TYPE, KQF_SESSION_PARAM, SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x05 flag follows the value before clamping", 1,
         sample(0x05).byte(6, 0x75).byte(7, 11).byte(8, 2).byte(9, 0).shortForm(),
         [](kqdev_handle& h) {
             // Nibbles 7 and 5 arrive over a stored 5 and 5: phase_hi is clamped back to 5 yet
             // flagged, since 7 differs from 5, while phase_lo matches and is not. Unlike the case
             // above, emg_min_a keeps 300.
             h.sample_id = 5;
             h.phase_hi = 5;
             h.phase_lo = 5;
             h.session_kind = 11;
             h.emg_min_a = 300;
         },
         {{"phase_hi", 5}, {"phase_lo", 5}, {"session_kind", 11}, {"phase_type", 0}, {"emg_min_a", 300}},
         {KQF_PHASE_HI, SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x06 total, level, lock", 1, sample(0x06).byte(6, 200).plus1(7, 2).byte(8, 30).byte(9, 0x40).shortForm(),
         [](kqdev_handle& h) { h.sample_id = 6; },
         {{"total_time", 149}, {"level_raw", 200}, {"lock_active", 1}},
         {KQF_TOTAL_TIME, KQF_LEVEL_RAW, KQF_LOCK_ACTIVE, SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x06 minus-1 edges; only bit 6 locks", 1, sample(0x06).byte(9, 0xBF).shortForm(),
         [](kqdev_handle& h) { h.sample_id = 6; },
         {{"total_time", 65475}, {"lock_active", 0}},
         {KQF_TOTAL_TIME, SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x07 first word raises no flag", 1, sample(0x07).word(6, 0x1234).byte(8, 0xFF).byte(9, 3).shortForm(),
         [](kqdev_handle& h) { h.sample_id = 7; },
         {{"r07_word", 0x1234}, {"r07_p8", 255}, {"r07_p9", 3}},
         {KQF_R07_P8, KQF_R07_P9, SR1, SR2},
         {KQS_NEW_SAMPLE}},
        {"0x07 later words do", 1, sample(0x07).word(6, 0).shortForm(),
         [](kqdev_handle& h) {
             // Changing a non-zero r07_word to 0 raises KQF_R07_WORD; the previous case, with no
             // r07_word set up, took 0x1234 without it.
             h.sample_id = 7;
             h.r07_word = 1;
         },
         {{"r07_word", 0}},
         {KQF_R07_WORD, SR1, SR2},
         {KQS_NEW_SAMPLE}},
    };
}

// Class 2 records 0x08 to 0x0C. A byte of 0xFF stands for a missing value and reads as 0, as
// r08_p7 and r0c_p4 show, while 0xFE stays 254; in 0x0B, 255 is stored unchanged. Status byte 0x21
// raises status flags 0 and 5 only.
std::vector<FieldCase> statusCases() {
    // In 0x08 the minutes come from byte 9 and the seconds, one above their value, from byte 6: 1
    // × 60 + (31 − 1) = 90. Byte 3 0x47 gives level_nibble 7 and device_variant 4, hence
    // channel_count 0. In 0x0B the seconds byte is taken as is: 3 × 60 + 30 = 210.
    return {
        {"0x08 status bits, channel bits, level, times, missing values", 2,
         Record(0x08).byte(1, 0x21).byte(2, 0xBF).byte(3, 0x47).byte(5, 9).byte(6, 31).byte(7, 0xFF).byte(8, 0xFE)
             .plus1(9, 1).shortForm(),
         [](kqdev_handle& h) { h.r08_p7 = 5; },
         {{"status", 0x21}, {"r08_bits", 0xAF}, {"level_nibble", 7}, {"device_variant", 4}, {"r08_p5", 9},
          {"total_time", 90}, {"r08_p7", 0}, {"r08_p8", 254}, {"channel_count", 0}},
         std::vector<int>{KQF_STATUS_0, KQF_STATUS_0 + 5, KQF_R08_BITS_HIGH, KQF_LEVEL_NIBBLE, KQF_R08_P5,
                          KQF_TOTAL_TIME, KQF_R08_P7, KQF_R08_P8} +
             range(KQF_R08_BIT_0, 4),
         {}},
        {"0x08 minus-1 edges and 0xFF as 0", 2, Record(0x08).byte(8, 0xFF).byte(7, 0xFF).shortForm(), nullptr,
         {{"total_time", 65475}, {"r08_p7", 0}, {"r08_p8", 0}},
         {KQF_TOTAL_TIME},
         {}},
        {"0x09 session fields; minima reset", 2,
         Record(0x09).byte(2, 243).byte(3, 0x31).byte(4, 4).byte(5, 5).byte(6, 6).byte(7, 7).byte(8, 8).byte(9, 0x23)
             .shortForm(),
         nullptr,
         {{"phase_type", 3}, {"session_kind", 6}, {"r07_p8", 4}, {"session_param", 5}, {"level_raw", 6},
          {"r09_p7", 7}, {"r09_p8", 8}, {"phase_hi", 2}, {"phase_lo", 3}, {"emg_min_a", 19999}, {"emg_min_b", 19999}},
         {KQF_PHASE_TYPE, KQF_SESSION_KIND, KQF_R07_P8, KQF_SESSION_PARAM, KQF_LEVEL_RAW, KQF_R09_P7, KQF_R09_P8,
          KQF_PHASE_HI, KQF_PHASE_LO},
         {}},
        {"0x0A words at their edges, option bits", 2, Record(0x0A).word(2, 0x00FF).byte(4, 0x84).word(5, 0xFF00).shortForm(),
         nullptr,
         {{"r03_word", 255}, {"option_bits", 0x21}, {"r0a_word", 0xFF00}},
         {KQF_R03_WORD, KQF_R0A_WORD, KQF_OPTION_BIT_0, KQF_OPTION_BIT_0 + 5},
         {}},
        {"0x0B currents and segment time", 2,
         Record(0x0B).byte(2, 30).plus1(4, 3).byte(5, 1).byte(6, 0).byte(7, 255).byte(8, 7).shortForm(), nullptr,
         {{"segment_time", 210}, {"r0b_values[0]", 1}, {"r0b_values[1]", 0}, {"r0b_values[2]", 255},
          {"r0b_values[3]", 7}},
         {KQF_SEGMENT_TIME, KQF_R0B_VALUE_0, KQF_R0B_VALUE_0 + 2, KQF_R0B_VALUE_0 + 3},
         {KQS_RECORD_0B}},
        {"0x0C lock off, version, word, missing values", 2,
         Record(0x0C).word(2, 999).byte(4, 0xFF).byte(5, 0xFE).byte(8, 45).byte(9, 0xBF).shortForm(),
         [](kqdev_handle& h) {
             // lock_active drops from 1 to 0 because bit 6 of 0xBF is clear, and r0c_p4 from 7 to
             // 0 because its byte is 0xFF; both are flagged.
             h.lock_active = 1;
             h.r0c_p4 = 7;
         },
         {{"lock_active", 0}, {"control_board_version", 45}, {"r0c_word", 999}, {"r0c_p4", 0}, {"r0c_p5", 254}},
         {KQF_LOCK_ACTIVE, KQF_CONTROL_BOARD_VERSION, KQF_R0C_WORD, KQF_R0C_P4, KQF_R0C_P5},
         {}},
    };
}

// Statistics flag bits of items.
std::vector<int> items(std::vector<int> list) {
    // Item numbers become statistics flag bits: items({28, 30}) gives KQS_STAT_0 + 28 and
    // KQS_STAT_0 + 30.
    for (int& i : list) {
        i += KQS_STAT_0;
    }
    return list;
}

// Gives every statistic item a distinct value at its own offset, so an item read from the wrong
// offset shows a wrong value: 1000 + i for the twelve words, the item's own number for the bytes,
// and four distinct 32-bit values.
Record longStatistics(uint8_t byte1) {
    Record r(0x83, 0x54);
    r.byte(1, byte1);
    // words[i] is the offset of stat_i.
    const int words[12] = {0x2C, 0x44, 0x30, 0x48, 0x2E, 0x46, 0x32, 0x4A, 0x36, 0x4E, 0x3A, 0x52};
    for (int i = 0; i < 12; ++i) {
        r.plainWord(words[i], uint16_t(1000 + i));
    }
    // Offsets 0x0F to 0x12 hold stat_12 to stat_15 and 0x0B to 0x0E hold stat_17 to stat_20.
    for (int i = 0; i < 4; ++i) {
        r.byte(0x0F + i, uint8_t(12 + i)).byte(0x0B + i, uint8_t(17 + i));
    }
    // stat_16, stat_21, stat_22 and stat_23 sit at descending offsets; 0x01020304 has four
    // different bytes, so a wrong byte order fails.
    r.plainLong(0x20, 0x01020304).plainLong(0x1C, 210000).plainLong(0x18, 220000).plainLong(0x14, 230000);
    // Items 24 to 31 alternate between 0x28..0x2B and 0x40..0x43: stat_24 at 0x28, stat_25 at
    // 0x40, stat_26 at 0x29.
    const int onsets[8] = {0x28, 0x40, 0x29, 0x41, 0x2A, 0x42, 0x2B, 0x43};
    for (int i = 0; i < 8; ++i) {
        r.byte(onsets[i], uint8_t(24 + i));
    }
    r.byte(0x13, 32);
    return r;
}

// Class 3 and 4 records. Statistics flags name every item a record writes, changed or not: 0x1F
// flags stat_32 while writing 0. 0x1D sets transfer_done, several class 3 records clear it, and
// the class 4 cases leave it at 1.
std::vector<FieldCase> statisticsCases() {
    // 0x24 takes a second off on early devices, 3725 becoming 3724, but 0 stays 0, and variant 2
    // keeps 3725. In 0x26 the expected 4294963696 is 2^32 − 3600, an hour below zero.
    std::vector<FieldCase> cases = {
        {"0x1D ends the transfer", 3, Record(0x1D).shortForm(), nullptr, {{"transfer_done", 1}}, {}, {}},
        {"0x1E history header", 3, Record(0x1E).byte(1, 0x06).byte(6, 12).byte(7, 200).byte(8, 77).byte(9, 88).shortForm(),
         [](kqdev_handle& h) { h.transfer_done = 1; },
         {{"transfer_done", 0}, {"session_kind", 12}, {"session_param", 200}, {"stat_28", 77}, {"stat_30", 88},
          {"stats_bit_a", 0}, {"stats_bit_b", 0}, {"emg_min_a", 19999}},
         {KQF_SESSION_KIND, KQF_SESSION_PARAM},
         items({28, 30})},
        {"0x1F onsets; items written even when unchanged", 4,
         Record(0x1F).byte(1, 0x04).byte(3, 1).byte(4, 2).byte(5, 3).byte(6, 4).byte(7, 5).byte(8, 6).byte(9, 0)
             .shortForm(),
         [](kqdev_handle& h) { h.transfer_done = 1; },
         {{"stats_bit_a", 0}, {"stats_bit_b", 1}, {"stat_24", 1}, {"stat_25", 2}, {"stat_26", 3}, {"stat_27", 4},
          {"stat_29", 5}, {"stat_31", 6}, {"stat_32", 0}, {"transfer_done", 1}},
         {},
         items({24, 25, 26, 27, 29, 31, 32})},
        {"0x24 stimulation time less a second on early devices", 4,
         Record(0x24).byte(3, 10).byte(4, 20).byte(5, 30).byte(6, 40).hms(7, 3725).shortForm(), nullptr,
         {{"stat_12", 10}, {"stat_13", 20}, {"stat_14", 30}, {"stat_15", 40}, {"stat_16", 3724}},
         {},
         items({12, 13, 14, 15, 16})},
        {"0x24 later devices send the time as it is", 4, Record(0x24).hms(7, 3725).shortForm(),
         [](kqdev_handle& h) { h.device_variant = 2; },
         {{"stat_16", 3725}, {"channel_count", 1}},
         {},
         items({12, 13, 14, 15, 16})},
        {"0x24 zero time stays zero", 4, Record(0x24).hms(7, 0).shortForm(), nullptr, {{"stat_16", 0}}, {},
         items({12, 13, 14, 15, 16})},
        {"0x25 ETS currents and time", 4, Record(0x25).byte(3, 1).byte(4, 2).byte(5, 3).byte(6, 4).hms(7, 59).shortForm(),
         nullptr,
         {{"stat_17", 1}, {"stat_18", 2}, {"stat_19", 3}, {"stat_20", 4}, {"stat_21", 59}},
         {},
         items({17, 18, 19, 20, 21})},
        {"0x26 two times; hours byte of 0", 4, Record(0x26).hms(3, 86399).shortForm(), nullptr,
         {{"stat_22", 86399}, {"stat_23", 4294963696LL}},
         {},
         items({22, 23})},
        {"0x27 history record clears the end", 3, Record(0x27).byte(1, 0x02).shortForm(),
         [](kqdev_handle& h) { h.transfer_done = 1; },
         {{"transfer_done", 0}},
         {},
         {}},
        {"0x84 words, no flags", 4,
         Record(0x84, 16).byte(1, 0x06).plainWord(2, 7).plainWord(4, 100).plainWord(6, 101).plainWord(8, 102)
             .plainWord(10, 103).plainWord(12, 104).plainWord(14, 105).framed(),
         nullptr,
         {{"r84_words[0]", 100}, {"r84_words[1]", 101}, {"r84_words[2]", 102}, {"r84_words[3]", 103},
          {"r84_words[4]", 104}, {"r84_words[5]", 105}, {"r84_words[6]", 7}, {"stats_bit_a", 1}, {"stats_bit_b", 1}},
         {},
         {}},
        {"0x83 class 4 keeps the transfer state", 4, Record(0x83, 0x54).byte(7, 5).framed(),
         [](kqdev_handle& h) { h.transfer_done = 1; },
         {{"transfer_done", 1}, {"session_param", 5}, {"session_kind", 3}},
         {KQF_SESSION_KIND, KQF_SESSION_PARAM},
         range(KQS_STAT_0, 33)},
        {"0x83 history record with days left", 3, Record(0x83, 0x54).byte(1, 0x02).byte(6, 1).byte(8, 0x2D).framed(),
         [](kqdev_handle& h) { h.transfer_done = 1; },
         {{"transfer_done", 0}, {"session_kind", 2}},
         {KQF_SESSION_KIND},
         range(KQS_STAT_0, 33)},
    };
    // The items each record 0x20 + k writes: 0x20 gives stat_0, stat_1 and stat_8, 0x21 gives
    // stat_2, stat_3 and stat_9, and so on.
    const int wordItems[4][3] = {{0, 1, 8}, {2, 3, 9}, {4, 5, 10}, {6, 7, 11}};
    for (int k = 0; k < 4; ++k) {
        const std::string s = "stat_";
        // Words 0xFFFF, 0 and 0x0100 test both edges and the byte order (256); the item receiving
        // 0 is still flagged.
        cases.push_back({"0x20..0x23 words", 3,
                         Record(uint8_t(0x20 + k)).byte(1, 0x02).word(3, 0xFFFF).word(5, 0).word(7, 0x0100).shortForm(),
                         nullptr,
                         {{s + std::to_string(wordItems[k][0]), 65535},
                          {s + std::to_string(wordItems[k][1]), 0},
                          {s + std::to_string(wordItems[k][2]), 256},
                          {"stats_bit_a", 1},
                          {"transfer_done", 0}},
                         {},
                         items({wordItems[k][0], wordItems[k][1], wordItems[k][2]})});
    }
    // One record checking every item; the 32-bit items and stat_32 are listed here, the rest added
    // below.
    FieldCase full{"0x83 every item at its offset", 3, longStatistics(0x02).byte(8, 0x2B).framed(), nullptr,
                   {{"transfer_done", 1}, {"session_kind", 2}, {"session_param", 0}, {"stats_bit_a", 1},
                    {"stats_bit_b", 0}, {"emg_min_a", 19999}, {"stat_16", 0x01020304}, {"stat_21", 210000},
                    {"stat_22", 220000}, {"stat_23", 230000}, {"stat_32", 32}},
                   {KQF_SESSION_KIND},
                   range(KQS_STAT_0, 33)};
    for (int i = 0; i < 12; ++i) {
        full.fields.push_back({"stat_" + std::to_string(i), 1000 + i});
    }
    // These hold their own numbers; stat_16 and stat_21 to stat_23 are the 32-bit items already
    // listed.
    for (int i = 12; i <= 31; ++i) {
        if (i != 16 && (i < 21 || i > 23)) {
            full.fields.push_back({"stat_" + std::to_string(i), i});
        }
    }
    cases.push_back(full);
    return cases;
}

// Classes 5 to 11. In 0x29 the year is 1999 plus its byte (26 gives 2025, 255 gives 2254), the
// next four fields are one above their value, so a 0 byte reads as 255, and the last is taken as
// is.
std::vector<FieldCase> otherCases() {
    // In 0x2B a kind byte of 0x29 becomes session_kind 0 and adds 9 to r2b_p5 (2 gives 11), while
    // 0x2B becomes 2. Its flag compares the received value, so 1 over a stored 10 flags though 10
    // remains. In 0x78, 150 is stored as 100 yet flagged against 150.
    return {
        {"0x29 date", 6, Record(0x29).byte(2, 26).plus1(3, 1).plus1(4, 12).plus1(5, 23).plus1(6, 59).byte(7, 30).shortForm(),
         nullptr,
         {{"date_year", 2025}, {"date_fields[0]", 1}, {"date_fields[1]", 12}, {"date_fields[2]", 23},
          {"date_fields[3]", 59}, {"date_fields[4]", 30}},
         std::vector<int>{KQF_DATE_YEAR} + range(KQF_DATE_FIELD_0, 5),
         {}},
        {"0x29 edges", 6, Record(0x29).byte(2, 255).shortForm(), nullptr,
         {{"date_year", 2254}, {"date_fields[0]", 255}, {"date_fields[3]", 255}, {"date_fields[4]", 0}},
         std::vector<int>{KQF_DATE_YEAR} + range(KQF_DATE_FIELD_0, 4),
         {}},
        {"0x2A", 7, Record(0x2A).byte(2, 9).shortForm(), nullptr, {{"r2a_p2", 9}}, {KQF_R2A_P2}, {}},
        {"0x2B session with remapped value", 5,
         Record(0x2B).byte(1, 0x29).byte(2, 3).byte(3, 0x12).byte(4, 4).plus1(5, 2).byte(6, 0x26).byte(7, 10).byte(8, 1)
             .byte(9, 5).shortForm(),
         [](kqdev_handle& h) { h.session_kind = 3; },
         {{"session_kind", 0}, {"session_param", 3}, {"phase_hi", 1}, {"phase_lo", 2}, {"r2b_p4", 4}, {"r2b_p5", 11},
          {"level_nibble", 6}, {"device_variant", 2}, {"segment_time", 600}, {"total_time", 65}, {"channel_count", 1}},
         {KQF_SESSION_KIND, KQF_SESSION_PARAM, KQF_PHASE_HI, KQF_PHASE_LO, KQF_R2B_P4, KQF_R2B_P5, KQF_LEVEL_NIBBLE,
          KQF_SEGMENT_TIME, KQF_TOTAL_TIME},
         {}},
        {"0x2B other kinds keep the value", 5, Record(0x2B).byte(1, 11).plus1(5, 2).shortForm(),
         [](kqdev_handle& h) { h.session_kind = 11; },
         {{"session_kind", 11}, {"r2b_p5", 2}},
         {KQF_R2B_P5},
         {}},
        {"0x2B flag follows the received value", 5, Record(0x2B).byte(1, 0x29).plus1(5, 1).shortForm(),
         [](kqdev_handle& h) { h.r2b_p5 = 10; },
         {{"session_kind", 0}, {"r2b_p5", 10}},
         {KQF_R2B_P5},
         {}},
        {"0x2B minus-1 byte of 0", 5, Record(0x2B).byte(1, 0x2B).byte(5, 0).shortForm(), nullptr,
         {{"session_kind", 2}, {"r2b_p5", 4294967295LL}},
         {KQF_SESSION_KIND, KQF_R2B_P5},
         {}},
        {"0x2C bytes, word, mode bits", 5,
         Record(0x2C).byte(1, 1).byte(2, 2).byte(3, 3).byte(4, 4).byte(5, 5).word(6, 999).byte(9, 0).shortForm(), nullptr,
         {{"r2c_bytes[0]", 1}, {"r2c_bytes[1]", 2}, {"r2c_bytes[2]", 3}, {"r2c_bytes[3]", 4}, {"r2c_bytes[4]", 0},
          {"r2c_bytes[5]", 5}, {"r2c_word", 999}, {"mode_bits", 0x08}},
         {KQF_R2C_BYTE_0, KQF_R2C_BYTE_1, KQF_R2C_BYTE_2, KQF_R2C_BYTE_3, KQF_R2C_BYTE_5, KQF_R2C_WORD,
          KQF_MODE_BITS_2_3},
         {}},
        {"0x2C word above 999 is ignored", 5, Record(0x2C).word(6, 1000).shortForm(),
         [](kqdev_handle& h) { h.r2c_word = 7; },
         {{"r2c_word", 7}},
         {KQF_MODE_BITS_2_3},
         {}},
        {"0x2C word with a missing byte is ignored", 5, Record(0x2C).byte(6, 0xFF).byte(7, 0x01).shortForm(),
         [](kqdev_handle& h) { h.r2c_word = 7; },
         {{"r2c_word", 7}},
         {KQF_MODE_BITS_2_3},
         {}},
        {"0x2D", 5,
         Record(0x2D).byte(1, 0xFF).byte(2, 3).byte(3, 4).word(4, 500).byte(6, 6).byte(7, 7).byte(8, 8).shortForm(),
         [](kqdev_handle& h) { h.r0c_p4 = 9; },
         {{"r0c_p4", 0}, {"r0c_p5", 3}, {"r2c_bytes[4]", 4}, {"r2d_word", 500}, {"r2d_p6", 6}, {"r2d_p7", 7},
          {"r2d_p8", 8}},
         {KQF_R0C_P4, KQF_R0C_P5, KQF_R2C_BYTE_4, KQF_R2D_WORD, KQF_R2D_P6, KQF_R2D_P7, KQF_R2D_P8},
         {}},
        {"0x2D word with a missing byte is ignored", 5, Record(0x2D).byte(4, 0x10).byte(5, 0xFF).shortForm(),
         [](kqdev_handle& h) { h.r2d_word = 11; },
         {{"r2d_word", 11}},
         {},
         {}},
        {"0x65 short", 8, Record(0x65).plainLong(1, 0xFFFFFFFF).shortForm(), nullptr, {{"clock", 0xFFFFFFFFLL}},
         {KQF_CLOCK}, {}},
        {"0x65 framed", 8, Record(0x65, 5).plainLong(1, 1700000000).framed(), nullptr, {{"clock", 1700000000}},
         {KQF_CLOCK}, {}},
        {"0x66 inverted state bits, moved bits 19..24, power bits", 9,
         // Sent bits 0, 18, 19, 22 and 24 clear: state bits 0, 18, 20, 23 and 19.
         Record(0x66).plainLong(2, ~0x014C0001u).byte(6, 0x07).shortForm(), nullptr,
         {{"state_bits[0]", 0x01}, {"state_bits[1]", 0x00}, {"state_bits[2]", 0x9C}, {"state_bits[3]", 0x00},
          {"power_bits", 0x07}},
         {KQF_STATE_BIT_0, KQF_STATE_BIT_0 + 18, KQF_STATE_BIT_0 + 19, KQF_STATE_BIT_0 + 20, KQF_STATE_BIT_0 + 23,
          KQF_POWER_BITS_0_1, KQF_POWER_BIT_2},
         {KQS_RECORD_66}},
        {"0x66 all state bits", 9, Record(0x66).plainLong(2, 0).shortForm(), nullptr,
         {{"state_bits[0]", 0xFF}, {"state_bits[1]", 0xFF}, {"state_bits[2]", 0xFF}, {"state_bits[3]", 0x01},
          {"power_bits", 0}},
         range(KQF_STATE_BIT_0, 25),
         {KQS_RECORD_66}},
        {"0x78 device record", 10,
         Record(0x78, 15).byte(2, 0x33).plainLong(3, 0xCAFEBABE).byte(7, 0x44).byte(8, 0x02).byte(10, 0xA5).byte(11, 0x55)
             .byte(12, 150).plainWord(13, 0xBEEF).framed(),
         nullptr,
         {{"power_bits", 0x0A}, {"r2d_p7", 0x33}, {"r78_stamp", 0xCAFEBABELL}, {"r78_p7", 0x44}, {"r78_bits_a[0]", 1},
          {"r78_bits_a[1]", 0}, {"r78_bits_a[2]", 1}, {"r78_bits_a[5]", 1}, {"r78_bits_b[1]", 1}, {"r78_bits_b[4]", 1},
          {"r78_bits_b[5]", 0}, {"r78_p11", 0x55}, {"r78_percent", 100}, {"r78_word", 0xBEEF}},
         {KQF_POWER_BITS_0_1, KQF_R2D_P7, KQF_R78_STAMP, KQF_R78_P7, KQF_R78_BITS_A_0, KQF_R78_BITS_A_0 + 2,
          KQF_R78_BITS_A_0 + 5, KQF_R78_BITS_B_0_4, KQF_POWER_BIT_3, KQF_R78_P11, KQF_R78_PERCENT, KQF_R78_WORD},
         {}},
        {"0x78 percent flag follows the value before clamping", 10, Record(0x78, 15).byte(12, 150).framed(),
         [](kqdev_handle& h) { h.r78_percent = 100; },
         {{"r78_percent", 100}},
         {KQF_R78_PERCENT},
         {}},
        {"0x78 last bits of the second set", 10, Record(0x78, 15).byte(10, 0x40).framed(), nullptr,
         {{"r78_bits_b[5]", 1}, {"r78_bits_a[5]", 0}},
         {KQF_R78_BITS_B_5},
         {}},
        {"0x82", 11, Record(0x82).shortForm(), nullptr, {{"record_class", 11}}, {}, {}},
    };
}

// For each case: reset, set record_class, run setup, put every byte in the ring and poll once. The
// event must carry the case's class, record_count must be exactly 1, the listed fields must match,
// and every flag byte must equal the one built from the case, so missing and extra flags both
// fail.
void runCases(DecoderTest& t, kqdev_handle* h, const std::vector<FieldCase>& cases) {
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fields and flags left by the previous case must not leak into this one.
        kqdev_reset(h);
        h->record_class = c.eventClass;
        if (c.setup) {
            c.setup(*h);
        }
        kqdev_event event{};
        for (uint8_t b : c.wire) {
            ASSERT_TRUE(kqdev_ring_put(h, b));
        }
        ASSERT_TRUE(kqdev_poll_event(h, &event));
        EXPECT_EQ(event.eventClass, c.eventClass);
        EXPECT_EQ(h->record_count, 1u);
        for (const auto& [field, value] : c.fields) {
            EXPECT_EQ(stateField(*h, field), value) << field;
        }
        // Flag n is bit n & 7 of byte n >> 3: flag 13 is bit 5 of byte 1.
        uint8_t expected[KQDEV_FLAG_BYTES] = {};
        for (int flag : c.flags) {
            expected[flag >> 3] |= uint8_t(1u << (flag & 7));
        }
        // Each statistics bit is expected at the same place in both sets.
        for (int bit : c.statsFlags) {
            expected[KQDEV_STATS_FLAGS_A + (bit >> 3)] |= uint8_t(1u << (bit & 7));
            expected[KQDEV_STATS_FLAGS_B + (bit >> 3)] |= uint8_t(1u << (bit & 7));
        }
        for (int i = 0; i < KQDEV_FLAG_BYTES; ++i) {
            EXPECT_EQ(int(h->changed[i]), int(expected[i])) << "flag byte " << i;
        }
    }
    (void)t;
}

// Each test runs one table on the fixture's handle, which SetUp has reset with the clock held at
// 50000 and the read hook cleared.
TEST_F(DecoderTest, SampleRecords) { runCases(*this, h, sampleCases()); }
TEST_F(DecoderTest, StatusRecords) { runCases(*this, h, statusCases()); }
TEST_F(DecoderTest, HistoryAndStatisticsRecords) { runCases(*this, h, statisticsCases()); }
TEST_F(DecoderTest, SessionClockAndDeviceRecords) { runCases(*this, h, otherCases()); }

}  // namespace
