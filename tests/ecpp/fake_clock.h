#pragma once
// A clock the test moves by hand, installed for the lifetime of the fixture.

#include <gtest/gtest.h>

#include <cstdint>

#include "ecpp/event_loop.h"
#include "gfx/clock.h"

namespace testclock {

inline uint32_t now = 0;
inline uint32_t read() { return now; }

}  // namespace testclock

class FakeClockTest : public testing::Test {
protected:
    void SetUp() override {
        testclock::now = 1000;
        clock_setTickSource(testclock::read);
        // Timers left behind by an earlier test must not fire in this one.
        ecpp::globalLoop.timers.clear();
    }
    void TearDown() override {
        ecpp::globalLoop.timers.clear();
        clock_setTickSource(nullptr);
    }
    static void advance(uint32_t ms) { testclock::now += ms; }
    static void setTime(uint32_t ticks) { testclock::now = ticks; }
};
