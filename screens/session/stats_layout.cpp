/*
 * Pure helpers behind the statistics screen: which pages a session's times give, the channel
 * layout, and how values, durations, bars and deviations are written. They read nothing but their
 * arguments.
 */
#include "screens/session/stats_layout.h"

#include <cstdio>

StatsPagePlan stats_pagePlan(uint32_t emgTime, uint32_t etsTime, uint32_t stimTime, int channels) {
    StatsPagePlan plan;
    plan.showEmg = emgTime != 0;
    plan.showEts = etsTime != 0;
    plan.showStim = stimTime != 0;
    // At most five pages are added (EMG two, ETS two, stimulation one), which is exactly
    // STATS_MAX_PAGES.
    auto add = [&plan](StatsPage page) { plan.pages[plan.count++] = page; };
    if (plan.showEmg) {
        add(StatsPage::emg1);
        add(StatsPage::emg2);
    }
    if (plan.showEts) {
        add(StatsPage::ets1);
        // For example 3 channels give layout 2, so the second ETS page is added; 0 or 1 channel
        // gives layout 1 and one ETS page.
        if (stats_layoutChannels(channels) > 1) {
            add(StatsPage::ets2);
        }
    }
    if (plan.showStim) {
        add(StatsPage::stim);
    }
    return plan;
}

int stats_layoutChannels(int channels) {
    if (channels < 2) {
        return 1;
    }
    return channels < 4 ? 2 : 4;
}

std::string stats_valueText(int value, bool decimal) {
    char text[16];
    if (!decimal) {
        std::snprintf(text, sizeof text, "%i", value);
    } else if (value >= 100) {
        // Whole units truncate: 129 tenths is written "12", not "13".
        std::snprintf(text, sizeof text, "%i", value / 10);
    } else {
        std::snprintf(text, sizeof text, "%i.%i", value / 10, value % 10);
    }
    return text;
}

int stats_barHeight(int value, int scale, int full) {
    if (scale <= 0 || value <= 0) {
        return 0;
    }
    // The product goes through 64 bits so that a large `full` times `value` cannot overflow; a
    // value above the scale gives a bar taller than `full`.
    return int(int64_t(full) * value / scale);
}

std::string stats_durationText(uint32_t seconds, const char* minutes, const char* secs) {
    char text[128];
    std::snprintf(text, sizeof text, "%u %s : %u %s", unsigned(seconds / 60), minutes, unsigned(seconds % 60), secs);
    return text;
}

unsigned stats_relativeDeviation(int deviation, int average) {
    if (average == 0) {
        return 0;
    }
    // For example a deviation of 15 on an average of 60 gives 25.
    return unsigned(deviation) * 100u / unsigned(average);
}

bool stats_openEnded(int average, int valid) {
    return average == 20 && valid == 0;
}
