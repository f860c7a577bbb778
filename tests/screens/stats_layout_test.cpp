// What the session statistics show: the pages of each mix of sections and channel counts, the
// channel layouts of device counts, numbers at the edges of their forms, bar heights, durations
// and the open-ended onsets.

#include "screens/session/stats_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the first count entries of the plan's page array into a vector, so that one EXPECT_EQ
// compares and prints the whole plan.
std::vector<StatsPage> pagesOf(const StatsPagePlan& plan) {
    return std::vector<StatsPage>(plan.pages, plan.pages + plan.count);
}

// Each case gives the EMG, ETS and stimulation times and a channel count. A nonzero time adds its
// section in the order EMG, ETS, stimulation. EMG always takes two pages, ETS takes two only with
// two or more channels, and stimulation takes one. So 125, 400, 300 on one channel gives emg1,
// emg2, ets1, stim.
TEST(StatsLayout, PagePlanFromTheSectionTimes) {
    using P = StatsPage;
    struct Case {
        uint32_t emg, ets, stim;
        int channels;
        std::vector<StatsPage> pages;
    };
    const Case cases[] = {
        {0, 0, 5, 4, {P::stim}},
        {0, 0, 0, 4, {}},
        {125, 400, 300, 4, {P::emg1, P::emg2, P::ets1, P::ets2, P::stim}},
        {125, 400, 300, 2, {P::emg1, P::emg2, P::ets1, P::ets2, P::stim}},
        {125, 400, 300, 1, {P::emg1, P::emg2, P::ets1, P::stim}},
        {0, 1, 0, 4, {P::ets1, P::ets2}},
        {0, 1, 0, 1, {P::ets1}},
        {0, 1, 0, 0, {P::ets1}},  // no channel count yet: one channel
        {1, 0, 1, 2, {P::emg1, P::emg2, P::stim}},
    };
    for (const Case& c : cases) {
        // All cases fail at the same source line, so the trace names the inputs of the failing
        // case.
        SCOPED_TRACE(testing::Message() << c.emg << " " << c.ets << " " << c.stim << " ch " << c.channels);
        const StatsPagePlan plan = stats_pagePlan(c.emg, c.ets, c.stim, c.channels);
        EXPECT_EQ(pagesOf(plan), c.pages);
        // The show flags depend only on whether a time is nonzero, whatever the channel count,
        // including a count of 0.
        EXPECT_EQ(plan.showEmg, c.emg != 0);
        EXPECT_EQ(plan.showEts, c.ets != 0);
        EXPECT_EQ(plan.showStim, c.stim != 0);
    }
}

// Counts fall to the layout at or below them: 0 and 1 give 1, 2 and 3 give 2, and 4 up to 255 give
// 4.
TEST(StatsLayout, DeviceChannelCountsFallToALayout) {
    const int expected[] = {1, 1, 2, 2, 4, 4, 4};
    const int counts[] = {0, 1, 2, 3, 4, 5, 255};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(stats_layoutChannels(counts[i]), expected[i]) << counts[i];
    }
}

// Decimal values are tenths, shown with one decimal below 100 (95 gives "9.5") and as whole units
// from 100. The tenth is cut off, not rounded: 65535 gives "6553", not "6554".
TEST(StatsLayout, NumbersAtTheEdgesOfTheirForms) {
    struct Case {
        int value;
        bool decimal;
        const char* text;
    };
    const Case cases[] = {
        {95, true, "9.5"},  {99, true, "9.9"},   {100, true, "10"},  {123, true, "12"}, {0, true, "0.0"},
        {7, true, "0.7"},   {65535, true, "6553"},
        // Whole numbers (counts, mA, percent) are never divided.
        {7, false, "7"},    {99, false, "99"},   {100, false, "100"}, {150, false, "150"}, {0, false, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stats_valueText(c.value, c.decimal), c.text) << c.value << (c.decimal ? " tenths" : "");
    }
}

// The height is the maximum times value over scale, cut down: 91 × 250 / 400 = 56.875 gives 56,
// and 320 × 18 / 30 gives 192.
TEST(StatsLayout, BarHeightsScaleToTheLargestValue) {
    EXPECT_EQ(stats_barHeight(250, 400, 91), 56);  // 91 x 250 / 400, rounded down
    EXPECT_EQ(stats_barHeight(400, 400, 91), 91);
    EXPECT_EQ(stats_barHeight(0, 400, 91), 0);
    EXPECT_EQ(stats_barHeight(5, 0, 91), 0);    // no scale: flat
    EXPECT_EQ(stats_barHeight(-3, 10, 320), 0);  // never below the base line
    EXPECT_EQ(stats_barHeight(255, 255, 320), 320);
    EXPECT_EQ(stats_barHeight(18, 30, 320), 192);
}

TEST(StatsLayout, DurationsInMinutesAndSeconds) {
    EXPECT_EQ(stats_durationText(125, "min", "sec"), "2 min : 5 sec");
    EXPECT_EQ(stats_durationText(0, "min", "sec"), "0 min : 0 sec");
    EXPECT_EQ(stats_durationText(59, "m", "s"), "0 m : 59 s");
    // The largest 32-bit count of seconds is 71582788 × 60 = 4294967280 plus 15 seconds, so
    // nothing overflows.
    EXPECT_EQ(stats_durationText(4294967295u, "min", "sec"), "71582788 min : 15 sec");
}

// The deviation is a whole percent of the average, cut down: 87 × 100 / 523 = 16.6 gives 16, and
// it may pass 100 (900 of 300 gives 300). An onset counts as open-ended only at exactly 20 with no
// valid onsets.
TEST(StatsLayout, RelativeDeviationAndOpenEndedEvents) {
    EXPECT_EQ(stats_relativeDeviation(87, 523), 16u);
    EXPECT_EQ(stats_relativeDeviation(50, 0), 0u);  // no average: 0
    EXPECT_EQ(stats_relativeDeviation(900, 300), 300u);
    EXPECT_TRUE(stats_openEnded(20, 0));
    EXPECT_FALSE(stats_openEnded(20, 1));
    EXPECT_FALSE(stats_openEnded(19, 0));
    EXPECT_FALSE(stats_openEnded(21, 0));
}

}  // namespace
