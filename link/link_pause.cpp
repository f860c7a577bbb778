/*
 * Sends every link pause to an installed hook, or else to a real sleep.
 */
#include "link/link_pause.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Atomic, so a test can swap it while the link thread pauses.
std::atomic<PauseHook> pauseHook{nullptr};

}  // namespace

void kqlink_pause(uint32_t milliseconds) {
    if (PauseHook hook = pauseHook.load()) {
        hook(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void kqlink_setPauseHook(PauseHook hook) {
    pauseHook.store(hook);
}
