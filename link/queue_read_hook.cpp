// Threads: the ring belongs to the UI thread; the byte queue `q` guards itself against the link
// thread, which appends to it.

#include "link/queue_read_hook.h"

#include "link/link_state.h"

void kqdev_queue_read_hook(kqdev_handle* h) {
    uint8_t bytes[KQDEV_RING_SIZE];
    const ByteQueue::Taken taken = q.take(bytes, size_t(kqdev_ring_free(h)));
    if (taken.restarted) {
        // Whatever the ring holds came over a connection that is gone.
        kqdev_ring_clear(h);
    }
    kqdev_ring_append(h, bytes, int(taken.bytes));
}
