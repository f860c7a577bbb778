/*
 * Checks the device clock path. kqdev is the shared device state, and its clock is an unsigned
 * 32-bit count of seconds. timeFromKqdev turns that count into a time_t, and a TimeMachine whose
 * timeSource is that function breaks it down as UTC on each refreshState call. The fixture resets
 * kqdev before and after every test, so no test sees values left by another.
 */
#include "protocol/device_clock.h"
#include "protocol/device_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DeviceClock : public ::testing::Test {
protected:
    void SetUp() override { kqdev_reset(&kqdev); }
    void TearDown() override { kqdev_reset(&kqdev); }
};

TEST_F(DeviceClock, TimeFromKqdevReportsAndStoresTheDeviceClock) {
    kqdev.clock = 0xFFFFFFF0u;  // unsigned 32-bit seconds stay positive
    time_t stored = 0;
    // The same value is returned and also written through the pointer; a null pointer is accepted,
    // and then only the return value is produced.
    EXPECT_EQ(timeFromKqdev(&stored), time_t(0xFFFFFFF0u));
    EXPECT_EQ(stored, time_t(0xFFFFFFF0u));
    EXPECT_EQ(timeFromKqdev(nullptr), time_t(0xFFFFFFF0u));
}

TEST_F(DeviceClock, RefreshBreaksTheDeviceClockDownAsUtc) {
    struct Case {
        uint32_t clock;
        int year, month, day, hour, minute;
    };
    // Months count from 0, so 1700000000 (2023-11-14 22:13 UTC) expects month 10 and the leap day
    // expects month 1. The last case is the largest 32-bit count, and it lands in 2106 only
    // because the clock is read as unsigned.
    const std::vector<Case> cases = {
        {0, 1970, 0, 1, 0, 0},
        {1700000000u, 2023, 10, 14, 22, 13},
        {951782400u, 2000, 1, 29, 0, 0},  // leap day
        {4294967295u, 2106, 1, 7, 6, 28},
    };
    for (const Case& c : cases) {
        kqdev.clock = c.clock;
        TimeMachine machine;
        machine.timeSource = timeFromKqdev;
        machine.refreshState();
        EXPECT_EQ(machine.year, c.year) << c.clock;
        EXPECT_EQ(machine.month, c.month) << c.clock;
        EXPECT_EQ(machine.day, c.day) << c.clock;
        EXPECT_EQ(machine.hour, c.hour) << c.clock;
        EXPECT_EQ(machine.minute, c.minute) << c.clock;
        EXPECT_EQ(machine.tm.tm_year + 1900, c.year);
    }
}

TEST_F(DeviceClock, InactiveMachineKeepsItsFields) {
    TimeMachine machine;
    // A new machine starts active at 2016, month 0, day 1, 00:00.
    EXPECT_EQ(machine.year, 2016);
    EXPECT_EQ(machine.day, 1);
    EXPECT_TRUE(machine.active);
    machine.timeSource = timeFromKqdev;
    kqdev.clock = 1700000000u;
    machine.active = false;
    // While active is false, refreshState leaves every field as it was even though timeSource and
    // the clock are set; switching it back on picks up the clock on the next call.
    machine.refreshState();
    EXPECT_EQ(machine.year, 2016);
    EXPECT_EQ(machine.month, 0);
    EXPECT_EQ(machine.day, 1);
    EXPECT_EQ(machine.hour, 0);
    EXPECT_EQ(machine.minute, 0);
    machine.active = true;
    machine.refreshState();
    EXPECT_EQ(machine.year, 2023);
}

TEST_F(DeviceClock, ResetAndCleanFlags) {
    kqdev.clock = 5;
    kqdev.changed[0] = 0xFF;
    kqdev.changed[40] = 0x80;
    kqdev.lock_active = 1;
    // kqdev_clean_flags zeroes every change-flag byte but keeps the clock and the lock byte; only
    // kqdev_reset clears those, and it also sets enabled to 1 and sample_divider to 16.
    kqdev_clean_flags();
    for (uint8_t flags : kqdev.changed) {
        EXPECT_EQ(flags, 0);
    }
    EXPECT_EQ(kqdev.clock, 5u);
    EXPECT_EQ(kqdev.deviceLocked, 1);  // the screens' name of the same byte
    kqdev_reset(&kqdev);
    EXPECT_EQ(kqdev.enabled, 1);
    EXPECT_EQ(kqdev.sample_divider, 16);
    EXPECT_EQ(kqdev.clock, 0u);
    EXPECT_EQ(kqdev.lock_active, 0);
}

}  // namespace
