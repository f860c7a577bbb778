#pragma once
// The receive ring inside `kqdev` and the hook through which the decoder asks for more bytes.
//
// Threads: the ring belongs to the UI thread (the decoder calls the read hook). Which hook fills
// it is the link's business (link/queue_read_hook.h); the protocol knows only the pointer.

#include <cstdint>

#include "protocol/device_state.h"

// Bytes the ring can still take.
inline int kqdev_ring_free(const kqdev_handle* h) { return KQDEV_RING_SIZE - h->ring_count; }

// Appends one byte; false (byte not stored) when the ring is full.
bool kqdev_ring_put(kqdev_handle* h, uint8_t byte);

// Appends `n` bytes (n <= kqdev_ring_free(h)), wrapping round the ring.
void kqdev_ring_append(kqdev_handle* h, const uint8_t* bytes, int n);

// Empties the ring and forgets any record waiting in it: its bytes' supply starts over.
void kqdev_ring_clear(kqdev_handle* h);

// Takes `n` bytes (n <= ring_count) from the read end into `out`, wrapping round the ring.
void kqdev_ring_take(kqdev_handle* h, uint8_t* out, int n);

// Returns the `n` bytes most recently taken to the read end; they are still in the ring.
void kqdev_ring_put_back(kqdev_handle* h, int n);

// Set at start-up to the link's read hook; the decoder calls it before each record. Null moves
// nothing.
using kqdev_read_hook_fn = void (*)(kqdev_handle*);
extern kqdev_read_hook_fn kqdev_read_hook;
