// The synchronisation wait on a clock of the test's own: when requests go out, when the wait
// ends, and which record ends it.

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "gfx/clock.h"
#include "link/link_pause.h"
#include "link/link_state.h"
#include "link/link_sync_wait.h"
#include "link/queue_read_hook.h"
#include "protocol/device_decoder.h"
#include "protocol/device_state.h"
#include "protocol/receive_ring.h"
#include "tools/devenc/record_encoder.h"

namespace {

using ::testing::HasSubstr;

// Starts just below the 32-bit wrap, so the limits are crossed across it.
std::atomic<uint32_t> syncNow{0};
// 4096 ms below the 32-bit wrap, so the 30000 ms limit crosses it while the 2500 ms one does not;
// every elapsed time here is taken as an unsigned difference from kStart, which stays right across
// the wrap.
constexpr uint32_t kStart = 0xFFFFF000u;
// Request times relative to kStart, one entry for each call of recordSend.
std::vector<uint32_t> sendTimes;
// What the device sends back on the n-th request (1-based); empty: nothing.
std::vector<std::vector<uint8_t>> answers;

// Tick source for the wait: time moves only when syncPause adds to it, so each run is the same.
uint32_t syncTicks() { return syncNow.load(); }
// Pause hook: each pause the wait asks for moves the clock on by exactly that many milliseconds.
void syncPause(uint32_t milliseconds) { syncNow.fetch_add(milliseconds); }

void queueBytes(const std::vector<uint8_t>& bytes) { q.push(bytes.data(), bytes.size()); }

// Send callback for the wait: stores the request time, then for the n-th request queues
// answers[n-1] if there is one. With answers {{}, {}, done}, the first two requests get nothing
// and the third queues the done record.
void recordSend() {
    sendTimes.push_back(syncNow.load() - kStart);
    if (sendTimes.size() <= answers.size()) {
        queueBytes(answers[sendTimes.size() - 1]);
    }
}

// Builds the record that ends the wait. The tests change one field at a time (the id, either text)
// to show that each field is checked.
std::vector<uint8_t> syncAnswer(const char* first, const char* second, uint8_t id = 0x63) {
    return devenc::Record(id, 10).byte(1, 0x5A).text(2, first, 4).text(6, second, 4).framed();
}

class SyncWaitTest : public ::testing::Test {
protected:
    // Also called by hand at the top of each table case, since gtest runs it only once per test.
    // The clock is set to kStart before its tick source is installed, and the decoder, the send
    // times, the answers and the queue all start empty.
    void SetUp() override {
        syncNow.store(kStart);
        clock_setTickSource(syncTicks);
        kqlink_setPauseHook(syncPause);
        kqdev_read_hook = kqdev_queue_read_hook;
        kqdev_reset(&kqdev);
        sendTimes.clear();
        answers.clear();
        q.restart();
    }
    // Removes the clock and pause hooks; the read hook stays set, and the next SetUp resets the
    // state it reads.
    void TearDown() override {
        kqlink_setPauseHook(nullptr);
        clock_setTickSource(nullptr);
    }

