#include "screens/programs/history_download.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "protocol/device_decoder.h"
#include "protocol/receive_ring.h"
#include "tools/devenc/record_encoder.h"

namespace {

using Wire = std::vector<uint8_t>;

// The records of the device's history transfer, as the device sends them.
Wire header(int year, int month, int day) {
    return devenc::Record(0x1E).byte(1, 0x02).byte(2, uint8_t(year - 2000)).byte(3, uint8_t(month)).byte(4, uint8_t(day)).shortForm();
}
// EMG work averages of channels 1 and 2 and the peak of channel 1, tenths of a microvolt.
Wire emgAverages(uint16_t work1, uint16_t work2, uint16_t peak1) {
    return devenc::Record(0x20).byte(1, 0x02).word(3, work1).word(5, work2).word(7, peak1).shortForm();
}
Wire stimCurrents(uint8_t ch1, uint8_t ch2) {
    return devenc::Record(0x24).byte(1, 0x02).byte(3, ch1).byte(4, ch2).hms(7, 0).shortForm();
}
// ETS and EMG times, seconds.
Wire times(uint32_t ets, uint32_t emg) {
    return devenc::Record(0x26).byte(1, 0x02).hms(3, ets).hms(6, emg).shortForm();
}
Wire transferEnd() { return devenc::Record(0x1D).byte(1, 0x02).shortForm(); }

// Records the application handles.
Wire screen(uint8_t code) { return devenc::Record('v', 12).byte(1, code).framed(); }
Wire emgSample() { return devenc::Record(0x01).emgUnits(2, 12).emgUnits(4, 3).shortForm(); }
// An end-of-session statistics record: the same identifier as a day header, without the history bit.
Wire sessionStatistics() { return devenc::Record(0x1E).byte(2, 0x15).byte(3, 3).byte(4, 3).shortForm(); }
Wire lockOn() { return devenc::Record(0x06).byte(7, 1).byte(8, 1).byte(9, 0x40).shortForm(); }

// A day: its header, then its statistics.
std::vector<Wire> day(int year, int month, int date, uint16_t work1, uint32_t emgSeconds) {
    return {header(year, month, date), emgAverages(work1, 7, uint16_t(work1 + 5)), stimCurrents(20, 30),
            times(0, emgSeconds)};
}

using Date = std::tuple<int, int, int>;

class Download : public testing::Test {
protected:
    void SetUp() override {
        kqdev_reset(dev.get());
        savedHook = kqdev_read_hook;
        kqdev_read_hook = nullptr;
    }
    void TearDown() override { kqdev_read_hook = savedHook; }

    std::unique_ptr<HistoryDownload> start() { return std::make_unique<HistoryDownload>(store, *dev, now); }

    // The device sends `records` one after another; each is decoded and offered to the download.
    // The identifiers of those the download left to the application.
    std::vector<uint8_t> play(HistoryDownload& download, const std::vector<Wire>& records) {
        std::vector<uint8_t> left;
        for (const Wire& wire : records) {
            for (uint8_t b : wire) {
                EXPECT_TRUE(kqdev_ring_put(dev.get(), b));
            }
            kqdev_event event{};
            EXPECT_TRUE(kqdev_poll_event(dev.get(), &event));
            if (!download.take(event, *dev, now)) {
                left.push_back(event.data[0]);
            }
        }
        return left;
    }
    std::vector<uint8_t> play(HistoryDownload& download, std::initializer_list<std::vector<Wire>> days) {
        std::vector<Wire> all;
        for (const auto& d : days) {
            all.insert(all.end(), d.begin(), d.end());
        }
        return play(download, all);
    }

    std::vector<Date> keptDates() const {
        std::vector<Date> dates;
        for (const daily_entry& d : store.dailyEntries) {
            dates.emplace_back(2000 + d.year, d.month, d.day);
        }
        return dates;
    }

