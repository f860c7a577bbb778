// The relay builds' synchronisation request: "SYNC" is published at once, whatever the
// connection state, and every second; the wait ends after 2.5 s.

#include "link/link.h"
#include "link/link_sync_wait.h"
#include "link/relay/relay_link_instance.h"

namespace {

constexpr SyncWaitBounds kRelaySync{1000, 2500};

void publishSync() {
    kqlink_send_command("SYNC");
}

}  // namespace

bool kqlink_sync_request() {
    return kqlink_await_sync(kRelaySync, publishSync);
}

SyncWait kqlink_sync_wait() {
    return SyncWait(kRelaySync, publishSync);
}
