/*
 * Compile-time entry tables, built from one maker per entry kind. history_entryTable picks a table
 * by mirror_channels. history_fieldValue reads an entry's field from a daily_entry and clamps its
 * channel to the field's length. The per-channel makers put the same channel into the label and
 * into the field index.
 */
#include "widgets/history_entries.h"

#include <iterator>

#include "model/channels.h"

namespace {

using F = HistoryField;
using S = HistoryShow;

// Raw text, not a translation key, so entries with this unit leave unitKey false.
constexpr const char* MICROVOLT = "\xC2\xB5V";

// Totals carry channel 0, so their labels have no channel prefix; times show as minutes with the
// translated short unit.
constexpr HistoryEntry stimTime{"HistSTIMTotalTime", 0, F::stimTime, S::minutes, "minuteShort", true};
constexpr HistoryEntry emgTime{"HistEMGTotalTime", 0, F::emgTime, S::minutes, "minuteShort", true};
constexpr HistoryEntry etsTime{"HistETSTotalTime", 0, F::etsTime, S::minutes, "minuteShort", true};
constexpr HistoryEntry etsScore{"HistETSScoreAvg", 0, F::etsScore, S::asStored, "%", false};
constexpr HistoryEntry etsStimTime{"HistETSStimTime", 0, F::etsStimTime, S::minutes, "minuteShort", true};

constexpr HistoryEntry stimCurrent(int ch) { return {"HistSTIMmAavg", ch, F::stimCurrent, S::asStored, "mA", false}; }
constexpr HistoryEntry emgWorkAvg(int ch) { return {"HistEMGWorkAvg", ch, F::emgWorkAvg, S::tenths, MICROVOLT, false}; }
constexpr HistoryEntry emgRestAvg(int ch) {
    return {"HistEMGRestAverage", ch, F::emgRestAvg, S::tenths, MICROVOLT, false};
}
constexpr HistoryEntry emgWorkDev(int ch) {
    return {"HistEMGWorkAvgDev", ch, F::emgWorkDev, S::tenths, MICROVOLT, false};
}
constexpr HistoryEntry emgRestDev(int ch) {
    return {"HistEMGRestAvgDev", ch, F::emgRestDev, S::tenths, MICROVOLT, false};
}
constexpr HistoryEntry emgPeak(int ch) { return {"HistEMGPeak", ch, F::emgPeak, S::tenths, MICROVOLT, false}; }
constexpr HistoryEntry onsetAvg(int ch) {
    return {"HistEMGOnsetAvg", ch, F::onsetAvg, S::tenthsSeconds, "secondShort", true};
}
constexpr HistoryEntry releaseAvg(int ch) {
    return {"HistEMGReleaseAvg", ch, F::releaseAvg, S::tenthsSeconds, "secondShort", true};
}
constexpr HistoryEntry etsThreshold(int ch) {
    return {"HistETSThreshold", ch, F::etsThreshold, S::tenths, MICROVOLT, false};
}
constexpr HistoryEntry etsCurrent(int ch) { return {"HistETSmAavg", ch, F::etsCurrent, S::asStored, "mA", false}; }

// Each group sits in one run, in the order STIM, EMG, ETS, because the list skips a hidden group
// by adding its count to the row index. Every key names its group in capitals, and the list
// matches case-sensitively, so HistETSStimTime stays in ETS.
constexpr HistoryEntry fourChannelEntries[] = {
    stimTime,      stimCurrent(1), stimCurrent(2), stimCurrent(3), stimCurrent(4),
    emgTime,       emgWorkAvg(1),  emgWorkAvg(2),  emgRestAvg(1),  emgRestAvg(2),
    emgWorkDev(1), emgWorkDev(2),  emgRestDev(1),  emgRestDev(2),  emgPeak(1),
    emgPeak(2),    onsetAvg(1),    onsetAvg(2),    releaseAvg(1),  releaseAvg(2),
    etsTime,       etsThreshold(1), etsThreshold(2), etsScore,     etsCurrent(1),
    etsCurrent(2), etsCurrent(3),  etsCurrent(4),  etsStimTime,
};

// STIM 2, EMG 8 (the time and seven channel-1 rows), ETS 5.
constexpr HistoryEntry oneChannelEntries[] = {
    stimTime,      stimCurrent(1), emgTime,       emgWorkAvg(1),   emgRestAvg(1),
    emgWorkDev(1), emgRestDev(1),  emgPeak(1),    onsetAvg(1),     releaseAvg(1),
    etsTime,       etsThreshold(1), etsScore,     etsCurrent(1),   etsStimTime,
};

constexpr HistoryEntryTable fourChannelTable{fourChannelEntries, int(std::size(fourChannelEntries)), 5, 15, 9};
constexpr HistoryEntryTable oneChannelTable{oneChannelEntries, int(std::size(oneChannelEntries)), 2, 8, 5};

// Fails the build when an entry is added to a table without updating its group counts.
static_assert(fourChannelTable.count == fourChannelTable.stimCount + fourChannelTable.emgCount +
                                            fourChannelTable.etsCount);
static_assert(oneChannelTable.count == oneChannelTable.stimCount + oneChannelTable.emgCount +
                                           oneChannelTable.etsCount);

// Index of a channel into a two- or four-channel field: channel 1 is index 0.
size_t at(int channel, size_t size) {
    const size_t i = channel > 0 ? size_t(channel - 1) : 0;
    return i < size ? i : size - 1;
}

// N comes from the array type, so each field clamps to its own length.
template <class T, size_t N>
uint32_t item(const T (&values)[N], int channel) {
    return values[at(channel, N)];
}

}  // namespace

// Only a value of 1 selects the one-channel table; every other value gets the shared four-channel
// one.
const HistoryEntryTable& history_entryTable() { return mirror_channels == 1 ? oneChannelTable : fourChannelTable; }

// Totals ignore the channel; a value outside the enumerators falls through to 0.
uint32_t history_fieldValue(const daily_entry& day, HistoryField field, int channel) {
    switch (field) {
    case F::stimTime: return day.stimTime;
    case F::stimCurrent: return item(day.stimCurrent, channel);
    case F::emgTime: return day.emgTime;
    case F::emgWorkAvg: return item(day.emgWorkAvg, channel);
    case F::emgRestAvg: return item(day.emgRestAvg, channel);
    case F::emgWorkDev: return item(day.emgWorkDev, channel);
    case F::emgRestDev: return item(day.emgRestDev, channel);
    case F::emgPeak: return item(day.emgPeak, channel);
    case F::onsetAvg: return item(day.onsetAvg, channel);
    case F::releaseAvg: return item(day.releaseAvg, channel);
    case F::etsTime: return day.etsTime;
    case F::etsThreshold: return item(day.etsThreshold, channel);
    case F::etsScore: return day.etsScore;
    case F::etsCurrent: return item(day.etsCurrent, channel);
    case F::etsStimTime: return day.etsStimTime;
    }
    return 0;
}
