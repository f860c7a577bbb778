/*
 * Checks how HistoryStore keeps the days the device sends: which dates are valid, where the most
 * recent day lies, when receiving is finished, and what the summary holds. Each Store test starts
 * from reset() and feeds dates through storeDay() in the order they are sent. It reads them back
 * with shownDay(k), which walks backwards from mostRecentDay and wraps past index 0. The summary
 * tests fill the byte fields of daily_entry and compare the result with worked sums, averages and
 * limits.
 */
#include "widgets/history_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "history_days.h"

namespace {

// A missing day reads as (0, 0, 0), so a null from shownDay() compares like any date; the year
// byte holds the offset from 2000.
std::tuple<int, int, int> dateOf(const daily_entry* d) {
    return d == nullptr ? std::tuple(0, 0, 0) : std::tuple(d->year + 2000, int(d->month), int(d->day));
}

TEST(HistoryDate, ValidDates) {
    struct Case {
        int year, month, day;
        bool valid;
    };
    // The year is one byte above 2000, so 2255 is the last year that fits; 2024 is a leap year
    // while 2023 and 2100 are not, so of the 29 February cases only 2024 passes.
    const Case cases[] = {
        {2021, 3, 3, true},    {2013, 1, 1, true},     {2012, 12, 31, false},  // the year 12 and before
        {2021, 4, 31, false},  {2021, 4, 30, true},    {2021, 3, 0, false},    {2021, 0, 5, false},
        {2021, 13, 1, false},  {2021, 12, 32, false},  {2024, 2, 29, true},    {2023, 2, 29, false},
        {2100, 2, 29, false},  {2255, 1, 31, true},    {2024, 2, 30, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(history_dateValid(dayOf(c.year, c.month, c.day)), c.valid) << c.year << "-" << c.month << "-" << c.day;
    }
}

class Store : public testing::Test {
protected:
    void SetUp() override { store.reset(); }
    void keep(std::initializer_list<std::tuple<int, int, int>> dates) {
        for (auto [y, m, d] : dates) {
            store.storeDay(dayOf(y, m, d));
        }
    }
    std::vector<std::tuple<int, int, int>> shownDays() const {
        std::vector<std::tuple<int, int, int>> days;
        for (int k = 0; k < store.dailyEntriesCount(); ++k) {
            days.push_back(dateOf(store.shownDay(k)));
        }
        return days;
    }
    HistoryStore store;
};

// 11 March follows 10 March, and 5 January breaks that order, so index 1 becomes the most recent
// and is found; 6 January comes after the break and moves nothing. shownDay(k) then reads indexes
// 1, 0, 3, 2, and k outside 0..3 gives null.
TEST_F(Store, TheMostRecentDayIsTheOneBeforeTheBreakInTheDateOrder) {
    keep({{2021, 3, 10}, {2021, 3, 11}, {2021, 1, 5}});
    EXPECT_TRUE(store.mostRecentDayFound);
    EXPECT_EQ(store.mostRecentDay, 1);
    keep({{2021, 1, 6}});
    EXPECT_EQ(store.mostRecentDay, 1);
    const std::vector<std::tuple<int, int, int>> expected = {
        {2021, 3, 11}, {2021, 3, 10}, {2021, 1, 6}, {2021, 1, 5}};
    EXPECT_EQ(shownDays(), expected);
    EXPECT_EQ(store.shownDay(4), nullptr);
    EXPECT_EQ(store.shownDay(-1), nullptr);
}

// The device compares a day with the one before it field by field; a month or year turn whose
// day or month number is smaller moves nothing, so day 0 may stay on an older day.
TEST_F(Store, AMonthTurnToASmallerDayLeavesTheMostRecentDayWhereItWas) {
    // 2 February has a smaller day number than 30 January, so index 0 stays; no date came earlier,
    // so nothing is found and shownDay(1) wraps to index 1.
    keep({{2021, 1, 30}, {2021, 2, 2}});
    EXPECT_EQ(store.mostRecentDay, 0);
    EXPECT_FALSE(store.mostRecentDayFound);
    const std::vector<std::tuple<int, int, int>> expected = {{2021, 1, 30}, {2021, 2, 2}};
    EXPECT_EQ(shownDays(), expected);
}

TEST_F(Store, MonthAndYearTurnsAsTheDeviceCountsThem) {
    using Date = std::tuple<int, int, int>;
    struct Case {
        const char* what;
        std::vector<Date> days;  // in the order the device sends them
        int mostRecent;
        bool found;
    };
    // A day moves mostRecentDay to its own index when its year, month and day are each at least
    // those of the day sent just before it. A day earlier in the calendar sets mostRecentDayFound
    // and keeps the index before it, and after that nothing moves. Example: 30 January, then 2
    // February, then 10 January gives 1, found.
    const Case cases[] = {
        {"a later day of the month", {{2021, 3, 5}, {2021, 3, 6}}, 1, false},
        {"the same date again", {{2021, 3, 5}, {2021, 3, 9}, {2021, 3, 9}}, 2, false},
        {"a month turn to a larger day", {{2021, 2, 1}, {2021, 3, 15}}, 1, false},
        {"a month turn to the same day", {{2021, 2, 1}, {2021, 3, 1}}, 1, false},
        {"a month turn to a smaller day", {{2021, 2, 28}, {2021, 3, 1}}, 0, false},
        {"then a larger day", {{2021, 1, 30}, {2021, 2, 2}, {2021, 2, 3}}, 2, false},
        {"then another smaller day", {{2021, 1, 30}, {2021, 2, 2}, {2021, 3, 1}}, 0, false},
        {"a year turn", {{2021, 12, 31}, {2022, 1, 1}}, 0, false},
        {"a year turn, then a larger day", {{2021, 12, 31}, {2022, 1, 1}, {2022, 1, 2}}, 2, false},
        {"a year later, same month and day", {{2021, 6, 5}, {2022, 6, 5}}, 1, false},
        {"a year later, a later month, a smaller day", {{2021, 6, 5}, {2022, 7, 4}}, 0, false},
        {"a year later, an earlier month", {{2021, 6, 5}, {2022, 5, 6}}, 0, false},
        {"an earlier year", {{2022, 1, 1}, {2021, 12, 31}}, 0, true},
        {"an earlier month of the year", {{2021, 2, 2}, {2021, 1, 30}}, 0, true},
        {"an earlier day of the month", {{2021, 3, 6}, {2021, 3, 5}}, 0, true},
        {"a break after a month turn", {{2021, 1, 30}, {2021, 2, 2}, {2021, 1, 10}}, 1, true},
        {"nothing moves after the break", {{2021, 3, 11}, {2021, 1, 5}, {2021, 1, 6}, {2021, 1, 1}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.reset();
        for (auto [y, m, d] : c.days) {
            store.storeDay(dayOf(y, m, d));
        }
        EXPECT_EQ(store.mostRecentDay, c.mostRecent);
        EXPECT_EQ(store.mostRecentDayFound, c.found);
        EXPECT_EQ(dateOf(store.shownDay(0)), c.days[size_t(c.mostRecent)]);
    }
}

// Sending the first kept date again marks the history finished and adds nothing, so three days
// stay three.
TEST_F(Store, TheFirstDateAgainCompletesTheHistoryWithoutKeepingIt) {
    keep({{2021, 3, 3}, {2021, 3, 4}, {2021, 3, 5}});
    EXPECT_FALSE(store.finishedReceiving);
    keep({{2021, 3, 3}});
    EXPECT_TRUE(store.finishedReceiving);
    EXPECT_EQ(store.dailyEntriesCount(), 3);
}

TEST_F(Store, SixHundredDaysAtMostThenTheNextClosingCompletes) {
    daily_entry day = dayOf(2013, 1, 1);
    // Pass i stores year 13 + i / 12 and month 1 + i % 12, so the 600 dates run from January 2013
    // to December 2062 and all differ. The date left after the loop is 1 January 2063, which is
    // new, yet storing it at the limit only finishes receiving.
    for (int i = 0; i < HISTORY_MAX_DAYS; ++i) {
        store.storeDay(day);
        day.year = uint8_t(13 + (i + 1) / 12);
        day.month = uint8_t(1 + (i + 1) % 12);
    }
    EXPECT_EQ(store.dailyEntriesCount(), 600);
    EXPECT_FALSE(store.finishedReceiving);
    store.storeDay(day);
    EXPECT_TRUE(store.finishedReceiving);
    EXPECT_EQ(store.dailyEntriesCount(), 600);
}

TEST_F(Store, SummaryOfSixHundredDaysAtTheirLargestValuesDoesNotWrap) {
    daily_entry big{};
    // Setting every byte to 0xFF puts each field at its largest value before the date bytes are
    // made valid.
    std::fill_n(reinterpret_cast<uint8_t*>(&big), sizeof big, uint8_t(0xFF));
    big.day = 1;
    big.month = 1;
    for (int i = 0; i < HISTORY_MAX_DAYS; ++i) {
        // 600 distinct valid dates: the years 2013..2255 of January, February and March.
        big.year = uint8_t(13 + i % 243);
        // i / 243 puts passes 0..242 in January, 243..485 in February and 486..599 in March, so no
        // date repeats.
        big.month = uint8_t(1 + i / 243);
        store.storeDay(big);
    }
    ASSERT_EQ(store.dailyEntriesCount(), 600);
    // The loop never repeats the first date, so the summary is built by this direct call.
    store.computeSummary();
    const daily_entry& s = store.summaryEntry;
    for (int ch = 0; ch < 2; ++ch) {
        EXPECT_EQ(s.emgWorkAvg[ch], 65535);
        EXPECT_EQ(s.emgRestDev[ch], 65535);
        EXPECT_EQ(s.emgPeak[ch], 65535);
        EXPECT_EQ(s.etsThreshold[ch], 65535);
        EXPECT_EQ(s.onsetAvg[ch], 255);
        EXPECT_EQ(s.validReleases[ch], 255);
        EXPECT_EQ(s.emgMin[ch], 0);
    }
    for (int ch = 0; ch < 4; ++ch) {
        EXPECT_EQ(s.stimCurrent[ch], 255);
        EXPECT_EQ(s.etsCurrent[ch], 255);
    }
    EXPECT_EQ(s.etsScore, 255);
    // 600 × 65535 = 39,321,000 fits the 32-bit totals without wrapping.
    EXPECT_EQ(store.summaryTotals.stimTime, 600u * 65535u);
    EXPECT_EQ(store.summaryTotals.emgTime, 600u * 65535u);
    EXPECT_EQ(s.stimTime, 65535);  // the 16-bit field holds what it can
    EXPECT_EQ(std::tuple(s.year, s.month, s.day), std::tuple(0, 0, 0));
}

TEST_F(Store, SummaryAveragesAndTotals) {
    const int currents[] = {100, 100, 100};
    const int works[] = {100, 200, 301};
    for (int i = 0; i < 3; ++i) {
        daily_entry d = dayOf(2021, 3, 3 + i);
        d.stimCurrent[0] = uint8_t(currents[i]);
        d.emgWorkAvg[1] = uint16_t(works[i]);
        // The peaks come out as 50, 100 and 150 % 120 = 30, and the summary keeps the largest,
        // 100, not the mean 60.
        d.emgPeak[0] = uint16_t(50 * (i + 1) % 120);
        d.stimTime = 1800;
        store.storeDay(d);
    }
    // Repeating 3 March finishes receiving, which alone fills summaryEntry and summaryTotals.
    store.storeDay(dayOf(2021, 3, 3));
    ASSERT_TRUE(store.finishedReceiving);
    EXPECT_EQ(store.summaryEntry.stimCurrent[0], 100);
    EXPECT_EQ(store.summaryEntry.emgWorkAvg[1], 200);  // 601 / 3, the remainder dropped
    EXPECT_EQ(store.summaryEntry.emgPeak[0], 100);
    EXPECT_EQ(store.summaryTotals.stimTime, 5400u);
    EXPECT_EQ(store.summaryEntry.stimTime, 5400);
}

// reset() clears the kept days, the finished flag, the most recent index and the totals, but
// dayToShow and dayChanged, the selection the day indicator writes, survive it.
TEST_F(Store, ResetEmptiesAllButTheShownDay) {
    keep({{2021, 3, 3}, {2021, 3, 4}, {2021, 3, 3}});
    store.dayToShow = 1;
    store.dayChanged = true;
    store.reset();
    EXPECT_EQ(store.dailyEntriesCount(), 0);
    EXPECT_FALSE(store.finishedReceiving);
    EXPECT_EQ(store.mostRecentDay, 0);
    EXPECT_EQ(store.summaryTotals.stimTime, 0u);
    EXPECT_EQ(store.dayToShow, 1);
    EXPECT_TRUE(store.dayChanged);
}

}  // namespace
