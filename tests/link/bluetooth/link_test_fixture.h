#pragma once
// Puts the Bluetooth link's shared state back to its start values around each test and runs the
// link on a clock that moves only when the test advances it. The link's pauses are recorded and
// take a millisecond of real time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "link/bluetooth/link_thread.h"

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void advance(uint32_t milliseconds) { advanceClock(milliseconds); }

public:
    static void advanceClock(uint32_t milliseconds);
    // Whether a pause of `milliseconds` was asked for since the last takePauses.
    static bool pausedFor(uint32_t milliseconds);

    // Stops the link thread at its next pause until releaseLink(), so that a test can set up the
    // bytes waiting on the port and the clock while the link stands still. A hold lasts 5 s of
    // real time at most, so a failing test cannot hang the link.
    static void holdLinkAtNextPause();
    // Waits (real time, bounded) until the link thread stands at the hold.
    static bool linkHeld(int timeoutMs = 3000);
    static void releaseLink();

protected:
    // The pauses the link asked for since the last call.
    static std::vector<uint32_t> takePauses();

    // The bytes in the link's byte queue, taken out.
    static std::string takeQueue();
    static size_t queueSize();
};

// Waits (real time, bounded) until `condition` holds.
template <typename Condition>
bool eventually(Condition condition, int timeoutMs = 3000) {
    for (int waited = 0; waited < timeoutMs; ++waited) {
        if (condition()) {
            return true;
        }
        ::usleep(1000);
    }
    return condition();
}

// Runs one connection attempt of a link on a thread of its own. If a test stops early, the
// destructor moves the clock on until the attempt gives up, so a failure never hangs.
class AttemptRunner {
public:
    explicit AttemptRunner(BluetoothLinkThread& link) : thread_([this, &link] {
        link.runAttempt();
        done_.store(true);
    }) {}
    ~AttemptRunner() {
        while (!done_.load()) {
            LinkTest::advanceClock(1000);
            ::usleep(1000);
        }
        thread_.join();
    }
    bool done() const { return done_.load(); }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};
