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

// Decodes at most one record of `h` into `event`. True when a record was accepted; false when
// no complete valid record is available now or right after a record was rejected or dropped
// (callers stop polling on false; the records behind wait for the next poll). Does nothing while
// `h->enabled` is 0.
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
