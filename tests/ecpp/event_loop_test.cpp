/*
 * Tests for timers in the global event loop, run on a fake clock. Objects own timeouts and
 * intervals through handles, and the loop runs whatever is due each time process() is called.
 * runUntil calls process() every 10 ms of fake time, so a callback runs on the first pass at or
 * after its due time. A parameterised timeline suite checks firing times, ordering, interval
 * re-arming and the 32-bit wrap of the millisecond clock. The remaining tests cover cancelling,
 * owner destruction, kept handles and timer id reuse, with each erased timer printing an 'Erased
 * timeout' line when the loop removes it.
 */
#include "ecpp/event_loop.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "ecpp/object.h"
#include "ecpp/timer_object.h"
#include "fake_clock.h"

namespace {

struct Fired {
    uint32_t at;
    std::string what;
    bool operator==(const Fired&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fired& f) {
    return out << f.what << "@" << f.at;
}

// A callback that logs when it ran and then works for `workMs` of clock time.
std::function<void()> record(std::vector<Fired>& log, std::string what, uint32_t workMs = 0) {
    // Captures log by reference, so log must outlive the timer; advancing the clock by workMs
    // makes the callback appear to take that long.
    return [&log, what, workMs] {
        log.push_back({testclock::now, what});
        testclock::now += workMs;
    };
}

class TimerTest : public FakeClockTest {
protected:
    std::vector<Fired> fired;

    std::function<void()> record(std::string what, uint32_t workMs = 0) {
        return ::record(fired, std::move(what), workMs);
    }

