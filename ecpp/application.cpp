/*
 * Paces the UI's turns on a grid of 1000/fps milliseconds. An application that waits for work
 * sleeps after an idle turn until the next timer, a requested wake time or at most
 * LONGEST_WAIT_MS. Each turn then processes the children first and the global loop's timers after
 * them. The constructor makes the new object ecppApp, and the destructor clears that pointer only
 * when it still refers to the same object.
 */
#include "ecpp/application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "ecpp/event_loop.h"
#include "gfx/clock.h"
#include "host/ui_wake.h"

namespace ecpp {

Application* ecppApp = nullptr;

namespace {

// 0 switches the pacing off, so a grid point that lands on 0 after the wrap moves to 1.
uint32_t gridPoint(uint32_t ticks) {
    return ticks == 0 ? 1 : ticks;
}

}  // namespace

Application::Application() {
    ecppApp = this;
    // With the default fps of 100, the first grid point is 10 ms after construction.
    nextFrame = gridPoint(get_ticks_count() + uint32_t(1000 / fps));
}

Application::~Application() {
    if (ecppApp == this) {
        ecppApp = nullptr;
    }
}

void Application::sleepFor(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Application::waitForWork(uint32_t ms) {
    host_waitForWakeUp(ms);
}

void Application::wakeBy(uint32_t ticks) {
    // A new request replaces the stored one only when it is no later, so the earliest requested
    // wake time wins.
    if (!wakeSet_ || ticks_reached(wakeAt_, ticks)) {
        wakeAt_ = ticks;
        wakeSet_ = true;
    }
}

void Application::waitForTurn() {
    if (nextFrame != 0 && ticks_reached(get_ticks_count(), nextFrame)) {
        const uint32_t period = uint32_t(1000 / fps);
        const uint32_t now = get_ticks_count();
        // With a period of 10 and nextFrame 100: at now 125 the point 110 has already passed, so
        // the next point is 135; at now 105 it is 110, reached after a 5 ms sleep.
        if (!ticks_reached(nextFrame + period, now)) {
            // Late by more than a period: drop the missed grid points.
            nextFrame = gridPoint(now + period);
        } else {
            nextFrame = gridPoint(nextFrame + period);
        }
        const int32_t wait = int32_t(nextFrame - get_ticks_count());
        if (wait > 0) {
            sleepFor(uint32_t(wait));
        }
    }
    if (waitsForWork && nextFrame != 0 && !busy_) {
        // The wait is the smallest of 1000 ms, the time to the next timer and the time to a
        // requested wake; a wake already past gives 0, so no wait happens.
        uint32_t wait = std::min(LONGEST_WAIT_MS, globalLoop.msUntilNext());
        if (wakeSet_) {
            const int32_t untilWake = int32_t(wakeAt_ - get_ticks_count());
            wait = std::min(wait, uint32_t(std::max(untilWake, 0)));
        }
        if (wait > 0) {
            waitForWork(wait);
        }
    }
    // Both flags are cleared after the wait, so only what this turn notes decides the next one.
    busy_ = false;
    wakeSet_ = false;
}

void Application::runTurn() {
    processEvents();
    globalLoop.process();
}

void Application::process() {
    waitForTurn();
    runTurn();
}

void Application::run() {
    for (;;) {
        process();
    }
}

}  // namespace ecpp
