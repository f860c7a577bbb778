#pragma once
// The paged check-box list of the clinician lock: for one programme mode, which programmes stay
// available while the lock is on. Entry 0 is "All", which checks or clears the whole mode; each
// further entry is one programme (or, for the home-custom mode, one EMG item) with its check
// box. Four rows a page, page buttons and a scroll bar on the right; the check boxes sit just
// left of the bar, clear of it.
//
// The list edits its own copy of the lock set, which its screen hands to the model. The device
// leads, though: every frame takes the page from the device's screen parameters and the marks
// from the device's lock masks, so a local touch shows only until the next frame.
//
// Entries map onto global lock indexes through one or two ranges of the model's programme
// table; entries whose index would fall outside the 128 lock flags are left out, and the page
// the device reports is kept within the pages. UI thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ecpp/ui_element.h"
#include "gfx/image.h"
#include "model/dorna_manager.h"
#include "model/model_programs.h"

constexpr int INTE_LIST_ROWS = 4;

class InteList : public ecpp::UIElement {
public:
    // `r` in frame pixels; the programme selection screen passes {20, 240, 1260, 720}.
    InteList(DornaManager& model, int mode, rect r);
    ~InteList() override;

    void draw() override;

    // The global lock index of entry n (n >= 1) plus one; 0 for an entry the list does not have.
    int isLocked(int n) const;
    // `all` set when every flag of the list's entries is set.
    void allNoneCheck();
    // A press at the absolute point (x, y): the rows it lies in, then the page buttons.
    void press(int x, int y);
    // The text of entry n: "All" for 0, else the programme's or the EMG item's name.
    std::string entryName(int n);
    // Takes the page and the marks from the device, as every frame does first.
    void refreshFromDevice();
    // Where the scroll bar's thumb is drawn for the current page; never of negative height.
    rect thumbRect() const;

    DornaManager* model;
    bool locks[MODEL_LOCK_FLAG_COUNT] = {};
    bool all = true;
    const image* uncheckedImage;
    const image* checkedImage;
    rect rowRects[INTE_LIST_ROWS];
    rect pageUpRect;
    rect pageDownRect;
    int mode;
    int entryCount = 1;
    int buttonHeightUnits = 30;
    int pageCount = 1;
    int trackHeightUnits = 105;
    int trackWidthUnits = 30;
    int barXUnits = 263;
    int trackTopUnits = 30;
    int thumbHeightUnits = 105;
    int page = 0;
    int outlineUnits = 2;
    int thumbMarginUnits = 4;
    int radiusUnits = 2;
    uint8_t alpha = 255;

private:
    // A run of consecutive lock indexes listed one entry each; `emgItems` shows EMG item names.
    struct Range {
        int offset;
        int count;
        int nameMode;
        bool emgItems;
    };
    // The range and the position within it of entry n (n >= 1); nullptr past the entries.
    const Range* rangeOf(int n, int& position) const;
    void drawRows(image* target, uint8_t textAlpha);
    void drawScrollBar(image* target);

    std::vector<Range> ranges;
};
