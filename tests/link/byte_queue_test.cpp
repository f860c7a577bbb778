// The link's byte queue: order across its wrap, its limit (oldest bytes out, one line a second
// saying how many), a restart for a new connection, and the wake-up of the UI thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "gfx/clock.h"
#include "host/ui_wake.h"
#include "link/byte_queue.h"
#include "link/link_state.h"

namespace {

using Bytes = std::vector<uint8_t>;

// This shared fake clock is installed per test.
std::atomic<uint32_t> fakeNow{0};
uint32_t fakeTicks() { return fakeNow.load(); }

// Values wrap as uint8_t: counting(3, 254) gives 254, 255, 0.
Bytes counting(size_t n, uint8_t from = 0) {
    Bytes out(n);
    std::iota(out.begin(), out.end(), from);
    return out;
}

class ByteQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeNow.store(7000);
        clock_setTickSource(fakeTicks);
    }
    // Removing the source lets later tests see the real clock again.
    void TearDown() override { clock_setTickSource(nullptr); }

    // Pushes `bytes`; what it printed.
    static std::string push(ByteQueue& queue, const Bytes& bytes) {
        // Capturing only around the push means the result holds just the drop line from this one
        // push.
        testing::internal::CaptureStdout();
        queue.push(bytes.data(), bytes.size());
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(ByteQueueTest, BytesComeOutInOrderWhateverTheSizesOfPushesAndTakes) {
    struct Case {
        size_t push;
        size_t take;
    };
    // The pairs put pushes smaller than, larger than and close to the capacity of 64, so reads and
    // writes cross the wrap at differing offsets.
    for (const Case c : {Case{1, 1}, Case{7, 3}, Case{3, 7}, Case{40, 64}, Case{63, 17}}) {
        SCOPED_TRACE(testing::Message() << "push " << c.push << ", take " << c.take);
        ByteQueue queue(64);
        Bytes in;
        Bytes out;
        for (int round = 0; round < 50; ++round) {
            // Each byte equals its stream position modulo 256, so any loss or reordering shows in
            // the final comparison.
            const Bytes chunk = counting(c.push, uint8_t(in.size()));
            queue.push(chunk.data(), chunk.size());
            in.insert(in.end(), chunk.begin(), chunk.end());
            // Taking until there is room for the next chunk keeps the queue under its limit, so
            // nothing is dropped: with push 63, take 17, it takes until the size is at most 1.
            while (queue.size() > 64 - c.push) {
                Bytes taken(c.take);
                // take may return fewer bytes than asked for, so the vector is cut to what it
                // reports.
                taken.resize(queue.take(taken.data(), taken.size()).bytes);
                out.insert(out.end(), taken.begin(), taken.end());
            }
        }
        const Bytes rest = queue.takeAll();
        out.insert(out.end(), rest.begin(), rest.end());
        EXPECT_EQ(out, in);
        EXPECT_EQ(queue.size(), 0u);
    }
}

TEST_F(ByteQueueTest, BeyondTheLimitTheOldestBytesGoWithALineAtMostEverySecond) {
    ByteQueue queue(100);
    EXPECT_EQ(push(queue, counting(60)), "");
    // 120 bytes into a limit of 100 drops the 20 oldest.
    EXPECT_EQ(push(queue, counting(60, 60)), "Receive queue full: 20 of the oldest bytes dropped\n");
    EXPECT_EQ(queue.size(), 100u);
    // Within the second the drops are counted, not printed.
    EXPECT_EQ(push(queue, counting(60, 120)), "");
    fakeNow += 999;
    EXPECT_EQ(push(queue, counting(30, 180)), "");
    fakeNow += 1;
    // Exactly 1000 ms after the last line, the drops counted since then are reported: 60 + 30 + 10
    // = 100.
    EXPECT_EQ(push(queue, counting(10, 210)), "Receive queue full: 100 of the oldest bytes dropped\n");
    // 220 bytes were pushed in all; the last 100 are 120..219.
    EXPECT_EQ(queue.takeAll(), counting(100, 120));

    // A single message longer than the limit keeps its newest bytes.
    fakeNow += 1000;
    // 250 bytes into an empty queue keeps 150..249 and drops 150.
    EXPECT_EQ(push(queue, counting(250)), "Receive queue full: 150 of the oldest bytes dropped\n");
    EXPECT_EQ(queue.takeAll(), counting(100, 150));
}

TEST_F(ByteQueueTest, ARestartEmptiesTheQueueAndTheNextTakeSaysSo) {
    ByteQueue queue(16);
    const Bytes old = counting(10);
    queue.push(old.data(), old.size());
    uint8_t buffer[16];
    EXPECT_FALSE(queue.take(buffer, 4).restarted);
    queue.restart();
    EXPECT_EQ(queue.size(), 0u);
    const Bytes fresh = counting(12, 100);
    queue.push(fresh.data(), fresh.size());
    const ByteQueue::Taken first = queue.take(buffer, 16);
    // Even though fresh bytes came after the restart, the first take still reports it, and none of
    // the old bytes remain.
    EXPECT_TRUE(first.restarted);
    EXPECT_EQ(Bytes(buffer, buffer + first.bytes), fresh);
    // The flag is reported once only.
    EXPECT_FALSE(queue.take(buffer, 16).restarted);
}

// The UI thread, waiting for work, wakes when bytes arrive and when the connection changes.
TEST(LinkWakesTheUi, BytesAndConnectionChangesEndTheUiThreadsWait) {
    const auto waitedMs = [](const std::function<void()>& fromTheLink) {
        // A zero timeout consumes a wake left by earlier calls, so only this call's wake ends the
        // next wait.
        host_waitForWakeUp(0);  // nothing left over
        std::thread link([&] {
            // The delay lets the UI thread start waiting before the link acts.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            fromTheLink();
        });
        const auto start = std::chrono::steady_clock::now();
        // The limit is 10 s; finishing under 5000 ms shows the wake ended the wait, not the
        // timeout.
        host_waitForWakeUp(10000);
        link.join();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    ByteQueue queue;
    const Bytes record = counting(12);
    EXPECT_LT(waitedMs([&] { queue.push(record.data(), record.size()); }), 5000.0);
    EXPECT_LT(waitedMs([] { kqlink_set_connected(true); }), 5000.0);
    EXPECT_LT(waitedMs([] { kqlink_set_connected(false); }), 5000.0);
}

}  // namespace
