#pragma once
// The statistics of one kept day, or of the summary of all kept days, as coloured rows of label
// and value, four rows a page, with a page-up and a page-down box and a scroll bar at the right.
// Only the groups (STIM, EMG, ETS) whose total time is not 0 are listed. The page and the day
// follow the device: the page is byte 0 of the model's screen parameters, the day the history
// store's `dayToShow`, which the day indicator sets. Draws nothing until the history screen marks
// it ready. UI thread only.

#include <cstdint>
#include <string>

#include "ecpp/ui_element.h"
#include "model/dorna_manager.h"
#include "widgets/history_entries.h"
#include "widgets/history_store.h"

class HistoryInfoList : public ecpp::UIElement {
public:
    // The history screen places it at (20, 240, 1240, 720).
    HistoryInfoList(DornaManager& manager, rect r, HistoryStore& store = historyStore);

    // The shown value of entry `kind` of the record: times in whole minutes, the summary's times
    // unclipped; 0 without a record or for a kind outside the table. Takes the record's date.
    uint32_t getEntryValue(int kind);
    // The unit of entry `kind`, translated where it is a word; "Empty" outside the table.
    std::string getEntryUnit(int kind) const;
    // The label key of entry `kind`; "Empty" outside the table.
    const char* getEntryText(int kind) const;
    // The row colour of a label key by its group.
    static uint16_t getStatColor(const char* key);

    // The texts as drawn: the label and the value of a row, and the title above the rows.
    std::string labelText(int kind) const;
    std::string valueText(int kind);
    std::string titleText() const;

    void draw() override;
    // Row `row` of the page for the group's entry `index` of the shown groups, when that entry
    // belongs to `group` ("STIM", "EMG", "ETS").
    void drawHist(image* target, const char* group, int row, int index);
    // A press at (x, y) (frame pixels) on the page-up or page-down box.
    void parser(int x, int y);

    DornaManager& manager;
    HistoryStore& store;
    rect rowRects[4] = {{60, 360, 1000, 120}, {60, 500, 1000, 120}, {60, 640, 1000, 120}, {60, 780, 1000, 120}};
    int rowsPerPage = 4;
    rect upRect{1100, 360, 120, 240};
    rect downRect{1100, 640, 120, 240};
    int shownDay = 0, shownMonth = 0, shownYear = 0;
    // The scroll bar, in 4-pixel units from the list's origin.
    int scrollTop = 30;
    int trackLength = 70;
    int trackWidth = 30;
    int trackX = 270, trackY = 60;
    int thumbLength = 0;
    int page = 0;
    int outlineWidth = 2;
    int thumbInset = 4;
    int cornerRadius = 2;
    uint8_t alpha = 255;
    const daily_entry* record;
    bool ready = false;
    bool stimShown = false, emgShown = false, etsShown = false;
    int pages;
    int shownCount;
    int entryCount;
    int emgCount, etsCount, stimCount;

private:
    // The record of the day to show; the group flags start again for it.
    void selectRecord();
    void countPages();
    void drawScrollBar(image* target, int x0, int y0);
    const HistoryEntryTable& table;
};
