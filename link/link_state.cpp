// Threads: `q` guards itself; `connected` is written by the link thread and read by any thread
// (see the header).

#include "link/link_state.h"

#include "host/ui_wake.h"

ByteQueue q;
std::atomic<bool> connected{false};

void kqlink_set_connected(bool now) {
    connected.store(now);
    host_wakeUi();
}
