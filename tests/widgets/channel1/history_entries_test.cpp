// The one-channel device's history list: fifteen entries, one channel each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecpp/object.h"
#include "i18n/i18n.h"
#include "model/dorna_manager.h"
#include "widgets/history_info_list.h"

namespace {

TEST(OneChannelHistoryList, FifteenEntriesOfOneChannel) {
    i18n_loadTranslationData("secondShort sec\nminuteShort min\nHistEMGOnsetAvg EMG Onset avg.\n");
    DornaManager model;
    HistoryStore store;
    // The store starts out empty.
    store.reset();
    auto list = ecpp::makeShared<HistoryInfoList>(model, rect{20, 240, 1240, 720}, store);
    // The 15 entries are 2 stimulation, 8 EMG and 5 ETS, spread over 4 pages before anything is
    // filtered.
    EXPECT_EQ(list->entryCount, 15);
    EXPECT_EQ(list->stimCount, 2);
    EXPECT_EQ(list->emgCount, 8);
    EXPECT_EQ(list->etsCount, 5);
    EXPECT_EQ(list->pages, 4);

    const std::vector<std::string> keys = {
        "HistSTIMTotalTime", "HistSTIMmAavg",     "HistEMGTotalTime", "HistEMGWorkAvg",  "HistEMGRestAverage",
        "HistEMGWorkAvgDev", "HistEMGRestAvgDev", "HistEMGPeak",      "HistEMGOnsetAvg", "HistEMGReleaseAvg",
        "HistETSTotalTime",  "HistETSThreshold",  "HistETSScoreAvg",  "HistETSmAavg",    "HistETSStimTime",
    };
    for (int kind = 0; kind < 15; ++kind) {
        EXPECT_EQ(list->getEntryText(kind), keys[size_t(kind)]) << kind;
    }
    // A kind past the last entry reads "Empty".
    EXPECT_EQ(list->getEntryText(15), std::string("Empty"));

    // Only EMG data is set, so drawing leaves the 8 EMG entries on 2 pages.
    store.summaryEntry.emgTime = 600;
    store.summaryEntry.onsetAvg[0] = 20;
    store.summaryEntry.onsetAvg[1] = 7;  // channel 2 is never shown
    store.summaryTotals.emgTime = 600;
    list->ready = true;
    list->draw();  // no frame: only the pages are counted
    EXPECT_EQ(list->shownCount, 8);
    EXPECT_EQ(list->pages, 2);
    EXPECT_EQ(list->labelText(8), "CH. 1 EMG Onset avg.");
    // An onset average of 20 shows as 2.0 seconds, so the value is stored in tenths of a second.
    EXPECT_EQ(list->valueText(8), ">2.0sec");
    // An EMG time of 600 is 600 seconds, which shows as 10 min.
    EXPECT_EQ(list->valueText(2), "10 min");
    EXPECT_EQ(list->getEntryValue(16), 0u);
}

}  // namespace
