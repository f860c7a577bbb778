/*
 * Runs the Bluetooth link against a fake tick counter that starts 256 ticks before the 32-bit wrap
 * and moves only through advanceClock. Every pause the link asks for goes through recordPause,
 * which logs the duration, may park the link thread, then sleeps one real millisecond. SetUp
 * resets the shared link state. TearDown releases any hold before removing the hooks. A hold is a
 * handshake: holdLinkAtNextPause arms it, the link thread sets holdTaken and waits, linkHeld waits
 * for holdTaken, and releaseLink clears holdArmed.
 */
#include "link_test_fixture.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "gfx/clock.h"
#include "link/bluetooth/bt_link_state.h"
#include "link/link_address.h"
#include "link/link_pause.h"
#include "link/link_state.h"

namespace {

// Starts near the 32-bit wrap, so deadlines in these tests also cross it.
std::atomic<uint32_t> fakeNow{0xFFFFFF00u};
std::mutex pausesLock;
std::vector<uint32_t> pauses;

// The hold of holdLinkAtNextPause: armed by the test, taken by the link thread at a pause.
std::mutex holdLock;
std::condition_variable holdChanged;
bool holdArmed = false;
bool holdTaken = false;

uint32_t fakeTicks() {
    return fakeNow.load();
}

void waitAtHold() {
    std::unique_lock<std::mutex> guard(holdLock);
    if (!holdArmed) {
        return;
    }
    holdTaken = true;
    holdChanged.notify_all();
    // The wait is capped at 5 s, and afterwards both flags are cleared, so a hold is used once and
    // later pauses pass unless it is armed again.
    holdChanged.wait_for(guard, std::chrono::seconds(5), [] { return !holdArmed; });
    holdArmed = false;
    holdTaken = false;
}

void recordPause(uint32_t milliseconds) {
    {
        std::lock_guard<std::mutex> guard(pausesLock);
        // The pause is logged before the hold, so once linkHeld returns true, pausedFor already
        // sees it.
        pauses.push_back(milliseconds);
    }
    waitAtHold();
    ::usleep(1000);
}

}  // namespace

void LinkTest::SetUp() {
    // The clock is shared static state that earlier tests advanced, so each test starts again at
    // the wrap point.
    fakeNow.store(0xFFFFFF00u);
    clock_setTickSource(fakeTicks);
    kqlink_setPauseHook(recordPause);
    // This discards pauses logged by earlier tests.
    takePauses();
    ::setenv("KQLINK_PIN", "4711", 1);
    ::unsetenv("KQLINK_ADDRESS");
    ::unsetenv("KQLINK_LOOPBACK_DEVICES");
    serialPort.replace(nullptr);
    connected.store(false);
    kqlink_publish_connected_address("00:00:00:00:00:00");
    kqlink_set_connect_address("");
    autoconnect.store(false);
    {
        std::lock_guard<std::mutex> guard(device_queue_lock);
        device_queue.clear();
    }
    // Bytes left in the link's queue from an earlier test are dropped.
    takeQueue();
}

void LinkTest::TearDown() {
    // The hold is released first, so a link thread parked at a pause can go on before the hooks
    // are removed.
    releaseLink();
    serialPort.replace(nullptr);
    connected.store(false);
    kqlink_setPauseHook(nullptr);
    clock_setTickSource(nullptr);
}

void LinkTest::advanceClock(uint32_t milliseconds) {
    // This wraps modulo 2^32: from the start value, advancing 300 gives 0xFFFFFF00 + 300 =
    // 0x10000002C, which reads as 44.
    fakeNow.fetch_add(milliseconds);
}

void LinkTest::holdLinkAtNextPause() {
    std::lock_guard<std::mutex> guard(holdLock);
    holdArmed = true;
    holdTaken = false;
}

bool LinkTest::linkHeld(int timeoutMs) {
    std::unique_lock<std::mutex> guard(holdLock);
    // The predicate is checked first, so a hold already taken returns at once; false means the
    // link reached no pause within timeoutMs.
    return holdChanged.wait_for(guard, std::chrono::milliseconds(timeoutMs), [] { return holdTaken; });
}

void LinkTest::releaseLink() {
    std::lock_guard<std::mutex> guard(holdLock);
    holdArmed = false;
    holdChanged.notify_all();
}

std::vector<uint32_t> LinkTest::takePauses() {
    std::lock_guard<std::mutex> guard(pausesLock);
    std::vector<uint32_t> taken;
    // Swapping under the lock leaves the log empty for the next call.
    taken.swap(pauses);
    return taken;
}

bool LinkTest::pausedFor(uint32_t milliseconds) {
    std::lock_guard<std::mutex> guard(pausesLock);
    for (uint32_t pause : pauses) {
        if (pause == milliseconds) {
            return true;
        }
    }
    return false;
}

std::string LinkTest::takeQueue() {
    const std::vector<uint8_t> bytes = q.takeAll();
    return std::string(bytes.begin(), bytes.end());
}

size_t LinkTest::queueSize() {
    return q.size();
}
