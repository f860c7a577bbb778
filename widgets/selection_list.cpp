/*
 * Keeps the per-entry state of a scrolled list in parallel deques and turns touches into steps and
 * deferred events. A held touch on an arrow steps the list through the hold schedule, and a
 * release on a row asks the screen, through SelectionRequest and SynchRequest, to act on that
 * row's entry. refreshList ties the counts together: it derives the steps and the thumb, clamps
 * the current step and rebuilds the absolute row rectangles, so it must follow any change of
 * counts. Visible row i shows entry currentStep + i.
 */
#include "widgets/selection_list.h"

#include <algorithm>
#include <utility>

#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "host/touch_input.h"
#include "widgets/touch_consume.h"

namespace {

// The scroll track's inner height in units at construction.
constexpr int DEFAULT_SCROLL_FIELD = 108;

// Makes a list-relative rectangle absolute by adding the list's position.
rect shifted(rect r, const rect& by) {
    return rect{int16_t(r.x + by.x), int16_t(r.y + by.y), r.w, r.h};
}

}  // namespace

SelectionList::SelectionList(int elementNumber, int visibleRows, int currentStep, rect listRect, rect entryRect,
                             unsigned char rowPitch, rect upArrowRect, rect downArrowRect, bool twoLines)
    : ecpp::UIElement(listRect),
      uncheckedImage(image_icon_square_o),
      checkedImage(image_icon_check_square_o),
      scrollFieldHeight(DEFAULT_SCROLL_FIELD),
      elementNumber(std::max(elementNumber, 0)),
      visibleRows(std::max(visibleRows, 0)),
      entryRect(entryRect),
      rowPitch(rowPitch),
      upArrowRect(shifted(upArrowRect, listRect)),
      downArrowRect(shifted(downArrowRect, listRect)),
      repeat(HOLD_REPEAT_LIST_LIMIT, get_ticks_count()),
      twoLines(twoLines),
      line1Font(font_segoe_12),
      line2Font(font_segoe_14),
      listOrigin(listRect) {
    // The arrays and steps must exist before setCurrentStep, which clamps the requested step to
    // them.
    initializeEntriesArrays();
    refreshList();
    setCurrentStep(currentStep);

    onTouch([this](int x, int y, ti_eventType type) {
        if (type == TI_HELD) {
            processArrowClick(x, y, get_ticks_count());
        } else if (type == TI_RELEASED) {
            parser(x, y);
        }
    });
    onTouchReleased([this](int, int) { touchOut(); });
    onTouchOut([this](int, int) { touchOut(); });
    triggerListCreated();
}

// Resizing keeps the state of existing entries; added entries get the defaults, and a shrink drops
// the tail.
void SelectionList::initializeEntriesArrays() {
    const size_t n = size_t(elementNumber);
    selectable.resize(n, true);
    selected.resize(n, false);
    entryColours.resize(n, defaultEntryColour);
    icons.resize(n, nullptr);
    iconOffsets.resize(n, iconOffset{});
    textLine1.resize(n);
    textLine2.resize(n);
}

void SelectionList::initializeTouchables() {
    touchables.clear();
    const int rows = std::min(elementNumber, visibleRows);
    for (int i = 0; i < rows; ++i) {
        // Row i sits 4 * rowPitch * i pixels below the first: with a pitch of 30 units, row 2 is
        // 240 pixels down.
        touchables.push_back(rect{int16_t(listOrigin.x + entryRect.x),
                                  int16_t(listOrigin.y + entryRect.y + 4 * rowPitch * i), entryRect.w, entryRect.h});
    }
}

void SelectionList::refreshList() {
    // At least one step whatever the counts, so that the thumb is never negative.
    steps = std::max(elementNumber - visibleRows + 1, 1);
    // With the default field of 108 units and 7 steps, the thumb is 15 units.
    thumbHeight = scrollFieldHeight / steps;
    currentStep = std::clamp(currentStep, 0, steps - 1);
    initializeTouchables();
}

void SelectionList::setScrollFieldHeight(int units) {
    scrollFieldHeight = std::max(units, 0);
    // Divides by the steps as they stand; refreshList recomputes both after a change of counts.
    thumbHeight = scrollFieldHeight / steps;
}

void SelectionList::setCurrentStep(int step) {
    currentStep = std::clamp(step, 0, steps - 1);
}

void SelectionList::setElementNumber(int count) {
    elementNumber = std::max(count, 0);
    initializeEntriesArrays();
    // The selected flags of the remaining entries stay, but a selectedItem past the new count is
    // cleared.
    if (selectedItem != SELECTION_LIST_NO_ITEM && !isEntry(selectedItem)) {
        selectedItem = SELECTION_LIST_NO_ITEM;
    }
    refreshList();
}

