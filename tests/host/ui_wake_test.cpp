// The UI thread's wait for work ends when another thread wakes it, also when the wake-up came
// just before the wait began, and otherwise after its time.

#include "host/ui_wake.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double waitedMs(uint32_t ms) {
    const auto start = Clock::now();
    host_waitForWakeUp(ms);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TEST(UiWake, AWakeUpEndsTheWaitAndOnlyOneWait) {
    host_waitForWakeUp(0);  // whatever an earlier test left
    host_wakeUi();          // before the wait: kept for it
    EXPECT_LT(waitedMs(5000), 1000.0);
    EXPECT_GE(waitedMs(30), 25.0);  // taken by the first wait

    std::thread waker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        host_wakeUi();
    });
    const double waited = waitedMs(10000);
    waker.join();
    EXPECT_GE(waited, 40.0);
    EXPECT_LT(waited, 5000.0);
}

}  // namespace
