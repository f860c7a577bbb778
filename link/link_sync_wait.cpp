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

void SyncWait::begin() {
    start_ = get_ticks_count();
    sendRequest_();
    next_ = start_ + bounds_.repeatMs;
    waiting_ = true;
}

bool SyncWait::answeredBy(const kqdev_event& record) {
    if (!waiting_ || !kqlink_is_sync_done(record)) {
        return false;
    }
    waiting_ = false;
    std::printf("Initial sync finished (in %ums!)\n", get_ticks_count() - start_);
    return true;
}

bool SyncWait::expired() {
    if (!waiting_) {
        return false;
    }
    const uint32_t now = get_ticks_count();
    if (later(now, next_)) {
        sendRequest_();
        next_ = now + bounds_.repeatMs;
    }
    if (later(now, start_ + bounds_.limitMs)) {
        waiting_ = false;
        std::printf("Sync timeout reached\n");
        return true;
    }
    return false;
}

bool kqlink_await_sync(const SyncWaitBounds& bounds, void (*sendRequest)(), const kqlink_record_sink& onRecord) {
    SyncWait wait(bounds, sendRequest);
    wait.begin();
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
            if (wait.answeredBy(event)) {
                return true;
            }
        }
        if (wait.expired()) {
            return false;
        }
        kqlink_pause(1);
    }
}
