#include "link/link_sync_wait.h"

#include <cstdio>
#include <cstring>

#include "gfx/clock.h"
#include "link/link_pause.h"
#include "protocol/device_decoder.h"
#include "protocol/device_state.h"

namespace {

bool later(uint32_t now, uint32_t moment) {
    return int32_t(now - moment) > 0;
}

}  // namespace

bool kqlink_is_sync_done(const kqdev_event& event) {
    return event.data[0] == 0x63 && std::memcmp(&event.data[2], "SYNC", 4) == 0 &&
           std::memcmp(&event.data[6], "DONE", 4) == 0;
}

bool kqlink_await_sync(const SyncWaitBounds& bounds, void (*sendRequest)(), const kqlink_record_sink& onRecord) {
    const uint32_t start = get_ticks_count();
    sendRequest();
    uint32_t next = start + bounds.repeatMs;
    kqlink_pause(5);
    kqdev_event event;
    for (;;) {
        // Every complete record is decoded at once, so the answer is seen as soon as it is
        // queued; the short pause between passes keeps the wait from using a whole core. The
        // records before the answer are the device's state and screen: the caller gets them.
        int budget = KQDEV_TURN_BYTES;
        while (kqdev.enabled != 0 && kqdev_poll_event_within(&kqdev, &event, budget)) {
            if (onRecord) {
                onRecord(event);
            }
            if (kqlink_is_sync_done(event)) {
                std::printf("Initial sync finished (in %ums!)\n", get_ticks_count() - start);
                return true;
            }
        }
        const uint32_t now = get_ticks_count();
        if (later(now, next)) {
            sendRequest();
            next = now + bounds.repeatMs;
        }
        if (later(now, start + bounds.limitMs)) {
            std::printf("Sync timeout reached\n");
            return false;
        }
        kqlink_pause(1);
    }
}
