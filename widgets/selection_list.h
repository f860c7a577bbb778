#pragma once
// A scrolled list of rounded rows, each with one or two lines of text, an optional framed icon
// and a check-box mark, with up and down arrow buttons and a scroll bar. The list decides
// nothing itself: it asks its screen through deferred events whether an entry may be chosen
// (asked for every visible entry on every draw) and to choose one (on a release in its row).
// The arrows step one entry per held touch with the list hold schedule and wrap around at
// both ends.
//
// Rectangles of rows and arrows are absolute, fixed at construction from the list's position.
// Entry indexes from callers (and from the device, through its screen) are checked: an index
// outside the entries is ignored by setters and reads as a default. UI thread only.

#include <cstdint>
#include <deque>
#include <string>

#include "ecpp/event_emitter.h"
#include "ecpp/ui_element.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "widgets/hold_repeat.h"

namespace SelectionListEvents {
ECPP_EVENT(ListCreated)
ECPP_EVENT(ListRefresh)
ECPP_EVENT(SelectabilityCheckRequest)
ECPP_EVENT(SelectionRequest)
ECPP_EVENT(SynchRequest)
}  // namespace SelectionListEvents

constexpr uint16_t SELECTION_LIST_ENTRY_COLOUR = 0x0861;
constexpr uint8_t SELECTION_LIST_NO_ITEM = 255;

class SelectionList : public ecpp::UIElement,
                      public SelectionListEvents::ListCreatedDeferredEventEmitterTpl<>,
                      public SelectionListEvents::ListRefreshDeferredEventEmitterTpl<>,
                      public SelectionListEvents::SelectabilityCheckRequestDeferredEventEmitterTpl<int>,
                      public SelectionListEvents::SelectionRequestDeferredEventEmitterTpl<int>,
                      public SelectionListEvents::SynchRequestDeferredEventEmitterTpl<> {
public:
    // Where an entry's icon sits inside its row, in units of 4 pixels.
    struct iconOffset {
        uint8_t x = 0;
        uint8_t y = 0;
    };

    // `entryRect` is the first row relative to the list, the arrows are relative to the list;
    // rows follow each other every `rowPitch` units.
    SelectionList(int elementNumber, int visibleRows, int currentStep, rect listRect, rect entryRect,
                  unsigned char rowPitch, rect upArrowRect, rect downArrowRect, bool twoLines);

    void draw() override;

    void setEntryTextLine1(int entry, std::string text);
    void setEntryTextLine2(int entry, std::string text);
    std::string getEntryTextLine1(int entry) const;
    std::string getEntryTextLine2(int entry) const;
    void setColor(unsigned char entry, unsigned short colour);
    void setEntriesColors(unsigned short colour);
    void setIcon(unsigned char entry, const image* icon);
    void setIconOffsets(unsigned char entry, unsigned char x, unsigned char y);
    void setSelectable(unsigned char entry, bool selectable);
    bool isItemSelectable(int entry) const;

    void selectItem(int entry);
    void deselectItem(int entry);
    void switchEntry(int entry);
    void resetSelectedItems();
    bool isItemSelected(int entry) const;
    uint8_t getSelectedItem() const { return selectedItem; }
    int getNumOfSelectedItems() const;

    void setLine1FontForTwoLinesText(const trueFont* font) { line1Font = font; }
    void setLine2FontForTwoLinesText(const trueFont* font) { line2Font = font; }
    void setAdditionalEntryOffset(int units) { additionalEntryOffset = units; }
    void setAdditionalEntryWidth(unsigned char units) { additionalEntryWidth = units; }
    void setIconXOffset(int units) { iconXOffset = units; }
    void setIconYOffset(int units) { iconYOffset = units; }
    void setEntryTextYOffset(unsigned char units) { entryTextYOffset = units; }
    // Never below 0, so that the thumb is never drawn upwards.
    void setScrollFieldHeight(int units);
    // Kept within 0 .. steps - 1: the step may come from the device's state text.
    void setCurrentStep(int step);
    int getCurrentStep() const { return currentStep; }
    // Entries added get the defaults of construction; the steps and the thumb follow.
    void setElementNumber(int count);
    int getElementNumber() const { return elementNumber; }
    int totalElements() const { return elementNumber; }
    // The entry shown in visible row `row`.
    int getEntryNumber(int row) const { return currentStep + row; }
    // Recomputes the steps, the thumb and the row rectangles after a change of counts.
    void refreshList();

    // The touch handlers' work, callable on their own.
    // A held touch at the absolute point (x, y) at tick `now`: steps when it lies on an arrow.
    void processArrowClick(int x, int y, uint32_t now);
    // One step back (towards the first entry) or forward, wrapping round at both ends.
    void changeStep(bool forward);
    // A release at the absolute point (x, y): asks for the entry of the row it lies in.
    void parser(int x, int y);
    void touchOut();

    const image* uncheckedImage;
    const image* checkedImage;
    int additionalEntryOffset = 0;
    std::deque<rect> touchables;
    std::deque<bool> selectable;
    std::deque<bool> selected;
    std::deque<uint16_t> entryColours;
    std::deque<const image*> icons;
    std::deque<iconOffset> iconOffsets;
    std::deque<std::string> textLine1;
    std::deque<std::string> textLine2;
    int scrollFieldHeight = 108;
    int steps = 1;
    int trackWidth = 30;
    int currentStep = 0;
    int elementNumber = 0;
    int visibleRows = 0;
    rect entryRect;
    uint8_t rowPitch;
    rect upArrowRect;
    rect downArrowRect;
    int thumbHeight = 108;
    int outlineUnits = 2;
    int thumbMargin = 4;
    int radiusUnits = 2;
    uint8_t alpha = 255;
    HoldRepeat repeat;
    uint8_t selectedItem = SELECTION_LIST_NO_ITEM;
    bool twoLines;
    const trueFont* line1Font;
    const trueFont* line2Font;
    uint16_t textColours[4] = {0x8410, 0xFFFF, 0xD69A, 0x0000};
    uint8_t additionalEntryWidth = 0;
    int iconXOffset = 0;
    int iconYOffset = 0;
    uint8_t entryTextYOffset = 7;
    uint16_t defaultEntryColour = SELECTION_LIST_ENTRY_COLOUR;

private:
    bool isEntry(int entry) const { return entry >= 0 && entry < elementNumber; }
    void initializeEntriesArrays();
    void initializeTouchables();
    void drawRow(int row, int entry, uint8_t textAlpha);
    void drawScrollingArrows();
    rect listOrigin;  // the list's own rectangle at construction
};