    // Runs the loop every `step` ms from now until `until` (inclusive).
    void runUntil(uint32_t until, uint32_t step = 10) {
        // The signed difference keeps the loop correct across the 32-bit wrap. From 1000 with
        // until 1050 it processes at 1000, 1010 and so on through 1050, and leaves now at 1060.
        while (int32_t(until - testclock::now) >= 0) {
            ecpp::globalLoop.process();
            advance(step);
        }
    }
};

struct TimelineCase {
    const char* name;
    uint32_t start;
    // Sets the timers on `owner`, logging into `log`; handles it keeps go into `keep`.
    std::function<void(std::vector<Fired>& log, ecpp::Object& owner, std::vector<ecpp::Object::Ptr>& keep)> setUp;
    uint32_t runFor;
    std::vector<Fired> expected;
};

class TimerTimeline : public TimerTest, public testing::WithParamInterface<TimelineCase> {};

TEST_P(TimerTimeline, FiresAtTheExpectedTimes) {
    const TimelineCase& c = GetParam();
    // Each case starts at its own time, and handles pushed into keep stay alive until the test
    // ends.
    setTime(c.start);
    auto owner = ecpp::makeShared<ecpp::Object>();
    std::vector<ecpp::Object::Ptr> keep;
    c.setUp(fired, *owner, keep);
    runUntil(c.start + c.runFor);
    EXPECT_EQ(fired, c.expected);
}

const uint32_t wrapStart = 0xFFFFFF00u;

INSTANTIATE_TEST_SUITE_P(
    Timers, TimerTimeline,
    testing::Values(
        TimelineCase{"OneShot", 1000,
                     [](auto& log, ecpp::Object& o, auto& keep) {
                         keep.push_back(o.setTimeout(record(log, "a"), 100));
                     },
                     400, {{1100, "a"}}},
        TimelineCase{"DroppedHandleStillFires", 1000,
                     [](auto& log, ecpp::Object& o, auto&) {
                         o.setTimeout(record(log, "a"), 30);
                     },
                     100, {{1030, "a"}}},
        TimelineCase{"SameMillisecondInCreationOrder", 1000,
                     [](auto& log, ecpp::Object& o, auto&) {
                         // Timers due in the same millisecond run in creation order, while the one
                         // due earlier still runs first.
                         o.setTimeout(record(log, "first"), 50);
                         o.setTimeout(record(log, "second"), 50);
                         o.setTimeout(record(log, "early"), 40);
                     },
                     100, {{1040, "early"}, {1050, "first"}, {1050, "second"}}},
        // The period counts from the end of the callback: 200 ms + 30 ms of work.
        TimelineCase{"IntervalReArmedFromTheEndOfTheCallback", 1000,
                     [](auto& log, ecpp::Object& o, auto& keep) {
                         // It fires at 1200 and works until 1230, so the next tick is at 1430,
                         // ending at 1460, and the one after at 1660.
                         keep.push_back(o.setInterval(record(log, "tick", 30), 200));
                     },
                     700, {{1200, "tick"}, {1430, "tick"}, {1660, "tick"}}},
        TimelineCase{"ZeroTimeoutSetInsideACallbackRunsInTheSamePass", 1000,
                     [](auto& log, ecpp::Object& o, auto&) {
                         o.setTimeout(
                             [&log, &o] {
                                 record(log, "outer")();
                                 // A zero delay added from inside a callback is due at once and
                                 // runs in the same process() pass, still at 1020.
                                 o.setTimeout(record(log, "inner"), 0);
                             },
                             20);
                     },
                     100, {{1020, "outer"}, {1020, "inner"}}},
        TimelineCase{"TimeoutAcrossThe32BitWrap", wrapStart,
                     [](auto& log, ecpp::Object& o, auto&) {
                         // 0xFFFFFF00 plus 0x190 passes zero after 0x100 and lands on 0x90.
                         o.setTimeout(record(log, "a"), 0x190);
                     },
                     0x300, {{0x90, "a"}}},
        TimelineCase{"IntervalAcrossThe32BitWrap", wrapStart,
                     [](auto& log, ecpp::Object& o, auto& keep) {
                         // Due first at 0xFFFFFFA0; the next 0xA0 step wraps to 0x40, and the one
                         // after reaches 0xE0.
                         keep.push_back(o.setInterval(record(log, "tick"), 0xA0));
                     },
                     0x200, {{0xFFFFFFA0u, "tick"}, {0x40, "tick"}, {0xE0, "tick"}}}),
    [](const testing::TestParamInfo<TimelineCase>& info) { return std::string(info.param.name); });

TEST_F(TimerTest, ClearTimeoutCancelsOnceAndReportsTheErase) {
    auto owner = ecpp::makeShared<ecpp::Object>();
    auto handle = owner->setTimeout(record("never"), 50);
    testing::internal::CaptureStdout();
    // clearTimeout returns true for a timer of this object and empties the handle; the erase
    // message appears later, when the loop runs.
    EXPECT_TRUE(owner->clearTimeout(handle));
    EXPECT_EQ(handle, nullptr);
    runUntil(1200);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erased timeout\n");
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(ecpp::globalLoop.timers.empty());
}

TEST_F(TimerTest, ClearTimeoutAfterFiringOnlyEmptiesTheHandle) {
    auto owner = ecpp::makeShared<ecpp::Object>();
    auto handle = owner->setTimeout(record("a"), 10);
    runUntil(1050);
    ASSERT_EQ(fired.size(), 1u);
    // Once the timeout has fired there is nothing to cancel, so this returns false, yet the handle
    // is still emptied.
    EXPECT_FALSE(owner->clearTimeout(handle));
    EXPECT_EQ(handle, nullptr);
}

TEST_F(TimerTest, ClearTimeoutOnAnotherObjectLeavesTheTimerRunning) {
    auto owner = ecpp::makeShared<ecpp::Object>();
    auto stranger = ecpp::makeShared<ecpp::Object>();
    auto handle = owner->setTimeout(record("a"), 10);
    // Another object cannot cancel the timer: the call returns false and empties the caller's
    // handle, and the timer still fires.
    EXPECT_FALSE(stranger->clearTimeout(handle));
    EXPECT_EQ(handle, nullptr);
    runUntil(1050);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, DestroyingTheOwnerCancelsItsTimers) {
    auto owner = ecpp::makeShared<ecpp::Object>();
    owner->setTimeout(record("timeout"), 50);
    owner->setInterval(record("interval"), 20);
    // Destroying the owner marks both timers for erasure, so the loop prints one erase line for
    // each and runs neither.
    owner.reset();
    testing::internal::CaptureStdout();
    runUntil(1200);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erased timeout\nErased timeout\n");
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimerTest, HandleKeptByTheCallerOutlivesTheOwnerButNotItsTimer) {
    auto owner = ecpp::makeShared<ecpp::Object>();
    auto handle = owner->setTimeout(record("a"), 50);
    owner.reset();
    // The caller's copy of the handle still exists, so the timer is still there: it fires,
    // with no owner left to leave.
    runUntil(1100);
    EXPECT_EQ(fired.size(), 1u);
    // The timer fires even though its parent link has been cleared.
    EXPECT_EQ(handle->parent, nullptr);
}

TEST_F(TimerTest, CallbackThatDestroysItsOwner) {
    auto owner = ecpp::makeShared<ecpp::Object>();
    owner->setInterval(record("sibling"), 100);
    owner->setTimeout(
        [this, &owner] {
            fired.push_back({testclock::now, "kill"});
            // The owner goes away inside its own timeout, so its interval, due at 1100, never runs
            // and the loop ends with no timers.
            owner.reset();
        },
        30);
    testing::internal::CaptureStdout();
    runUntil(1300);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fired, (std::vector<Fired>{{1030, "kill"}}));
    EXPECT_TRUE(ecpp::globalLoop.timers.empty());
}

TEST_F(TimerTest, IntervalCancelledFromItsOwnCallbackStops) {
    auto owner = ecpp::makeShared<ecpp::Object>();
    ecpp::Object::Ptr handle;
    int runs = 0;
    handle = owner->setInterval(
        [&] {
            ++runs;
            // Clearing from inside the interval's own callback stops the re-arm after the first
            // run.
            owner->clearTimeout(handle);
        },
        20);
    testing::internal::CaptureStdout();
    runUntil(1200);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erased timeout\n");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ecpp::globalLoop.timers.empty());
}

TEST_F(TimerTest, IdsCountUpAndCancelMarksOnlyTheGivenTimer) {
    const int first = ecpp::globalLoop.setTimeout(record("a"), 10);
    const int second = ecpp::globalLoop.setTimeout(record("b"), 10);
    // Loop ids count up by one for each timer.
    EXPECT_EQ(second, first + 1);
    ecpp::globalLoop.clearTimeout(first);
    ecpp::globalLoop.clearTimeout(12345678);  // no such timer: nothing happens
    testing::internal::CaptureStdout();
    runUntil(1050);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erased timeout\n");
    EXPECT_EQ(fired, (std::vector<Fired>{{1010, "b"}}));
}

TEST_F(TimerTest, IdsAfterTheWrapSkipThoseStillInUseAndKeepCreationOrder) {
    // Ids continue from globalTimerId, so setting it to 0 gives live the id 1.
    ecpp::Timer::globalTimerId = 0;
    const int live = ecpp::globalLoop.setTimeout(record("live"), 5000);
    ASSERT_EQ(live, 1);
    ecpp::Timer::globalTimerId = INT_MAX - 1;
    const int last = ecpp::globalLoop.setTimeout(record("last"), 10);
    // After INT_MAX the id wraps and skips 1, which live still holds, so wrapped gets 2 and
    // cancelled gets 3.
    const int wrapped = ecpp::globalLoop.setTimeout(record("wrapped"), 10);
    const int cancelled = ecpp::globalLoop.setTimeout(record("cancelled"), 10);
    EXPECT_EQ(last, INT_MAX);
    EXPECT_EQ(wrapped, 2);  // 1 is still pending
    EXPECT_EQ(cancelled, 3);
    ecpp::globalLoop.clearTimeout(cancelled);
    testing::internal::CaptureStdout();
    runUntil(6000);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erased timeout\n");
    // last and wrapped are both due at 1010 and run in creation order despite wrapped's smaller
    // id; live fires at 6000.
    EXPECT_EQ(fired, (std::vector<Fired>{{1010, "last"}, {1010, "wrapped"}, {6000, "live"}}));
}

TEST_F(TimerTest, AHandleKeptAfterItsTimeoutFiredCancelsNoLaterTimer) {
    auto owner = ecpp::makeShared<ecpp::Object>();
    auto spent = owner->setTimeout(record("first"), 10);
    // TimerObject is the concrete handle type, and it carries the loop id.
    const int id = std::static_pointer_cast<ecpp::TimerObject>(spent)->id;
    runUntil(1050);
    ASSERT_EQ(fired.size(), 1u);
    // The next timer comes to carry the same id, as it would after the ids wrapped.
    ecpp::Timer::globalTimerId = id - 1;
    // Created at 1060, where runUntil(1050) left the clock, so it is due at 1070.
    auto later = owner->setTimeout(record("second"), 10);
    ASSERT_EQ(std::static_pointer_cast<ecpp::TimerObject>(later)->id, id);
    // Dropping the spent handle must not cancel the new timer that shares its id.
    spent.reset();
    runUntil(1100);
    EXPECT_EQ(fired, (std::vector<Fired>{{1010, "first"}, {1070, "second"}}));
}

TEST_F(TimerTest, AnIdleTurnRunsNothing) {
    auto owner = ecpp::makeShared<ecpp::Object>();
    auto handle = owner->setTimeout(record("a"), 1000);
    // The last pass here is at 1990, just before the timeout is due at 2000; the next call
    // processes once, at 2000.
    runUntil(1990);
    EXPECT_TRUE(fired.empty());
    runUntil(2000);
    EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
