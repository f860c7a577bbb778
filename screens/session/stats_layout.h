#pragma once
// What the session statistics show, apart from how they are drawn: which pages there are, how a
// number is written, how high a bar stands and how a duration reads. The statistics screen draws
// with these; they depend on nothing but their arguments. Any thread.

#include <cstdint>
#include <string>

// The pages, in the order they follow each other.
enum class StatsPage : uint8_t { emg1, emg2, ets1, ets2, stim };

constexpr int STATS_MAX_PAGES = 5;

struct StatsPagePlan {
    bool showEmg = false;
    bool showEts = false;
    bool showStim = false;
    int count = 0;
    StatsPage pages[STATS_MAX_PAGES] = {};
};

// A section has pages when its time is not 0: EMG two, ETS one (two with more than one
// channel), stimulation one.
StatsPagePlan stats_pagePlan(uint32_t emgTime, uint32_t etsTime, uint32_t stimTime, int channels);

// The channel layout of a channel count: 1, 2 or 4. The count comes from the device record, so
// anything else falls to the nearest layout below it (0 counts as one channel).
int stats_layoutChannels(int channels);

// A value as the statistics write it. In tenths (`decimal`): one decimal below 10.0, whole units
// from 10.0 on (95 is "9.5", 123 is "12"). A whole number (counts, mA, percent) as it is.
std::string stats_valueText(int value, bool decimal);

// The height of a bar of `value` on a scale whose largest value is `scale` and stands `full`
// pixels high; 0 for a scale of 0 or less and for a value below 0.
int stats_barHeight(int value, int scale, int full);

// "2 min : 5 sec" for 125 s, with the given short unit names.
std::string stats_durationText(uint32_t seconds, const char* minutes, const char* secs);

// Average deviation in percent of its average: 0 when the average is 0.
unsigned stats_relativeDeviation(int deviation, int average);

// An onset or release that never came within its window: an average of exactly 2.0 s with no
// valid event.
bool stats_openEnded(int average, int valid);
