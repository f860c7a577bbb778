// Threads: `q` guards itself; `connected` is written by the link thread and read by any thread
// (see the header). The count of connections is written by the link thread and read by any thread.

#include "link/link_state.h"

#include "host/ui_wake.h"

ByteQueue q;
std::atomic<bool> connected{false};

namespace {

// Written by the link thread only: nothing can change `connected` between its look and the count's step.
std::atomic<uint32_t> connectionCount{0};

}  // namespace

void kqlink_set_connected(bool now) {
    if (now && !connected.load()) {
        connectionCount.fetch_add(1);
    }
    connected.store(now);
    host_wakeUi();
}

uint32_t kqlink_connection_count() {
    return connectionCount.load();
}

LinkLook kqlink_look() {
    LinkLook look;
    look.connected = connected.load();
    look.connections = connectionCount.load();
    return look;
}