void SelectionList::setEntryTextLine1(int entry, std::string text) {
    if (isEntry(entry)) {
        textLine1[size_t(entry)] = std::move(text);
    }
}

void SelectionList::setEntryTextLine2(int entry, std::string text) {
    if (isEntry(entry)) {
        textLine2[size_t(entry)] = std::move(text);
    }
}

std::string SelectionList::getEntryTextLine1(int entry) const {
    return isEntry(entry) ? textLine1[size_t(entry)] : std::string();
}

std::string SelectionList::getEntryTextLine2(int entry) const {
    return isEntry(entry) ? textLine2[size_t(entry)] : std::string();
}

void SelectionList::setColor(unsigned char entry, unsigned short colour) {
    if (isEntry(entry)) {
        entryColours[entry] = colour;
    }
}

void SelectionList::setEntriesColors(unsigned short colour) {
    std::fill(entryColours.begin(), entryColours.end(), colour);
}

void SelectionList::setIcon(unsigned char entry, const image* icon) {
    if (isEntry(entry)) {
        icons[entry] = icon;
    }
}

void SelectionList::setIconOffsets(unsigned char entry, unsigned char x, unsigned char y) {
    if (isEntry(entry)) {
        iconOffsets[entry] = iconOffset{x, y};
    }
}

void SelectionList::setSelectable(unsigned char entry, bool canChoose) {
    if (isEntry(entry)) {
        selectable[entry] = canChoose;
    }
}

bool SelectionList::isItemSelectable(int entry) const {
    return isEntry(entry) && selectable[size_t(entry)];
}

// selectedItem records the most recently selected entry; deselectItem leaves it unchanged.
void SelectionList::selectItem(int entry) {
    if (isEntry(entry)) {
        selected[size_t(entry)] = true;
        selectedItem = uint8_t(entry);
    }
}

void SelectionList::deselectItem(int entry) {
    if (isEntry(entry)) {
        selected[size_t(entry)] = false;
    }
}

void SelectionList::switchEntry(int entry) {
    if (!isEntry(entry)) {
        return;
    }
    // Only turning an entry on updates selectedItem.
    const bool now = !selected[size_t(entry)];
    selected[size_t(entry)] = now;
    if (now) {
        selectedItem = uint8_t(entry);
    }
}

void SelectionList::resetSelectedItems() {
    std::fill(selected.begin(), selected.end(), false);
    selectedItem = SELECTION_LIST_NO_ITEM;
}

bool SelectionList::isItemSelected(int entry) const {
    return isEntry(entry) && selected[size_t(entry)];
}

int SelectionList::getNumOfSelectedItems() const {
    return int(std::count(selected.begin(), selected.end(), true));
}

void SelectionList::changeStep(bool forward) {
    if (forward) {
        // With 7 steps, forward from 6 gives 0 and back from 0 gives 6.
        currentStep = currentStep >= steps - 1 ? 0 : currentStep + 1;
    } else {
        currentStep = currentStep <= 0 ? steps - 1 : currentStep - 1;
    }
}

void SelectionList::processArrowClick(int x, int y, uint32_t now) {
    // With one step there is nothing to scroll, and the schedule is not advanced.
    if (steps <= 1) {
        return;
    }
    const bool up = ecpp::isRectangleSelected(x, y, upArrowRect);
    // Up wins where the arrow rectangles overlap; a hold off both arrows leaves the schedule
    // untouched.
    const bool down = !up && ecpp::isRectangleSelected(x, y, downArrowRect);
    if ((up || down) && repeat.step(now)) {
        changeStep(down);
    }
}

void SelectionList::parser(int x, int y) {
    for (size_t i = 0; i < touchables.size(); ++i) {
        if (!ecpp::isRectangleSelected(x, y, touchables[i])) {
            continue;
        }
        // At step 3, a release in row 1 asks for entry 4.
        const int entry = currentStep + int(i);
        if (isEntry(entry)) {
            widget_consumeTouch();
            repeat.release();
            // An entry that is not selectable still consumes the touch and raises SynchRequest.
            if (selectable[size_t(entry)]) {
                triggerSelectionRequest(entry);
            }
            triggerSynchRequest();
        }
        // Stops at the first row hit, even when that row has no entry.
        return;
    }
}

void SelectionList::touchOut() {
    // The same consumption and schedule release as a row release in parser.
    widget_consumeTouch();
    repeat.release();
}
