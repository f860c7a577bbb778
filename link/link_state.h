#pragma once
// State the device link shares with the UI thread, in both transports.
//
// Threads: the link thread (Bluetooth or relay) appends received bytes to `q` and restarts it
// when a connection begins; the decoder's read hook on the UI thread takes them from its front.
// The queue guards itself (link/byte_queue.h). `connected` is written by the link thread and read
// by the UI thread, which also reads the count of connections that the link thread keeps.

#include <atomic>
#include <cstdint>

#include "link/byte_queue.h"

extern ByteQueue q;
extern std::atomic<bool> connected;

// The link thread's way to change `connected`: the UI thread, which may be waiting for work, is
// woken to follow the connection. Each change from false to true counts as a new connection.
void kqlink_set_connected(bool now);

// The connections begun so far. The UI thread looks at `connected` once a turn, so a drop and a
// return between two turns show only here. Counted before `connected` turns true: whoever reads
// `connected` true and then this count finds that connection counted.
uint32_t kqlink_connection_count();

// One look at the link: whether the device is connected, and the connections begun by then.
struct LinkLook {
    bool connected = false;
    uint32_t connections = 0;
    bool operator==(const LinkLook&) const = default;
};

// Reads `connected` first, then the count: a connection seen up is one of those counted, and a
// drop and a return after the look are told by a count that has moved.
LinkLook kqlink_look();
