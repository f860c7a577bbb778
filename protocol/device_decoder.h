#pragma once
// The device event decoder: finds the next record in the receive ring (short records of 12 wire
// bytes with an 8-bit sum, framed records with a CRC-16), checks it, and folds it into the
// device state record, setting a change flag for every field whose value changes.
//
// Threads: UI thread only. The only shared data it touches is the byte queue, through the read
// hook (protocol/receive_ring.h).
//
// Bad bytes never reach outside the record: every identifier has a minimum record length and a
// shorter record is dropped; counts are clamped to their storage; texts are bounded by the
// record; a zero-length frame is rejected; the bytes of the caller's event buffer past the
// record are zero, so no reader sees bytes of an earlier record there.

#include <cstdint>

#include "protocol/device_event.h"
#include "protocol/device_state.h"

// The bytes the decoder consumes at most in one turn of the application: many times what a
// serial line delivers between two turns, so that garbage drains at once, yet a bound on the
// turn's work whatever a peer sends.
constexpr int KQDEV_TURN_BYTES = 64 * 1024;

// A record whose bytes have not all arrived is given up once it has waited this much longer
// than its bytes take on the line (the transports deliver bytes in packets, not one by one).
constexpr uint32_t KQDEV_PENDING_GRACE_MS = 20;

// Decodes the next record of `h` into `event`. A record that fails its check, or is too short for
// its identifier, costs the bytes it spans and the scan goes on behind it; so does an unfinished
// record once it is overdue. Lowers `budget` by the bytes it consumes and stops once it is spent
// (the record under way may take it up to a record's length below zero). True when a record was
// accepted; false when no complete valid record is available now or the budget is spent. Does
// nothing while `h->enabled` is 0.
bool kqdev_poll_event_within(kqdev_handle* h, kqdev_event* event, int& budget);

// The same with a budget of its own of KQDEV_TURN_BYTES.
bool kqdev_poll_event(kqdev_handle* h, kqdev_event* event);

// The same on the global record `kqdev`.
bool kqdev_poll_event_id(kqdev_event* event);

// The session-kind byte as records 0x05, 0x09, 0x1E, 0x2B and 0x83 report it, mapped.
uint8_t kqdev_session_kind_map(uint8_t value);

// The record class of a record (`data`, `length` bytes, length >= 1).
int32_t kqdev_record_class(const uint8_t* data, int length);

// The smallest record length the decoder accepts for an identifier: one more than the highest
// record byte that the identifier's classification and handling read.
int kqdev_record_min_length(uint8_t id);
