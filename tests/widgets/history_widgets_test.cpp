/*
 * Checks the two history widgets as drawn into the fixture's frame. HistoryInfoList lists the
 * statistics of a day or of the summary, four rows to a page with a scroll bar, and DayIndicator
 * shows the chosen day and its counter. Both share one HistoryStore. DayIndicator's draw reads the
 * device's day from screenParams[1] and sets dayToShow and dayChanged. The list's next draw takes
 * its record from that choice and its page from screenParams[0], so tests draw the indicator
 * first. Touches go through each widget's parser(x, y).
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ecpp/object.h"
#include "frame_fixture.h"
#include "history_days.h"
#include "i18n/i18n.h"
#include "widgets/day_indicator.h"
#include "widgets/history_info_list.h"
#include "widgets/history_store.h"

namespace {

// Group and scroll-bar colours as the 16-bit pixel values read back from the frame.
constexpr uint16_t kStim = 0x82CB;
constexpr uint16_t kEmg = 0x5C0B;
constexpr uint16_t kEts = 0x5AD0;
constexpr uint16_t kScrollLight = 0xC618;
constexpr uint16_t kScrollDark = 0x0861;

// The English texts the two widgets show.
constexpr const char* kEnglish =
    "Summary Summary\ndate Date\nEmpty Empty\nminuteShort min\nsecondShort sec\n"
    "HistSTIMTotalTime STIM Total Time\nHistSTIMmAavg STIM mA intensity avg.\nHistEMGTotalTime EMG Total Time\n"
    "HistEMGWorkAvg EMG Work avg.\nHistEMGOnsetAvg EMG Onset avg.\nHistEMGPeak EMG Peak\n"
    "HistETSScoreAvg ETS Score avg.\nHistETSStimTime ETS overall stim. Time\n";

class HistoryWidgets : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        i18n_loadTranslationData(kEnglish);
        store.reset();
        // -1 is the summary's place in the day steps, and no change is pending when a test starts.
        store.dayToShow = -1;
        store.dayChanged = false;
        list = ecpp::makeShared<HistoryInfoList>(model, rect{20, 240, 1240, 720}, store);
        days = ecpp::makeShared<DayIndicator>(model, rect{0, 0, 1280, 160}, store);
    }

    // A record shown as the summary, with the total times that choose its groups.
    void showRecord(uint16_t stimTime, uint16_t emgTime, uint16_t etsTime) {
        store.summaryEntry.stimTime = stimTime;
        store.summaryEntry.emgTime = emgTime;
        store.summaryEntry.etsTime = etsTime;
        // The list reads its values through record and draws nothing until ready is set.
        list->record = &store.summaryEntry;
        list->ready = true;
    }

    // The group colour of row r's box, read beside its texts; the background when no row is drawn.
    uint16_t rowColour(int r) const { return pixel(500, list->rowRects[r].y + 100); }

    DornaManager model;
    HistoryStore store;
    std::shared_ptr<HistoryInfoList> list;
    std::shared_ptr<DayIndicator> days;
};

TEST_F(HistoryWidgets, OnlyGroupsWithTimeAreListed) {
    struct Case {
        uint16_t stim, emg, ets;
        int shownCount, pages, thumbLength;
    };
    // STIM shows 5 kinds, EMG 15 and ETS 9, so all three give 29. Pages are the count over four
    // rounded up, at least one, and the thumb is 70 units over the pages rounded down: 70 / 4 =
    // 17, 70 / 8 = 8, 70 / 1 = 70.
    const Case cases[] = {
        {0, 60, 0, 15, 4, 17}, {60, 60, 60, 29, 8, 8}, {60, 0, 60, 14, 4, 17}, {0, 0, 0, 0, 1, 70}, {60, 0, 0, 5, 2, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownCount);
        list = ecpp::makeShared<HistoryInfoList>(model, rect{20, 240, 1240, 720}, store);
        showRecord(c.stim, c.emg, c.ets);
        list->draw();
        EXPECT_EQ(list->shownCount, c.shownCount);
        EXPECT_EQ(list->pages, c.pages);
        EXPECT_EQ(list->thumbLength, c.thumbLength);
    }
}

TEST_F(HistoryWidgets, APageShowsFourRowsOfTheShownGroups) {
    struct Case {
        uint16_t stim, emg, ets;
        uint8_t page;
        std::vector<uint16_t> rows;
    };
    // Rows follow the shown kinds in order. With STIM and ETS, page 1 holds row 4, the last STIM
    // row, and then three ETS rows. With every group, page 7 holds row 28, the last, and three
    // empty places. Page 200 of an EMG-only record becomes page 3, rows 12..15, and row 15 does
    // not exist.
    const Case cases[] = {
        {0, 60, 0, 0, {kEmg, kEmg, kEmg, kEmg}},
        {60, 0, 60, 1, {kStim, kEts, kEts, kEts}},
        {60, 60, 60, 7, {kEts, kBg, kBg, kBg}},
        {60, 60, 60, 1, {kStim, kEmg, kEmg, kEmg}},
        {0, 60, 0, 200, {kEmg, kEmg, kEmg, kBg}},  // a page past the last shows the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.page));
        // Clearing first lets rows that are not drawn read as the background.
        clear();
        list = ecpp::makeShared<HistoryInfoList>(model, rect{20, 240, 1240, 720}, store);
        model.screenParams[0] = c.page;
        showRecord(c.stim, c.emg, c.ets);
        list->draw();
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(rowColour(r), c.rows[size_t(r)]) << "row " << r;
        }
    }
}

TEST_F(HistoryWidgets, EmgOnlyPageZeroLabels) {
    showRecord(0, 60, 0);
    list->draw();
    // Rows 0..3 of an EMG-only record are the kinds 5..8.
    EXPECT_EQ(list->labelText(5), "EMG Total Time");
    EXPECT_EQ(list->labelText(6), "CH. 1 EMG Work avg.");
    // labelText takes a kind, not a row, so kind 1 keeps its STIM label while that group is
    // hidden; 29 lies past the last kind, 28, and gives "Empty", as -1 gives the value 0.
    EXPECT_EQ(list->labelText(1), "CH. 1 STIM mA intensity avg.");
    EXPECT_EQ(list->getEntryText(29), std::string("Empty"));
    EXPECT_EQ(list->getEntryUnit(29), "Empty");
    EXPECT_EQ(list->getEntryValue(-1), 0u);
}

TEST_F(HistoryWidgets, ScrollBarAndThumbFollowThePage) {
    model.screenParams[0] = 1;
    showRecord(0, 60, 0);  // 4 pages: the thumb is 17 units long, 9 of them drawn
    list->draw();
    // All 16 pixels of the 4 × 4 sample are lit.
    EXPECT_EQ(count(1110, 364, 4, 4, kScrollLight), 16);  // the page-up box above its caret
    EXPECT_EQ(count(1110, 872, 4, 4, kScrollLight), 16);  // the page-down box below its caret
    EXPECT_EQ(pixel(1160, 580), kScrollLight);            // the thumb of page 1: 564..599
    EXPECT_EQ(pixel(1160, 560), kScrollDark);             // the track above it
    EXPECT_EQ(pixel(1160, 604), kScrollDark);
    EXPECT_EQ(pixel(1101, 600), kScrollLight);            // the track's outline

    clear();
    model.screenParams[0] = 7;
    showRecord(60, 60, 60);  // 8 pages: no thumb at all
    list->draw();
    // With eight pages the sampled bar area has no lit pixel.
    EXPECT_EQ(count(1120, 500, 80, 240, kScrollLight), 0);
}

TEST_F(HistoryWidgets, ValuesInTheirFormats) {
    // The fields are set directly on a kept day, so valueText can be checked one field at a time.
    daily_entry& d = store.dailyEntries.emplace_back(dayOf(2024, 3, 5));
    d.onsetAvg[0] = 20;
    d.onsetAvg[1] = 15;
    d.emgWorkAvg[0] = 123;
    d.stimTime = 1200;
    d.stimCurrent[0] = 100;
    d.etsScore = 87;
    d.etsStimTime = 59;
    list->record = &d;
    struct Case {
        int kind;
        const char* text;
    };
    // Onset 20, in tenths of a second, shows with a leading '>' and 15 shows as 1.5. Work 123 in
    // tenths shows 12.3. 1200 seconds is 20 min, and an ETS time of 59 seconds drops to 0 whole
    // minutes. Kind 9 reads a zero field as 0.0.
    const Case cases[] = {
        {16, ">2.0sec"}, {17, "1.5 sec"}, {6, "12.3 \xC2\xB5V"}, {0, "20 min"},
        {1, "100 mA"},   {23, "87 %"},    {28, "0 min"},          {9, "0.0 \xC2\xB5V"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list->valueText(c.kind), c.text) << c.kind;
    }
    // shownYear adds 2000 to the year byte of the record.
    EXPECT_EQ(list->shownYear, 2024);
    list->record = nullptr;
    EXPECT_EQ(list->getEntryValue(6), 0u);
}

TEST_F(HistoryWidgets, TheSummaryShowsItsTotalsUnclipped) {
    for (int i = 0; i < 2; ++i) {
        daily_entry d = dayOf(2024, 3, 5 + i);
        d.stimTime = 1800;
        d.emgTime = 40000;
        store.storeDay(d);
    }
    store.storeDay(dayOf(2024, 3, 5));
    ASSERT_TRUE(store.finishedReceiving);
    list->record = &store.summaryEntry;
    // Two days of 1800 seconds give 60 min. The EMG times add to 80000 seconds, more than a 16-bit
    // field holds, so 1333 min, 80000 / 60 rounded down, shows that the list reads summaryTotals.
    EXPECT_EQ(list->valueText(0), "60 min");
    EXPECT_EQ(list->valueText(5), "1333 min");  // 80000 s
}

TEST_F(HistoryWidgets, LabelsAreCutWholeCharactersAtTheLabelSize) {
    keyMap->store("HistEMGPeak", std::string(20, 'x') + "\xC3\x84\xC3\x84\xC3\x84");
    // "CH. 1 " is 6 bytes and the twenty x make 26; one two-byte character brings the label to 28
    // and a second would pass the label size, so the cut falls after the first whole one.
    const std::string label = list->labelText(14);
    EXPECT_EQ(label, "CH. 1 " + std::string(20, 'x') + "\xC3\x84");  // 28 bytes: the next one would split
    keyMap->store("HistEMGPeak", "EMG Peak");
}

TEST_F(HistoryWidgets, TitleNamesTheSummaryOrTheDate) {
    store.storeDay(dayOf(2024, 3, 5));
    store.storeDay(dayOf(2024, 3, 6));
    // Set by hand because neither date repeats.
    store.finishedReceiving = true;
    showRecord(0, 0, 0);
    EXPECT_EQ(list->titleText(), "Summary");
    // With 5 and 6 March kept, index 1 is the most recent, so day byte 1 walks back to index 0, 5
    // March.
    model.screenParams[1] = 1;
    days->draw();
    list->draw();
    EXPECT_EQ(list->record, &store.dailyEntries[0]);
    EXPECT_EQ(list->titleText(), "Date: 05.03.2024");  // a day without any time still has its date
}

// Days sent as 30 January, then 2 February: the device keeps 30 January as its day 0.
TEST_F(HistoryWidgets, TheDayTheDeviceNamesAcrossAMonthTurn) {
    store.storeDay(dayOf(2021, 1, 30));
    store.storeDay(dayOf(2021, 2, 2));
    store.finishedReceiving = true;
    showRecord(0, 0, 0);
    // mostRecentDay stays 0 here, so byte 0 names 30 January and byte 1 wraps to index 1, 2
    // February.
    const std::pair<uint8_t, const char*> cases[] = {{0, "Date: 30.01.2021"}, {1, "Date: 02.02.2021"}};
    for (auto [dayByte, title] : cases) {
        model.screenParams[1] = dayByte;
        days->draw();
        list->draw();
        EXPECT_EQ(list->titleText(), title);
    }
}

TEST_F(HistoryWidgets, ADayTheDeviceNamesThatIsNotKeptShowsNoRecord) {
    store.storeDay(dayOf(2024, 3, 5));
    showRecord(60, 60, 60);
    // Day byte 7 lies beyond the one kept day, so the list gets no record.
    model.screenParams[1] = 7;
    days->draw();
    // Clearing after the indicator's draw leaves only the list's own drawing to check.
    clear();
    list->draw();
    EXPECT_EQ(list->record, nullptr);
    EXPECT_EQ(list->titleText(), "");
    EXPECT_EQ(countNot(0, 180, 1090, 780, kBg), 0);  // no title, no rows; the scroll bar stays
}

TEST_F(HistoryWidgets, NothingAtAllUntilReady) {
    showRecord(60, 60, 60);
    list->ready = false;
    list->draw();
    EXPECT_EQ(countNot(0, 0, 1280, 960, kBg), 0);
}

TEST_F(HistoryWidgets, TheRecordFollowsTheDayTheDeviceReports) {
    // Twelve days whose order breaks after the fifth: the most recent is index 4.
    for (int i = 0; i < 12; ++i) {
        store.storeDay(dayOf(2024, 1 + (i + 7) % 12, 1));
    }
    ASSERT_EQ(store.mostRecentDay, 4);
    list->ready = true;
    struct Case {
        uint8_t dayByte;
        std::string counter;
        const daily_entry* record;
    };
    // Byte 255 picks the summary and the counter shows 0. Byte k shows k + 1 and the day at (4 −
    // k) mod 12; for example, 5 gives index 11 and 11 gives index 5.
    const Case cases[] = {
        {255, "0/12", &store.summaryEntry},
        {0, "1/12", &store.dailyEntries[4]},
        {4, "5/12", &store.dailyEntries[0]},
        {5, "6/12", &store.dailyEntries[11]},
        {11, "12/12", &store.dailyEntries[5]},
    };
    for (const Case& c : cases) {
        model.screenParams[1] = c.dayByte;
        days->draw();
        list->draw();
        EXPECT_EQ(days->counterText(), c.counter);
        EXPECT_EQ(list->record, c.record) << c.counter;
    }
}

TEST_F(HistoryWidgets, TheListPageStepsWithoutWrapping) {
    showRecord(0, 60, 0);
    list->draw();
    ASSERT_EQ(list->pages, 4);
    // (1150, 400) lies on the page-up box, which stops at page 0. Five page-downs stop at page 3,
    // the last of four. (1000, 400) changes no page.
    list->parser(1150, 400);
    EXPECT_EQ(list->page, 0);
    for (int i = 0; i < 5; ++i) {
        list->parser(1100, 880);  // the page-down box's corner counts
    }
    EXPECT_EQ(list->page, 3);
    list->parser(1220, 360);
    EXPECT_EQ(list->page, 2);
    list->parser(1000, 400);
    EXPECT_EQ(list->page, 2);
}

TEST_F(HistoryWidgets, RowColoursByGroup) {
    // The colour is chosen by the key's group, and a key in no group gets a colour of its own.
    EXPECT_EQ(HistoryInfoList::getStatColor("HistSTIMmAavg"), kStim);
    EXPECT_EQ(HistoryInfoList::getStatColor("HistEMGPeak"), kEmg);
    EXPECT_EQ(HistoryInfoList::getStatColor("HistETSStimTime"), kEts);
    EXPECT_EQ(HistoryInfoList::getStatColor("Other"), 0xF8B2);
}

TEST_F(HistoryWidgets, DayIndicatorWithoutDaysSaysEmptyLowerDown) {
    days->draw();
    EXPECT_EQ(countNot(0, 0, 1280, 400, kBg), 0);  // no boxes, no counter
    // With no days, nothing appears above y 400, and the "Empty" text is centred on x 640 near the
    // top of the area below.
    const rect ink = inkBox(0, 400, 1280, 560, kBg);
    ASSERT_GT(ink.w, 0);
    EXPECT_NEAR(ink.x + ink.w / 2.0, 640, 4);
    EXPECT_LT(ink.y, 440);
}

TEST_F(HistoryWidgets, DayIndicatorBoxesAndCounter) {
    store.storeDay(dayOf(2024, 3, 5));
    model.screenParams[1] = 0;
    days->draw();
    for (int x : {760, 1100}) {
        EXPECT_EQ(pixel(x + 1, 80), 0xEB76);    // the outline
        EXPECT_EQ(pixel(x + 115, 80), 0xCA72);  // the inside, right of the chevron
    }
    const rect counter = inkBox(884, 20, 216, 120, kBg);
    ASSERT_GT(counter.w, 0);
    EXPECT_NEAR(counter.x + counter.w / 2.0, 994, 8);  // centred by advances, not by ink
    EXPECT_EQ(countNot(0, 160, 1280, 800, kBg), 0);
    // Drawing with day byte 0 selects index 0 and flags the change for the list's next draw.
    EXPECT_EQ(store.dayToShow, 0);
    EXPECT_TRUE(store.dayChanged);
}

TEST_F(HistoryWidgets, DayStepsRunThroughTheSummaryAndEveryDay) {
    for (int i = 0; i < 3; ++i) {
        store.storeDay(dayOf(2024, 3, 5 + i));
    }
    std::vector<int> forward, back;
    store.dayToShow = -1;
    for (int i = 0; i < 5; ++i) {
        // (1150, 80) steps forward and (760, 20) steps back; each direction wraps through -1, the
        // summary, between index 2 and index 0.
        days->parser(1150, 80);
        forward.push_back(store.dayToShow);
    }
    for (int i = 0; i < 5; ++i) {
        days->parser(760, 20);
        back.push_back(store.dayToShow);
    }
    EXPECT_EQ(forward, (std::vector<int>{0, 1, 2, -1, 0}));
    EXPECT_EQ(back, (std::vector<int>{-1, 2, 1, 0, -1}));
    EXPECT_TRUE(store.dayChanged);
}

}  // namespace
