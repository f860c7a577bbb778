#include "ecpp/event_loop.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "ecpp/application.h"
#include "gfx/clock.h"

namespace ecpp {

int Timer::globalTimerId = 0;

EventLoop globalLoop;

EventLoop::~EventLoop() {
    // The callbacks may hold objects whose destruction cancels timers of this very loop; let
    // them find an intact, empty set.
    auto remaining = std::move(timers);
    timers.clear();
}

uint64_t EventLoop::now() {
    const uint32_t ticks = get_ticks_count();
    if (!clockStarted) {
        clockStarted = true;
        extendedNow = ticks;
    } else {
        const int32_t step = int32_t(ticks - lastTicks);
        if (step > 0) {
            extendedNow += uint64_t(step);
        }
    }
    lastTicks = ticks;
    return extendedNow;
}

int EventLoop::add(const std::function<void()>& fn, unsigned ms, bool repeat) {
    Timer timer;
    timer.callback = fn;
    timer.due = now() + ms;
    timer.id = nextFreeId();
    timer.order = ++created;
    timer.interval = repeat ? ms : 0;
    timers.insert(std::move(timer));
    return Timer::globalTimerId;
}

int EventLoop::nextFreeId() const {
    // A repeated id would let cancelling one timer stop another. Only after INT_MAX timers can
    // a candidate be in use, and only a handful of timers are pending at a time.
    auto inUse = [this](int id) {
        for (const Timer& timer : timers) {
            if (timer.id == id) {
                return true;
            }
        }
        return false;
    };
    do {
        Timer::globalTimerId = Timer::globalTimerId == INT_MAX ? 1 : Timer::globalTimerId + 1;
    } while (inUse(Timer::globalTimerId));
    return Timer::globalTimerId;
}

int EventLoop::setTimeout(const std::function<void()>& fn, unsigned ms) {
    return add(fn, ms, false);
}

int EventLoop::setInterval(const std::function<void()>& fn, unsigned ms) {
    return add(fn, ms, true);
}

void EventLoop::clearTimeout(int id) {
    for (const Timer& timer : timers) {
        if (timer.id == id) {
            timer.id = -1;
            return;
        }
    }
}

uint32_t EventLoop::msUntilNext() {
    if (timers.empty()) {
        return UINT32_MAX;
    }
    const uint64_t current = now();
    const uint64_t due = timers.begin()->due;
    return due <= current ? 0 : uint32_t(std::min<uint64_t>(due - current, UINT32_MAX));
}

void EventLoop::process() {
    // A callback that runs the loop again would erase timers under the outer pass.
    if (processing) {
        return;
    }
    processing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{processing};
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->id == -1) {
            it = timers.erase(it);
            std::printf("Erased timeout\n");
            continue;
        }
        if (now() < it->due) {
            break;
        }
        // Only this pass erases timers, so the node stays put while its callback runs.
        unchanged = false;
        it->callback();
        if (!unchanged && ecppApp != nullptr) {
            ecppApp->noteChange();
        }
        auto next = std::next(it);
        if (it->interval != 0) {
            // Re-armed from the end of the callback, keeping its id (and a cancel made inside).
            auto node = timers.extract(it);
            node.value().due = now() + node.value().interval;
            timers.insert(std::move(node));
        } else {
            timers.erase(it);
        }
        it = next;
    }
}

}  // namespace ecpp
