#pragma once
// The read hook of both transports: the decoder's supply of bytes from the link's byte queue.
//
// Threads: called on the UI thread by the decoder; the byte queue `q` is shared with the link
// thread and guards itself.

#include "protocol/receive_ring.h"

// Moves queued bytes from `q` into the ring until the queue is empty or the ring is full. Bytes
// that do not fit stay in the queue for a later call. When the queue restarted for a new
// connection since the last call, the ring is emptied first.
void kqdev_queue_read_hook(kqdev_handle* h);
