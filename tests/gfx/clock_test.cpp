/*
 * Tests the tick counter and the deadline helpers built on it. The fixture installs fakeClock as
 * the tick source in SetUp and passes nullptr in TearDown, so a test sets fakeNow to steer time.
 * Deadlines from timer_new are checked across the 32-bit wrap.
 */
#include "gfx/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Shared by every fixture test: it is set before timer_new and again before timer_is_timed_out.
uint32_t fakeNow = 0;
uint32_t fakeClock() { return fakeNow; }

class ClockTest : public testing::Test {
protected:
    void SetUp() override { clock_setTickSource(fakeClock); }
    void TearDown() override { clock_setTickSource(nullptr); }
};

// Uses plain TEST, not the fixture, so get_ticks_count reads the default source here.
TEST(Clock, RealClockStartsNearZeroAndNeverGoesBack) {
    const uint32_t first = get_ticks_count();
    EXPECT_LT(first, 60000u);
    uint32_t previous = first;
    for (int i = 0; i < 1000; ++i) {
        const uint32_t now = get_ticks_count();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST_F(ClockTest, DeadlinesTable) {
    struct Case {
        uint32_t setAt;
        uint32_t delay;
        uint32_t checkAt;
        bool timedOut;
    };
    // Example: set at 0xFFFFFFF0 with delay 0x20, the deadline wraps to 0x10, so 0x0F has not
    // timed out and 0x10 has.
    const Case cases[] = {
        {1000, 0, 1000, true},
        {1000, 50, 1049, false},
        {1000, 50, 1050, true},
        {1000, 50, 5000, true},
        // Across the 32-bit wrap: set just before it, reached just after it.
        {0xFFFFFFF0u, 0x20, 0xFFFFFFFFu, false},
        {0xFFFFFFF0u, 0x20, 0x0000000Fu, false},
        {0xFFFFFFF0u, 0x20, 0x00000010u, true},
        {0xFFFFFFF0u, 0x20, 0x00001000u, true},
        // A deadline that would land exactly on 0 still fires.
        {0xFFFFFFF0u, 0x10, 0x00000000u, false},
        {0xFFFFFFF0u, 0x10, 0x00000001u, true},
    };
    for (const Case& c : cases) {
        fakeNow = c.setAt;
        const uint32_t deadline = timer_new(c.delay);
        // timer_new must never return 0, even when the sum wraps to 0, because 0 is the deadline
        // that never times out.
        EXPECT_NE(deadline, 0u);
        fakeNow = c.checkAt;
        EXPECT_EQ(timer_is_timed_out(deadline), c.timedOut)
            << std::hex << "set at " << c.setAt << " +" << c.delay << " checked at " << c.checkAt;
    }
}

TEST_F(ClockTest, ZeroDeadlineNeverTimesOut) {
    for (uint32_t now : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        fakeNow = now;
        EXPECT_FALSE(timer_is_timed_out(0));
    }
}

TEST_F(ClockTest, InjectedSourceDrivesTicks) {
    fakeNow = 123456;
    EXPECT_EQ(get_ticks_count(), 123456u);
    // The deadline is the current tick plus the delay: 123456 + 44 = 123500.
    EXPECT_EQ(timer_new(44), 123500u);
}

}  // namespace
