#pragma once
// The treatment history the device keeps day by day, as the history screen receives it: the kept
// days in the order the device sent them, which of them is the most recent, and the summary over
// all of them; and which day the history widgets show.
//
// One store lives for the whole program (`historyStore`): the history screen resets and fills
// it, the info list and the day indicator read it, and it outlives the screen. UI thread only.

#include <cstdint>
#include <vector>

// One day's statistics (or, in the summary, those of all kept days). Units: EMG values in 0.1 µV,
// times in s, currents in mA, onsets and releases in 0.1 s, the score in %.
struct daily_entry {
    uint8_t year;  // years after 2000
    uint8_t day;   // 1..31
    uint8_t month; // 1..12
    uint16_t emgWorkAvg[2];
    uint16_t emgRestAvg[2];
    uint16_t emgWorkDev[2];
    uint16_t emgRestDev[2];
    uint16_t emgPeak[2];
    uint16_t emgMin[2];  // kept, shown nowhere
    uint16_t etsThreshold[2];
    uint8_t stimCurrent[4];
    uint16_t stimTime;
    uint8_t etsCurrent[4];
    uint16_t etsStimTime;
    uint16_t etsTime;
    uint16_t emgTime;
    uint8_t onsetAvg[2];
    uint8_t releaseAvg[2];
    uint8_t validOnsets[2];
    uint8_t validReleases[2];
    uint8_t etsScore;
};

constexpr int HISTORY_MAX_DAYS = 600;

// Whether a day's date exists: month 1..12, day 1..length of that month (29 February only in a
// leap year), year 2013 or later.
bool history_dateValid(const daily_entry& day);

// The four time totals of the summary, unclipped: 600 days of up to 65535 s each do not fit
// the 16-bit fields of `daily_entry`.
struct HistoryTotals {
    uint32_t stimTime;
    uint32_t etsStimTime;
    uint32_t etsTime;
    uint32_t emgTime;
};

// The running sums of the averaged fields, wide enough for 600 days of the largest values.
struct HistorySums {
    uint32_t emgWorkAvg[2], emgRestAvg[2], emgWorkDev[2], emgRestDev[2], etsThreshold[2];
    uint32_t stimCurrent[4], etsCurrent[4];
    uint32_t onsetAvg[2], releaseAvg[2], validOnsets[2], validReleases[2];
    uint32_t etsScore;
};

class HistoryStore {
public:
    // Empty: no kept day, no summary, the download not finished; `dayToShow` and `dayChanged`
    // are left as they are.
    void reset();

    // Keeps a closed day `s` whose date is valid. When it repeats the date of the first kept day
    // (the device has begun its history again) or 600 days are kept, the history is complete
    // instead: `finishedReceiving` is set, the summary computed and `s` not kept.
    void storeDay(const daily_entry& s);

    // The summary from the running sums: the means of the averaged fields, the totals, the
    // peaks; the date and the minima stay 0. Needs at least one kept day.
    void computeSummary();

    int dailyEntriesCount() const { return int(dailyEntries.size()); }

    // The kept day shown as day `k` (0 the most recent, 1 the day before it in storage order,
    // ...); null when there is no such day.
    const daily_entry* shownDay(int k) const;

    std::vector<daily_entry> dailyEntries;  // in the order the device sent them
    int mostRecentDay = 0;                   // index in dailyEntries
    bool mostRecentDayFound = false;         // the break in the date order was seen
    daily_entry summaryEntry{};
    HistoryTotals summaryTotals{};
    HistorySums sums{};
    bool finishedReceiving = false;

    // The day the widgets show: -1 the summary, k >= 0 the kept day shown as day k.
    int dayToShow = -1;
    bool dayChanged = false;

private:
    void findMostRecentDay(const daily_entry& s);
    void addToSums(const daily_entry& s);
};

extern HistoryStore historyStore;
