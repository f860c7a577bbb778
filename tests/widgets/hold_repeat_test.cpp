// The press-and-hold schedule, driven by a held touch on every 10 ms turn.

#include "widgets/hold_repeat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The ticks at which a hold from `start`, with an event every 10 ms until `end`, steps.
std::vector<uint32_t> stepsWhileHeld(HoldRepeat& repeat, uint32_t start, uint32_t end) {
    std::vector<uint32_t> at;
    for (uint32_t t = start; t != end; t += 10) {
        if (repeat.step(t)) {
            at.push_back(t - start);
        }
    }
    return at;
}

TEST(HoldRepeat, WaitsShrinkByTenToTheirLimit) {
    struct Case {
        int limit;
        std::vector<uint32_t> firstSteps;
        uint32_t finalWait;
    };
    const Case cases[] = {
        {HOLD_REPEAT_LIST_LIMIT, {0, 190, 370, 540, 700, 850, 990}, 80},
        {HOLD_REPEAT_STEPPER_LIMIT, {0, 190, 370, 540, 700, 850, 990}, 100},
        {HOLD_REPEAT_STEADY, {0, 200, 400, 600, 800}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        HoldRepeat repeat(c.limit, 5000);
        const std::vector<uint32_t> at = stepsWhileHeld(repeat, 5000, 5000 + 5000);
        ASSERT_GE(at.size(), c.firstSteps.size());
        // Within the first second.
        EXPECT_EQ(std::vector<uint32_t>(at.begin(), at.begin() + long(c.firstSteps.size())), c.firstSteps);
        EXPECT_GT(at[c.firstSteps.size()], 999u);
        EXPECT_EQ(at[at.size() - 1] - at[at.size() - 2], c.finalWait);
        EXPECT_EQ(repeat.acceleration, c.limit);
    }
}

TEST(HoldRepeat, LettingGoStartsSlowAgainAfterTheRunningWait) {
    HoldRepeat repeat(HOLD_REPEAT_LIST_LIMIT, 0);
    stepsWhileHeld(repeat, 100, 1100);  // steps at 100 ... 1090; the next is due at 1090 + 130
    repeat.release();
    EXPECT_FALSE(repeat.step(1200));  // the wait of the last step still holds
    EXPECT_TRUE(repeat.step(1230));
    EXPECT_FALSE(repeat.step(1410));
    EXPECT_TRUE(repeat.step(1420));  // 190 ms: slow again
}

TEST(HoldRepeat, AStepperPressedAgainStepsAtOnce) {
    HoldRepeat repeat(HOLD_REPEAT_STEPPER_LIMIT, 0);
    stepsWhileHeld(repeat, 100, 1100);  // the next step would be due at 1090 + 130
    repeat.restart(1120);
    EXPECT_TRUE(repeat.step(1130));
    EXPECT_FALSE(repeat.step(1310));
    EXPECT_TRUE(repeat.step(1320));  // 190 ms: slow again
}

TEST(HoldRepeat, DeadlinesAcrossTheClockWrap) {
    const uint32_t start = 0xFFFFFFF0u;
    HoldRepeat repeat(HOLD_REPEAT_LIST_LIMIT, start);
    EXPECT_TRUE(repeat.step(start));
    EXPECT_FALSE(repeat.step(start + 100));  // 0x54 after the wrap
    EXPECT_TRUE(repeat.step(start + 190));
}

}  // namespace