    std::unique_ptr<kqdev_handle> dev = std::make_unique<kqdev_handle>();
    kqdev_read_hook_fn savedHook = nullptr;
    HistoryStore store;
    uint32_t now = 50000;
};

TEST_F(Download, KeepsEachDayWithItsOwnStatisticsUntilTheDeviceBeginsAgain) {
    auto download = start();
    play(*download, {day(2021, 3, 3, 100, 600)});
    EXPECT_EQ(store.dailyEntriesCount(), 0);  // the first header closes nothing, the open day waits
    play(*download, {day(2021, 3, 4, 200, 1200), day(2021, 3, 5, 301, 1800)});
    EXPECT_EQ(store.dailyEntriesCount(), 2);
    EXPECT_TRUE(download->running());

    // The device begins its history again: 3 March is closed again at the second 4 March header.
    play(*download, {day(2021, 3, 3, 100, 600)});
    EXPECT_TRUE(download->running());
    EXPECT_EQ(play(*download, {header(2021, 3, 4)}), std::vector<uint8_t>{});
    EXPECT_EQ(download->end(), HistoryDownload::End::completed);
    EXPECT_TRUE(store.finishedReceiving);

    const std::vector<Date> expected = {{2021, 3, 3}, {2021, 3, 4}, {2021, 3, 5}};
    ASSERT_EQ(keptDates(), expected);
    const uint16_t works[] = {100, 200, 301};
    const uint16_t emgTimes[] = {600, 1200, 1800};
    for (int i = 0; i < 3; ++i) {
        const daily_entry& d = store.dailyEntries[size_t(i)];
        EXPECT_EQ(d.emgWorkAvg[0], works[i]);
        EXPECT_EQ(d.emgWorkAvg[1], 7);
        EXPECT_EQ(d.emgPeak[0], works[i] + 5);
        EXPECT_EQ(d.stimCurrent[0], 20);
        EXPECT_EQ(d.stimCurrent[1], 30);
        EXPECT_EQ(d.emgTime, emgTimes[i]);
    }
    EXPECT_EQ(store.mostRecentDay, 2);
    EXPECT_EQ(store.summaryEntry.emgWorkAvg[0], 200);  // 601 / 3
    EXPECT_EQ(store.summaryEntry.emgPeak[0], 306);
    EXPECT_EQ(store.summaryTotals.emgTime, 3600u);

    // Completed: the records that follow are the application's again.
    EXPECT_EQ(play(*download, {header(2021, 3, 5)}), std::vector<uint8_t>{0x1E});
    EXPECT_EQ(store.dailyEntriesCount(), 3);
}

TEST_F(Download, DropsDaysWithDatesThatDoNotExist) {
    auto download = start();
    const std::vector<Date> headers = {
        {2023, 2, 28}, {2023, 2, 29}, {2024, 2, 29}, {2024, 4, 31}, {2024, 3, 0},
        {2012, 5, 5},  {2024, 13, 1}, {2024, 5, 1},  {2024, 5, 1},  {2025, 1, 1},
    };
    std::vector<Wire> records;
    uint16_t work = 10;
    for (auto [y, m, d] : headers) {
        records.push_back(header(y, m, d));
        records.push_back(emgAverages(work++, 0, 0));
    }
    play(*download, records);
    // The last header only closes the day before it; a repeated date other than the first is kept.
    const std::vector<Date> expected = {{2023, 2, 28}, {2024, 2, 29}, {2024, 5, 1}, {2024, 5, 1}};
    EXPECT_EQ(keptDates(), expected);
    ASSERT_EQ(store.dailyEntriesCount(), 4);
    EXPECT_EQ(store.dailyEntries[0].emgWorkAvg[0], 10);
    EXPECT_EQ(store.dailyEntries[1].emgWorkAvg[0], 12);
    EXPECT_EQ(store.dailyEntries[2].emgWorkAvg[0], 17);
    EXPECT_TRUE(download->running());
}

TEST_F(Download, StopsAtSixHundredDays) {
    auto download = start();
    std::vector<Wire> records;
    for (int i = 0; i < HISTORY_MAX_DAYS + 2; ++i) {
        records.push_back(header(2013 + i / 12, 1 + i % 12, 1));
    }
    EXPECT_EQ(play(*download, records), std::vector<uint8_t>{});
    EXPECT_EQ(download->end(), HistoryDownload::End::completed);
    EXPECT_EQ(store.dailyEntriesCount(), 600);
    EXPECT_EQ(store.mostRecentDay, 599);
    EXPECT_EQ(play(*download, {header(2070, 1, 1)}), std::vector<uint8_t>{0x1E});
    EXPECT_EQ(store.dailyEntriesCount(), 600);
}

TEST_F(Download, TheTransfersEndEndsItWithoutASummary) {
    auto download = start();
    play(*download, {day(2021, 3, 3, 100, 600), day(2021, 3, 4, 200, 600), day(2021, 3, 5, 300, 600)});
    EXPECT_EQ(play(*download, {transferEnd()}), std::vector<uint8_t>{});
    EXPECT_EQ(download->end(), HistoryDownload::End::transferEnd);
    EXPECT_FALSE(store.finishedReceiving);
    EXPECT_EQ(store.dailyEntriesCount(), 2);  // the open day is never closed
    EXPECT_EQ(store.summaryEntry.emgWorkAvg[0], 0);

    // A transfer end still marked when the download starts ends it at once.
    auto again = start();
    EXPECT_EQ(again->end(), HistoryDownload::End::transferEnd);
    EXPECT_EQ(store.dailyEntriesCount(), 0);
    EXPECT_EQ(play(*again, {header(2021, 3, 3)}), std::vector<uint8_t>{0x1E});
}

TEST_F(Download, EndsWhenTheLinkIsLostOrTheDeviceFallsSilent) {
    auto download = start();
    play(*download, {day(2021, 3, 3, 100, 600), {header(2021, 3, 4)}});
    download->check(*dev, true, now);
    EXPECT_TRUE(download->running());
    download->check(*dev, false, now);
    EXPECT_EQ(download->end(), HistoryDownload::End::linkLost);
    EXPECT_EQ(store.dailyEntriesCount(), 1);
    EXPECT_FALSE(store.finishedReceiving);
    EXPECT_EQ(play(*download, {header(2021, 3, 5)}), std::vector<uint8_t>{0x1E});

    // Silence: only history records keep the download waiting.
    auto silent = start();
    now += 4000;
    play(*silent, {header(2021, 3, 3)});
    now += HISTORY_SILENCE_MS - 1;
    EXPECT_EQ(play(*silent, {emgSample(), screen(31)}), (std::vector<uint8_t>{0x01, 'v'}));
    silent->check(*dev, true, now);
    EXPECT_TRUE(silent->running());
    now += 1;
    silent->check(*dev, true, now);
    EXPECT_EQ(silent->end(), HistoryDownload::End::silence);

    // A device that never sends any history.
    auto never = start();
    now += HISTORY_SILENCE_MS;
    never->check(*dev, true, now);
    EXPECT_EQ(never->end(), HistoryDownload::End::silence);
}

TEST_F(Download, LeavesEveryOtherRecordToTheApplication) {
    auto download = start();
    const std::vector<uint8_t> left =
        play(*download, {screen(31), emgSample(), header(2021, 3, 3), emgAverages(5, 6, 7), screen(31),
                         sessionStatistics(), header(2021, 3, 4), screen(14)});
    EXPECT_EQ(left, (std::vector<uint8_t>{'v', 0x01, 'v', 0x1E, 'v'}));
    // The statistics record is no day header: 3 March closes at the 4 March header.
    ASSERT_EQ(store.dailyEntriesCount(), 1);
    EXPECT_EQ(store.dailyEntries[0].day, 3);
    EXPECT_TRUE(download->running());
}

TEST_F(Download, ALockChangeStopsTheHeadersThreeSecondsLater) {
    auto download = start();
    EXPECT_EQ(play(*download, {lockOn()}), std::vector<uint8_t>{0x06});
    now += HISTORY_LOCK_HEADER_MS - 1;
    play(*download, {day(2021, 3, 3, 1, 60), day(2021, 3, 4, 2, 60)});
    EXPECT_EQ(store.dailyEntriesCount(), 1);
    now += 1;
    // Still taken, but no longer closing days.
    EXPECT_EQ(play(*download, {day(2021, 3, 5, 3, 60), {header(2021, 3, 6)}}), std::vector<uint8_t>{});
    EXPECT_EQ(store.dailyEntriesCount(), 1);
    EXPECT_TRUE(download->running());
}

}  // namespace
