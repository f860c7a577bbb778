/*
 * Checks the level BatteryGauge::update returns as device readings and the charging bit change
 * over time. Each scenario builds a fresh gauge with a starting level and last charging bit, then
 * feeds every turn's result back as the next turn's level. Further tests show that charger timing
 * holds across the wrap of a 32-bit millisecond clock, and that nextStep gives the absolute time a
 * timed step comes due, or 0 when none is pending.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/battery_gauge.h"

namespace {

// One call to update: its time, the device reading and charging bit, and the level it must return.
struct Turn {
    uint32_t at;  // ms since the scenario's start
    uint8_t percent;
    uint8_t charging;
    uint8_t expected;
};

struct Scenario {
    const char* name;
    uint8_t startLevel;
    uint8_t startCharging;  // the charging bit the gauge has already seen
    std::vector<Turn> turns;
};

}  // namespace

TEST(BatteryGauge, FollowsTheDeviceOverTime) {
    const std::vector<Scenario> scenarios = {
        {"without a charger the first reading shows and the level only falls, at once",
         0, 0,
         {{0, 80, 0, 80}, {10, 60, 0, 60}, {20, 70, 0, 60}, {30, 100, 0, 60}, {40, 3, 0, 3}}},
        {"the charger comes on: nothing for 2 s, then the highest step reached",
         60, 0,
         {{0, 72, 1, 60}, {10, 72, 1, 60}, {1999, 72, 1, 60}, {2000, 72, 1, 75}, {2010, 96, 1, 100}}},
        {"on the charger a step is never taken back by a rising reading below it",
         75, 1,
         {{0, 76, 1, 75}, {10, 94, 1, 75}, {20, 95, 1, 100}}},
        {"on the charger a low reading below 20 keeps the level",
         0, 1,
         {{0, 15, 1, 0}, {10, 19, 1, 0}, {20, 20, 1, 25}}},
        {"on the charger a fall waits for 4 s after the first low turn",
         75, 1,
         {{0, 52, 1, 75}, {10, 52, 1, 75}, {3999, 52, 1, 75}, {4000, 52, 1, 50}, {4010, 52, 1, 50}}},
        {"a fall restarts its timing at the step it fell to",
         75, 1,
         {{0, 25, 1, 75}, {4001, 25, 1, 25}, {4011, 9, 1, 25}, {8000, 9, 1, 25}, {8001, 9, 1, 0}}},
        {"a reading above the level stops a pending fall",
         75, 1,
         {{0, 52, 1, 75}, {3000, 80, 1, 75}, {3010, 52, 1, 75}, {7009, 52, 1, 75}, {7010, 52, 1, 50}}},
        {"on the charger a reading below the level but above every fall limit keeps it",
         75, 1,
         {{0, 60, 1, 75}, {9000, 60, 1, 75}}},
        {"the charger goes off: one turn unchanged, then the reading",
         75, 1,
         {{0, 60, 0, 75}, {10, 60, 0, 60}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        const uint32_t start = 50000;
        BatteryGauge gauge;
        gauge.lastBatteryChargingStatus = s.startCharging;
        // 50000 - 100000 wraps modulo 2^32, placing the last charging change 100000 ms before the
        // scenario starts.
        gauge.lastBatteryChargingStatusChange = start - 100000;
        uint8_t level = s.startLevel;
        for (const Turn& t : s.turns) {
            // The returned level becomes the next turn's first argument, so each turn builds on
            // the one before.
            level = gauge.update(level, t.percent, t.charging, start + t.at);
            EXPECT_EQ(level, t.expected) << "at " << t.at << " ms";
        }
    }
}

TEST(BatteryGauge, ChargerTimingIsWrapSafe) {
    BatteryGauge gauge;
    uint8_t level = 60;
    // 256 ms before the wrap, so start + 1999 wraps to 1743. The results match the unwrapped
    // scenario: 60 until 1999 ms, 75 at 2000 ms.
    const uint32_t start = 0xFFFFFF00u;
    level = gauge.update(level, 72, 1, start);
    level = gauge.update(level, 72, 1, start + 1999);  // past the wrap of the clock
    EXPECT_EQ(level, 60);
    level = gauge.update(level, 72, 1, start + 2000);
    EXPECT_EQ(level, 75);
}

// While a step is being timed the gauge tells when it comes due, and a turn at that time takes
// it: the application, which may otherwise wait for work, turns then.
TEST(BatteryGauge, TellsWhenATimedStepComesDue) {
    const uint32_t start = 50000;
    {
        SCOPED_TRACE("the charger comes on: the rise after 2 s");
        BatteryGauge gauge;
        uint8_t level = gauge.update(60, 72, 1, start);
        // The rise is timed from the first charging turn: 50000 + 2000 = 52000.
        const uint32_t due = gauge.nextStep(level, 72);
        EXPECT_EQ(due, start + 2000);
        level = gauge.update(level, 72, 1, due);
        EXPECT_EQ(level, 75);
        EXPECT_EQ(gauge.nextStep(level, 72), 0u);  // the highest step reached: nothing more to time
    }
    {
        SCOPED_TRACE("on the charger a fall after 4 s");
        BatteryGauge gauge;
        // The charger is already on, so the reading 52 starts the 4000 ms fall timing rather than
        // a rise.
        gauge.lastBatteryChargingStatus = 1;
        uint8_t level = gauge.update(75, 52, 1, start);
        const uint32_t due = gauge.nextStep(level, 52);
        EXPECT_EQ(due, start + 4000);
        level = gauge.update(level, 52, 1, due);
        EXPECT_EQ(level, 50);
    }
    {
        SCOPED_TRACE("without a charger nothing waits");
        BatteryGauge gauge;
        const uint8_t level = gauge.update(80, 60, 0, start);
        // Without the charger the reading shows at once, so nothing is left to time.
        EXPECT_EQ(gauge.nextStep(level, 60), 0u);
    }
}
