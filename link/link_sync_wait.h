#pragma once
// The wait of a synchronisation request, shared by both transports: the request goes out at
// once and again on a fixed period, and the device decoder is polled until the device's
// "synchronisation done" record arrives or the time limit passes. UI thread; it blocks.

#include <cstdint>

#include "link/link.h"
#include "protocol/device_event.h"

struct SyncWaitBounds {
    uint32_t repeatMs;  // the request is sent again once this much time has passed
    uint32_t limitMs;   // the wait ends unanswered once this much time has passed
};

// Whether `event` is the device's answer: identifier 0x63, "SYNC" in bytes 2-5, "DONE" in 6-9.
bool kqlink_is_sync_done(const kqdev_event& event);

// Calls `sendRequest` at once and on every period, polls the decoder (every record is folded
// into the device record as usual and handed to `onRecord`, when given, in order, the answer
// included) and returns true with "Initial sync finished (in %ums!)" when the answer arrived,
// false with "Sync timeout reached" at the limit.
bool kqlink_await_sync(const SyncWaitBounds& bounds, void (*sendRequest)(), const kqlink_record_sink& onRecord = {});
