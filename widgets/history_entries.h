#pragma once
// The rows the history info list can show for a day: for each entry kind its label key, the
// channel its label names, the field of `daily_entry` it shows, how the stored value is shown and
// its unit. The four- and two-channel devices share one table of 29 entries (STIM 5, EMG 15,
// ETS 9); the one-channel device has its own of 15 (STIM 2, EMG 8, ETS 5). Constant; any thread.

#include <cstdint>

#include "widgets/history_store.h"

enum class HistoryField : uint8_t {
    stimTime, stimCurrent,
    emgTime, emgWorkAvg, emgRestAvg, emgWorkDev, emgRestDev, emgPeak, onsetAvg, releaseAvg,
    etsTime, etsThreshold, etsScore, etsCurrent, etsStimTime,
};

enum class HistoryShow : uint8_t {
    asStored,
    minutes,  // seconds / 60, the remainder dropped
    tenths,   // one decimal
    tenthsSeconds,  // one decimal; 20 (2.0 s, the longest the device measures) shows as ">2.0"
};

struct HistoryEntry {
    const char* key;  // translation key of the label
    int channel;      // 0: the label is the key's text alone; 1..4: "CH. n " before it
    HistoryField field;
    HistoryShow show;
    const char* unit;      // the unit's text, or its translation key when `unitKey` is set
    bool unitKey;
};

struct HistoryEntryTable {
    const HistoryEntry* entries;
    int count;
    int stimCount, emgCount, etsCount;
};

// The table of this build's channel count.
const HistoryEntryTable& history_entryTable();

// The stored value of an entry's field and channel in a day.
uint32_t history_fieldValue(const daily_entry& day, HistoryField field, int channel);
