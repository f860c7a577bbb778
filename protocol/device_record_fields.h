#pragma once
// The decoder's second half: folding one checked record into the device state record. Shared by
// the files that handle the record groups (samples and status, statistics, session, settings).
// UI thread only.

#include <cstdint>

#include "protocol/device_decoder.h"
#include "protocol/device_event.h"
#include "protocol/device_state.h"

// Applies a checked record whose class is already in `event->eventClass`: the common updates,
// the identifier's own fields and the tail rules.
void kqdev_apply_record(kqdev_handle* h, kqdev_event* event);

// Per-group handlers, called by kqdev_apply_record with the record bytes.
void kqdev_apply_sample_record(kqdev_handle* h, const uint8_t* r);
void kqdev_apply_status_record(kqdev_handle* h, const uint8_t* r);
void kqdev_apply_statistics_record(kqdev_handle* h, const uint8_t* r);
void kqdev_apply_session_record(kqdev_handle* h, const uint8_t* r);
void kqdev_apply_settings_record(kqdev_handle* h, const uint8_t* r);
void kqdev_apply_programme_record(kqdev_handle* h, const uint8_t* r);

namespace kqdev_fields {

// Value encodings of record bytes.
// A byte sent as its value plus 1; arithmetic on it is signed, as a byte of 0 means -1.
inline int minus1(uint8_t b) { return int(b) - 1; }
// A 16-bit value sent as its low byte and its high byte plus 1.
inline uint16_t word(const uint8_t* r, int n) { return uint16_t(r[n] | (uint8_t(r[n + 1] - 1) << 8)); }
inline uint16_t plainWord(const uint8_t* r, int n) { return uint16_t(r[n] | (r[n + 1] << 8)); }
inline uint32_t plainLong(const uint8_t* r, int n) {
    return uint32_t(r[n]) | uint32_t(r[n + 1]) << 8 | uint32_t(r[n + 2]) << 16 | uint32_t(r[n + 3]) << 24;
}
// (c - 1) hours, b minutes, a seconds, in seconds; wraps like the device's 32-bit arithmetic.
inline uint32_t hms(uint8_t a, uint8_t b, uint8_t c) {
    return uint32_t((int64_t(c) - 1) * 3600 + int64_t(b) * 60 + a);
}
// 0xFF marks a missing value.
inline uint8_t missingAsZero(uint8_t b) { return b == 0xFF ? 0 : b; }

// Stores `value` and sets `flag` when it differs from the stored value.
template <typename T, typename V>
inline void store(kqdev_handle* h, T& field, V value, int flag) {
    const T v = T(value);
    if (field != v) {
        field = v;
        kqdev_flag_set(h, flag);
    }
}

// Stores the bits of `value` selected by `mask` and sets `flag` when any of them changes.
inline void storeBits(kqdev_handle* h, uint8_t& field, uint8_t mask, uint8_t value, int flag) {
    const uint8_t next = uint8_t((field & ~mask) | (value & mask));
    if (next != field) {
        field = next;
        kqdev_flag_set(h, flag);
    }
}

// Stores a value that is clamped afterwards; the flag follows the value before clamping.
inline void storeClamped(kqdev_handle* h, uint8_t& field, uint8_t value, uint8_t max, int flag) {
    if (field != value) {
        kqdev_flag_set(h, flag);
    }
    field = value > max ? max : value;
}

// A phase byte: high nibble to `phase_hi`, low nibble to `phase_lo`, each at most 5.
inline void storePhases(kqdev_handle* h, uint8_t b) {
    storeClamped(h, h->phase_hi, uint8_t(b >> 4), 5, KQF_PHASE_HI);
    storeClamped(h, h->phase_lo, uint8_t(b & 0x0F), 5, KQF_PHASE_LO);
}

// The volume level and the device variant share one byte; the variant has no flag.
inline void storeLevelAndVariant(kqdev_handle* h, uint8_t b) {
    store(h, h->level_nibble, b & 0x0F, KQF_LEVEL_NIBBLE);
    h->device_variant = b >> 4;
}

// Six option bits from bits 2-7 of a byte, a flag each.
inline void storeOptionBits(kqdev_handle* h, uint8_t b) {
    for (int i = 0; i < 6; ++i) {
        storeBits(h, h->option_bits, uint8_t(1u << i), uint8_t(b >> 2), KQF_OPTION_BIT_0 + i);
    }
}

void storeModeBits(kqdev_handle* h, uint8_t b);

// Statistics item i (0..32): written with its bit in both statistics flag sets, changed or not.
void storeStat(kqdev_handle* h, int i, uint32_t value);

}  // namespace kqdev_fields
