#include "widgets/history_store.h"

#include <algorithm>
#include <tuple>

HistoryStore historyStore;

namespace {

constexpr uint8_t monthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

auto dateOf(const daily_entry& d) { return std::tuple(d.year, d.month, d.day); }

template <size_t N>
void add(uint32_t (&sum)[N], const uint8_t (&value)[N]) {
    for (size_t i = 0; i < N; ++i) {
        sum[i] += value[i];
    }
}

template <size_t N>
void add(uint32_t (&sum)[N], const uint16_t (&value)[N]) {
    for (size_t i = 0; i < N; ++i) {
        sum[i] += value[i];
    }
}

// The mean always fits the field: it is never larger than the largest value summed.
template <class T, size_t N>
void mean(T (&field)[N], const uint32_t (&sum)[N], uint32_t count) {
    for (size_t i = 0; i < N; ++i) {
        field[i] = T(sum[i] / count);
    }
}

uint16_t clip16(uint32_t value) { return uint16_t(std::min<uint32_t>(value, 0xFFFF)); }

}  // namespace

bool history_dateValid(const daily_entry& d) {
    if (d.month < 1 || d.month > 12 || d.year <= 12 || d.day < 1) {
        return false;
    }
    const int length = d.month == 2 && leapYear(2000 + d.year) ? 29 : monthDays[d.month];
    return d.day <= length;
}

void HistoryStore::reset() {
    dailyEntries.clear();
    dailyEntries.reserve(HISTORY_MAX_DAYS);
    mostRecentDay = 0;
    mostRecentDayFound = false;
    summaryEntry = daily_entry{};
    summaryTotals = HistoryTotals{};
    sums = HistorySums{};
    finishedReceiving = false;
}

void HistoryStore::storeDay(const daily_entry& s) {
    const int c = dailyEntriesCount();
    if ((c > 0 && dateOf(s) == dateOf(dailyEntries[0])) || c >= HISTORY_MAX_DAYS) {
        finishedReceiving = true;
        computeSummary();
        return;
    }
    findMostRecentDay(s);
    dailyEntries.push_back(s);
    addToSums(s);
}

// The device sends its kept days oldest first from its storage's write position on, so the days
// rise in date until the one place where the storage wrapped: the day before that break is the
// most recent. The device looks for the break field by field (year, then month, then day) and a
// day whose month or year turns with a smaller day or month number leaves the most recent day
// where it was (30 January then 2 February of one year keeps 30 January; 31 December then
// 1 January keeps 31 December). That looks odd, but it is how the device numbers the days it
// asks the mirror to show, so the mirror counts the same way.
void HistoryStore::findMostRecentDay(const daily_entry& s) {
    const int c = dailyEntriesCount();
    if (c == 0 || mostRecentDayFound) {
        return;
    }
    const daily_entry& p = dailyEntries[size_t(c - 1)];
    const auto breakFound = [&] {
        mostRecentDay = c - 1;
        mostRecentDayFound = true;
    };
    if (s.year < p.year) {
        breakFound();
    } else if (s.month < p.month) {
        if (s.year == p.year) {
            breakFound();
        }
    } else if (s.day >= p.day) {
        mostRecentDay = c;
    } else if (s.month == p.month && s.year == p.year) {
        breakFound();
    }
}

void HistoryStore::addToSums(const daily_entry& s) {
    add(sums.emgWorkAvg, s.emgWorkAvg);
    add(sums.emgRestAvg, s.emgRestAvg);
    add(sums.emgWorkDev, s.emgWorkDev);
    add(sums.emgRestDev, s.emgRestDev);
    add(sums.etsThreshold, s.etsThreshold);
    add(sums.stimCurrent, s.stimCurrent);
    add(sums.etsCurrent, s.etsCurrent);
    add(sums.onsetAvg, s.onsetAvg);
    add(sums.releaseAvg, s.releaseAvg);
    add(sums.validOnsets, s.validOnsets);
    add(sums.validReleases, s.validReleases);
    sums.etsScore += s.etsScore;
    summaryTotals.stimTime += s.stimTime;
    summaryTotals.etsStimTime += s.etsStimTime;
    summaryTotals.etsTime += s.etsTime;
    summaryTotals.emgTime += s.emgTime;
    for (int ch = 0; ch < 2; ++ch) {
        summaryEntry.emgPeak[ch] = std::max(summaryEntry.emgPeak[ch], s.emgPeak[ch]);
    }
}

void HistoryStore::computeSummary() {
    const uint32_t count = uint32_t(dailyEntriesCount());
    if (count == 0) {
        return;
    }
    mean(summaryEntry.emgWorkAvg, sums.emgWorkAvg, count);
    mean(summaryEntry.emgRestAvg, sums.emgRestAvg, count);
    mean(summaryEntry.emgWorkDev, sums.emgWorkDev, count);
    mean(summaryEntry.emgRestDev, sums.emgRestDev, count);
    mean(summaryEntry.etsThreshold, sums.etsThreshold, count);
    mean(summaryEntry.stimCurrent, sums.stimCurrent, count);
    mean(summaryEntry.etsCurrent, sums.etsCurrent, count);
    mean(summaryEntry.onsetAvg, sums.onsetAvg, count);
    mean(summaryEntry.releaseAvg, sums.releaseAvg, count);
    mean(summaryEntry.validOnsets, sums.validOnsets, count);
    mean(summaryEntry.validReleases, sums.validReleases, count);
    summaryEntry.etsScore = uint8_t(sums.etsScore / count);
    // The 16-bit fields hold at most 65535 s; the shown totals come from summaryTotals.
    summaryEntry.stimTime = clip16(summaryTotals.stimTime);
    summaryEntry.etsStimTime = clip16(summaryTotals.etsStimTime);
    summaryEntry.etsTime = clip16(summaryTotals.etsTime);
    summaryEntry.emgTime = clip16(summaryTotals.emgTime);
}

const daily_entry* HistoryStore::shownDay(int k) const {
    const int count = dailyEntriesCount();
    if (k < 0 || k >= count) {
        return nullptr;
    }
    return &dailyEntries[size_t((count + mostRecentDay - k) % count)];
}
