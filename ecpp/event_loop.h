#pragma once
// The one timer loop of the UI: timers ordered by due time (creation order within a
// millisecond), run by the application's turn. Cancelling only marks a timer; process()
// erases it. UI thread only.

#include <cstdint>
#include <functional>
#include <set>

#include "ecpp/extallocator.h"

namespace ecpp {

struct Timer {
    std::function<void()> callback;
    // Due time on the loop's extended clock: the 32-bit tick count widened across its wraps,
    // so that ordering stays a plain comparison and a timer across the wrap still fires.
    uint64_t due = 0;
    // 1, 2, 3 ... in order of creation; -1 marks a cancelled timer. After INT_MAX timers the
    // ids start again at 1, skipping those that pending timers still carry.
    mutable int id = 0;
    // The creation number; orders timers due in the same millisecond (cancelling leaves it).
    // Wider than the id, so that creation order holds across the ids' wrap.
    uint64_t order = 0;
    uint32_t interval = 0;

    static int globalTimerId;
};

struct Timer_compare {
    bool operator()(const Timer& a, const Timer& b) const {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    }
};

class EventLoop {
public:
    EventLoop() = default;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;
    virtual ~EventLoop();

    // Return the new timer's id.
    int setTimeout(const std::function<void()>& fn, unsigned ms);
    int setInterval(const std::function<void()>& fn, unsigned ms);
    // Marks the first timer carrying `id` as cancelled; nothing when there is none.
    void clearTimeout(int id);
    // Runs the timers that are due. After each callback the application (when there is one) is
    // told that what a frame shows may have changed, unless the callback said it did not.
    virtual void process();
    // Called by a timer's callback while it runs: it changed nothing that any frame shows, so no
    // frame needs to follow it (a blink step that keeps the picture, a refresh that found the
    // same values).
    void markUnchanged() { unchanged = true; }
    // Milliseconds until the first timer is due: 0 when one is due now, UINT32_MAX without timers.
    uint32_t msUntilNext();

    // The tick count widened to 64 bits; never goes back.
    uint64_t now();

    std::set<Timer, Timer_compare, extallocator<Timer>> timers;

private:
    int add(const std::function<void()>& fn, unsigned ms, bool repeat);
    // The id after the last one given that no pending timer carries.
    int nextFreeId() const;

    uint64_t created = 0;  // timers created so far
    uint64_t extendedNow = 0;
    uint32_t lastTicks = 0;
    bool clockStarted = false;
    bool processing = false;
    bool unchanged = false;  // set by the running callback
};

extern EventLoop globalLoop;

}  // namespace ecpp
