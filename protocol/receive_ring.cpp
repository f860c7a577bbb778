// Threads: the ring belongs to the UI thread.

#include "protocol/receive_ring.h"

#include <cstring>

kqdev_read_hook_fn kqdev_read_hook = nullptr;

// The write index is the read index plus the count, wrapped: if the read index is 5 and the count
// is 3, the byte goes to index 8 unless that passes the end. ring_write is recomputed the same
// way, so it stays equal to read + count.
bool kqdev_ring_put(kqdev_handle* h, uint8_t byte) {
    if (h->ring_count >= KQDEV_RING_SIZE) {
        return false;
    }
    const int write = (h->ring_read + h->ring_count) % KQDEV_RING_SIZE;
    h->ring[write] = byte;
    h->ring_count += 1;
    h->ring_fresh = 1;
    h->ring_write = (h->ring_read + h->ring_count) % KQDEV_RING_SIZE;
    return true;
}

// There is no space check, so the caller must keep n <= kqdev_ring_free. The copy is split at the
// array's end, and the rest goes from index 0. With n 0 nothing is copied and ring_fresh keeps its
// value.
void kqdev_ring_append(kqdev_handle* h, const uint8_t* bytes, int n) {
    const int write = (h->ring_read + h->ring_count) % KQDEV_RING_SIZE;
    const int first = n < KQDEV_RING_SIZE - write ? n : KQDEV_RING_SIZE - write;
    std::memcpy(h->ring + write, bytes, size_t(first));
    std::memcpy(h->ring, bytes + first, size_t(n - first));
    h->ring_count += n;
    h->ring_fresh = n > 0 ? 1 : h->ring_fresh;
    h->ring_write = (h->ring_read + h->ring_count) % KQDEV_RING_SIZE;
}

// Zeroing pending as well drops any half-read record.
void kqdev_ring_clear(kqdev_handle* h) {
    h->ring_count = 0;
    h->ring_read = 0;
    h->ring_write = 0;
    h->pending = 0;
}

// This mirrors append. n must not exceed ring_count, because nothing checks it.
void kqdev_ring_take(kqdev_handle* h, uint8_t* out, int n) {
    const int first = n < KQDEV_RING_SIZE - h->ring_read ? n : KQDEV_RING_SIZE - h->ring_read;
    std::memcpy(out, h->ring + h->ring_read, size_t(first));
    std::memcpy(out + first, h->ring, size_t(n - first));
    h->ring_count -= n;
    h->ring_read = (h->ring_read + n) % KQDEV_RING_SIZE;
}

// Adding the ring size before the modulo keeps the index from going negative when it wraps back
// past 0.
void kqdev_ring_put_back(kqdev_handle* h, int n) {
    h->ring_read = (h->ring_read - n + KQDEV_RING_SIZE) % KQDEV_RING_SIZE;
    h->ring_count += n;
}
