// Threads: `pending` is guarded by `lock`; any thread sets it, the UI thread clears it.

#include "host/ui_wake.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex lock;
std::condition_variable woken;
bool pending = false;

}  // namespace

void host_wakeUi() {
    {
        std::lock_guard<std::mutex> guard(lock);
        pending = true;
    }
    woken.notify_one();
}

void host_waitForWakeUp(uint32_t ms) {
    std::unique_lock<std::mutex> guard(lock);
    woken.wait_for(guard, std::chrono::milliseconds(ms), [] { return pending; });
    pending = false;
}
