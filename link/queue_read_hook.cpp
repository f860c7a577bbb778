// Threads: the ring belongs to the UI thread; the byte queue `q` is popped here only under
// `lock`, which the link thread holds for each push.

#include "link/queue_read_hook.h"

#include <mutex>

#include "link/link_state.h"

void kqdev_queue_read_hook(kqdev_handle* h) {
    // One lock for the whole batch: the link thread waits at most for a ring's worth of pops.
    std::lock_guard<std::mutex> guard(lock);
    while (!q.empty() && h->ring_count < KQDEV_RING_SIZE) {
        kqdev_ring_put(h, q.front());
        q.pop_front();
    }
}