    // Runs the wait; returns its result and what it printed.
    std::pair<bool, std::string> run(SyncWaitBounds bounds) {
        testing::internal::CaptureStdout();
        const bool done = kqlink_await_sync(bounds, recordSend);
        return {done, testing::internal::GetCapturedStdout()};
    }
};

// transport only labels the trace; sends, when given, must match the recorded times exactly.
struct BoundsCase {
    const char* transport;
    SyncWaitBounds bounds;
    std::vector<uint32_t> sends;  // times of the requests of an unanswered wait
};

// Relay {1000, 2500}: requests at 0, 1001 and 2002, and 2500 / 1001 + 1 = 3. Bluetooth {2000,
// 30000}: 30000 / 2001 + 1 = 15 requests, the last at 28014.
TEST_F(SyncWaitTest, UnansweredRequestsRepeatOnTheirPeriodUntilTheLimit) {
    const std::vector<BoundsCase> cases = {
        {"Bluetooth", {2000, 30000}, {}},
        {"relay", {1000, 2500}, {0, 1001, 2002}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.transport);
        SetUp();
        const auto [done, printed] = run(c.bounds);
        EXPECT_FALSE(done);
        EXPECT_EQ(printed, "Sync timeout reached\n");
        // Each request follows the previous one once more than the period has passed.
        ASSERT_FALSE(sendTimes.empty());
        EXPECT_EQ(sendTimes.front(), 0u);
        for (size_t i = 1; i < sendTimes.size(); ++i) {
            EXPECT_EQ(sendTimes[i] - sendTimes[i - 1], c.bounds.repeatMs + 1);
        }
        EXPECT_EQ(sendTimes.size(), size_t(c.bounds.limitMs / (c.bounds.repeatMs + 1) + 1));
        if (!c.sends.empty()) {
            EXPECT_EQ(sendTimes, c.sends);
        }
        // The clock ends past the limit, but by at most 2 ms.
        EXPECT_LE(syncNow.load() - kStart, c.bounds.limitMs + 2) << "the limit holds";
        EXPECT_GT(syncNow.load() - kStart, c.bounds.limitMs);
    }
}

// With bounds {1000, 2500}, an unanswered wait makes 3 requests. An answered one stops at the
// request whose answer was queued.
TEST_F(SyncWaitTest, OnlyTheDoneRecordEndsTheWait) {
    struct AnswerCase {
        const char* name;
        std::vector<std::vector<uint8_t>> answers;
        bool done;
        uint32_t sendsBeforeEnd;
        uint32_t clockAfter = 0;  // records before the answer are folded into the device record
    };
    const std::vector<uint8_t> done = syncAnswer("SYNC", "DONE");
    // A short-form clock record sent ahead of the done record in the same answer; it is decoded
    // first and sets kqdev.clock to 1234.
    std::vector<uint8_t> clockThenDone = devenc::Record(0x65).plainLong(1, 1234).shortForm();
    clockThenDone.insert(clockThenDone.end(), done.begin(), done.end());
    const std::vector<AnswerCase> cases = {
        {"answer at once", {done}, true, 1},
        {"other records first", {clockThenDone}, true, 1, 1234},
        {"answer to the third request", {{}, {}, done}, true, 3},
        {"DONE missing", {syncAnswer("SYNC", "DONX")}, false, 3},
        {"SYNC missing", {syncAnswer("SYNX", "DONE")}, false, 3},
        {"other identifier", {syncAnswer("SYNC", "DONE", 0x64)}, false, 3},
        {"bad CRC", {[&] { auto bad = done; bad.back() ^= 1; return bad; }()}, false, 3},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        answers = c.answers;
        const auto [result, printed] = run({1000, 2500});
        EXPECT_EQ(result, c.done);
        EXPECT_EQ(sendTimes.size(), c.sendsBeforeEnd);
        if (c.done) {
            EXPECT_THAT(printed, HasSubstr("Initial sync finished (in "));
            EXPECT_LE(syncNow.load() - kStart, sendTimes.back() + 10) << "the answer is seen at once";
        } else {
            EXPECT_EQ(printed, "Sync timeout reached\n");
        }
        // Every other case expects 0, the value left by SetUp's reset.
        EXPECT_EQ(kqdev.clock, c.clockAfter);
    }
}

// The device answers with its state and the screen it shows, then the done record: the caller
// gets every one of them, in order, garbage between them costing nothing.
TEST_F(SyncWaitTest, EveryRecordDecodedGoesToTheCallerInOrder) {
    // Clock 77, a garbage run, a 0x76 record, the done record, then clock 88. The caller sees
    // 0x65, 0x76 and 0x63, and nothing for the garbage or the record after done.
    std::vector<uint8_t> answer = devenc::Record(0x65).plainLong(1, 77).shortForm();
    for (const std::vector<uint8_t>& part :
         {std::vector<uint8_t>{0xF8, 0x00, 0x12, 0x00, 0x03}, devenc::Record(0x76, 12).byte(1, 19).framed(),
          syncAnswer("SYNC", "DONE"), devenc::Record(0x65).plainLong(1, 88).shortForm()}) {
        answer.insert(answer.end(), part.begin(), part.end());
    }
    // The first request goes unanswered; the whole answer comes back to the second.
    answers = {{}, answer};
    std::vector<uint8_t> ids;
    testing::internal::CaptureStdout();
    const bool done = kqlink_await_sync({1000, 2500}, recordSend,
                                        [&ids](const kqdev_event& event) { ids.push_back(event.data[0]); });
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(done);
    EXPECT_EQ(ids, (std::vector<uint8_t>{0x65, 0x76, 0x63}));
    EXPECT_EQ(kqdev.clock, 77u) << "the record after the answer waits for the turn";
}

// The answer comes back to the second request, which is sent at 2001 with period 2000. So at least
// 2001 ms have passed, and the printed time must equal the clock exactly.
TEST_F(SyncWaitTest, ElapsedTimeIsPrintedInMilliseconds) {
    answers = {{}, syncAnswer("SYNC", "DONE")};
    const auto [done, printed] = run({2000, 30000});
    ASSERT_TRUE(done);
    char expected[64];
    std::snprintf(expected, sizeof expected, "Initial sync finished (in %ums!)\n", syncNow.load() - kStart);
    EXPECT_EQ(printed, expected);
    EXPECT_GE(syncNow.load() - kStart, 2001u);
}

TEST_F(SyncWaitTest, NothingIsDecodedWhileDecodingIsDisabled) {
    answers = {syncAnswer("SYNC", "DONE")};
    // Set after SetUp's reset. The done record is still queued but never decoded, so the wait runs
    // out.
    kqdev.enabled = 0;
    const auto [done, printed] = run({1000, 2500});
    EXPECT_FALSE(done);
    EXPECT_EQ(printed, "Sync timeout reached\n");
}

}  // namespace
