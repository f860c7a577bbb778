/*
 * Builds, once per process, a map from each listed member name of kqdev_handle to a function that
 * reads that member widened to int64_t. Array members get one key per element, such as
 * "lock_masks[2]", so a table of cases can check single entries. stateField is the lookup a test
 * calls; stateFields only builds and returns the shared map.
 */
#pragma once
// Fields of the device state record by name, so that tables of cases can name what they expect.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "protocol/device_state.h"

using FieldReader = std::function<int64_t(const kqdev_handle&)>;

inline const std::map<std::string, FieldReader>& stateFields() {
    // This is a function-local static filled by an immediately called lambda, so the map is built
    // on first use and every later call returns the same map.
    static const std::map<std::string, FieldReader> fields = [] {
        std::map<std::string, FieldReader> m;
// #name turns the member name into the key, so keys are spelled exactly as the members. The cast
// to int64_t holds every unsigned 32-bit value and keeps the sign of signed ones.
#define FIELD(name) m[#name] = [](const kqdev_handle& h) { return int64_t(h.name); }
// Each key is the member name followed by the index in brackets, with no spaces. Each reader
// captures its own index by value. n must not exceed the member's length, or the reader indexes
// past the array.
#define ARRAY(name, n)                                                                       \
    for (int i = 0; i < (n); ++i) {                                                         \
        m[std::string(#name "[") + std::to_string(i) + "]"] = [i](const kqdev_handle& h) { \
            return int64_t(h.name[i]);                                                     \
        };                                                                                 \
    }
        // Only the members listed here can be looked up; a member added to kqdev_handle needs its
        // own line before a test can name it.
        FIELD(record_count);
        FIELD(record_class);
        FIELD(device_variant);
        FIELD(sample_divider);
        FIELD(control_board_version);
        FIELD(emg_a);
        FIELD(emg_b);
        FIELD(emg_avg_a);
        FIELD(emg_avg_b);
        FIELD(emg_a_tenths);
        FIELD(emg_b_tenths);
        FIELD(emg_avg_a_tenths);
        FIELD(emg_avg_b_tenths);
        FIELD(emg_acc_a);
        FIELD(emg_acc_b);
        FIELD(status);
        FIELD(session_kind);
        FIELD(session_param);
        FIELD(phase_lo);
        FIELD(phase_hi);
        FIELD(sample_id);
        FIELD(phase_type);
        FIELD(r01_word);
        FIELD(r07_word);
        FIELD(total_time);
        FIELD(segment_time);
        FIELD(level_raw);
        FIELD(r78_percent);
        FIELD(r78_word);
        FIELD(work_time);
        FIELD(rest_time);
        FIELD(repetitions);
        FIELD(r07_p9);
        FIELD(r07_p8);
        FIELD(r08_p7);
        FIELD(r08_p8);
        FIELD(r08_bits);
        FIELD(r03_word);
        FIELD(r0a_word);
        FIELD(r0c_word);
        FIELD(r08_p5);
        FIELD(r09_p7);
        FIELD(r09_p8);
        FIELD(channel_count);
        ARRAY(r0b_values, 4);
        FIELD(lock_active);
        FIELD(r2a_p2);
        FIELD(date_year);
        ARRAY(date_fields, 5);
        FIELD(r2b_p5);
        FIELD(r2b_p4);
        FIELD(level_nibble);
        ARRAY(r2c_bytes, 6);
        FIELD(r2d_word);
        FIELD(r2c_word);
        FIELD(mode_bits);
        FIELD(r0c_p4);
        FIELD(r0c_p5);
        FIELD(r2d_p6);
        FIELD(stats_bit_a);
        FIELD(stats_bit_b);
        FIELD(transfer_done);
        FIELD(r2d_p7);
        FIELD(r2d_p8);
        FIELD(r78_stamp);
        FIELD(r78_p7);
        ARRAY(r78_bits_a, 6);
        ARRAY(r78_bits_b, 6);
        FIELD(r78_p11);
        FIELD(language);
        FIELD(coded_last_used);
        FIELD(pset);
        FIELD(click_sound);
        ARRAY(lock_masks, 4);
        ARRAY(settings_bytes, 5);
        FIELD(dimming);
        FIELD(brightness);
        FIELD(beep_volume);
        FIELD(version_major);
        FIELD(version_minor);
        FIELD(version_patch);
        FIELD(settings_bit5);
        FIELD(mute);
        ARRAY(protocol_selection, 3);
        ARRAY(protocol_category, 10);
        FIELD(option_bits);
        FIELD(clock);
        ARRAY(state_bits, 4);
        FIELD(power_bits);
        FIELD(stat_0);
        FIELD(stat_1);
        FIELD(stat_2);
        FIELD(stat_3);
        FIELD(stat_4);
        FIELD(stat_5);
        FIELD(stat_6);
        FIELD(stat_7);
        FIELD(stat_8);
        FIELD(stat_9);
        FIELD(emg_min_a);
        FIELD(emg_min_b);
        FIELD(stat_10);
        FIELD(stat_11);
        FIELD(stat_12);
        FIELD(stat_13);
        FIELD(stat_14);
        FIELD(stat_15);
        FIELD(stat_16);
        FIELD(stat_17);
        FIELD(stat_18);
        FIELD(stat_19);
        FIELD(stat_20);
        FIELD(stat_21);
        FIELD(stat_22);
        FIELD(stat_23);
        FIELD(stat_24);
        FIELD(stat_25);
        FIELD(stat_26);
        FIELD(stat_27);
        FIELD(stat_28);
        FIELD(stat_29);
        FIELD(stat_30);
        FIELD(stat_31);
        FIELD(stat_32);
        ARRAY(r84_words, 7);
#undef FIELD
#undef ARRAY
        // FIELD and ARRAY are undefined just above, so the macro names stay free for files that
        // include this header.
        return m;
    }();
    return fields;
}

// An unknown name records a non-fatal test failure naming the field and returns -1, so the test
// goes on and reports every bad name. -1 can also be a real field value, so only the failure tells
// the two cases apart.
inline int64_t stateField(const kqdev_handle& h, const std::string& name) {
    auto it = stateFields().find(name);
    if (it == stateFields().end()) {
        ADD_FAILURE() << "no field " << name;
        return -1;
    }
    // The reader runs on the record passed in rather than on kqdev itself, so a saved copy of the
    // state can be inspected the same way.
    return it->second(h);
}
