#pragma once
// The wait of a synchronisation request, shared by both transports: the request goes out at
// once and again on a fixed period, and the device's records are watched until its
// "synchronisation done" record arrives or the time limit passes. SyncWait follows one such wait
// step by step, so that the application turn can keep turning while it is owed;
// kqlink_await_sync runs one to its end, blocking (the start-up's wait, before the first turn).
// UI thread.

#include <cstdint>

#include "link/link.h"
#include "protocol/device_event.h"

struct SyncWaitBounds {
    uint32_t repeatMs;  // the request is sent again once this much time has passed
    uint32_t limitMs;   // the wait ends unanswered once this much time has passed
};

// Whether `event` is the device's answer: identifier 0x63, "SYNC" in bytes 2-5, "DONE" in 6-9.
bool kqlink_is_sync_done(const kqdev_event& event);

class SyncWait {
public:
    SyncWait() = default;
    SyncWait(const SyncWaitBounds& bounds, void (*sendRequest)()) : bounds_(bounds), sendRequest_(sendRequest) {}

    // Sends the request and starts timing the wait.
    void begin();
    bool waiting() const { return waiting_; }
    // Whether `record` answers the wait in progress; if so the wait ends, with
    // "Initial sync finished (in %ums!)".
    bool answeredBy(const kqdev_event& record);
    // Sends the request again once its period has passed; once the limit has passed, ends the
    // wait with "Sync timeout reached" and returns true.
    bool expired();
    // The clock time at which expired() next has something to do (the request's repetition or
    // the limit, whichever comes first), for a caller that sleeps in between.
    uint32_t nextDue() const;
    // Ends the wait in progress without a word (the link it was meant for is gone).
    void abandon() { waiting_ = false; }

private:
    SyncWaitBounds bounds_{0, 0};
    void (*sendRequest_)() = nullptr;
    bool waiting_ = false;
    uint32_t start_ = 0;
    uint32_t next_ = 0;  // when the request goes out again
};

// Runs a wait to its end, polling the decoder (every record is folded into the device record as
// usual and handed to `onRecord`, when given, in order, the answer included); true when the
// answer arrived, false at the limit.
bool kqlink_await_sync(const SyncWaitBounds& bounds, void (*sendRequest)(), const kqlink_record_sink& onRecord = {});
