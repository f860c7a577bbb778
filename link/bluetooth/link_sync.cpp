// The Bluetooth builds' synchronisation request: SYNC goes out while the link is connected, at
// once and every 2 s; the wait ends after 30 s. UI thread; it reads the atomic `connected` that
// the link thread writes, and sends through the guarded write path.

#include "link/bluetooth/link_send.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/link_sync_wait.h"

namespace {

constexpr SyncWaitBounds kBluetoothSync{2000, 30000};

void sendSyncWhileConnected() {
    if (connected.load()) {
        const kqdev_packet sync = kqlink_sync_packet();
        kqlink_send_no_check(&sync, int(sizeof sync));
    }
}

}  // namespace

bool kqlink_sync_request() {
    return kqlink_await_sync(kBluetoothSync, sendSyncWhileConnected);
}

SyncWait kqlink_sync_wait() {
    return SyncWait(kBluetoothSync, sendSyncWhileConnected);
}
