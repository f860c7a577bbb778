/*
 * Stretches the harness's deadlines by one factor, read from MIRROR_E2E_SLOWDOWN, and polls a
 * condition against such a deadline.
 */
#include "tests/e2e/harness/wait.h"

#include <cstdlib>
#include <thread>

namespace e2e {

double slowdown() {
    // The variable is read once, on the first call; text with trailing characters or a value
    // outside 1 to 1000 falls back to 1.
    static const double factor = [] {
        const char* text = std::getenv("MIRROR_E2E_SLOWDOWN");
        if (text == nullptr || *text == '\0') {
            return 1.0;
        }
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        return *end == '\0' && value >= 1.0 && value <= 1000.0 ? value : 1.0;
    }();
    return factor;
}

std::chrono::milliseconds scaled(std::chrono::milliseconds timeout) {
    // Truncates toward zero: 1500 ms with a factor of 1.5 gives 2250 ms.
    return std::chrono::milliseconds(std::chrono::milliseconds::rep(double(timeout.count()) * slowdown()));
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval) {
    const auto end = std::chrono::steady_clock::now() + scaled(timeout);
    for (;;) {
        // The time is taken before `done` runs, so a check that starts before the deadline still
        // counts even if it finishes after it.
        const bool late = std::chrono::steady_clock::now() >= end;
        if (done()) {
            return true;
        }
        if (late) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
}

}  // namespace e2e
