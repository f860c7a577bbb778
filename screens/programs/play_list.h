#pragma once
// The scrolled list of the stimulation programmes of one mode, the body of the stimulation
// programme list: three coloured rows at a time, each with a programme's name, and a scroll bar
// with an up and a down half when there are more than three. A tap makes the row's programme
// current and opens its session; holding a user-defined programme's row for about three seconds
// opens the keyboard to rename it. With the clinician lock on, only the lock set is listed and
// nothing can be renamed. The "custom" view lists the home custom programmes (mode 1) whatever
// the list's own mode. The one-channel build shows its mode 0 as six fixed tiles instead.
//
// Every frame it follows the device's hand switch: a hand switch in use replaces its screen by
// the hand-switch list once, and a hand-switch list goes home once the switch is let go.
//
// Entries are 0-based positions within the listed mode; the model's programme operations take
// the programme number (entry + 1). Steps and rows from the device are clamped to the list.
// The rename keyboard's handler holds the list and the keyboard weakly, so neither keeps the
// other alive. UI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ecpp/ui_element.h"
#include "model/dorna_manager.h"
#include "widgets/hold_repeat.h"

constexpr int PLAY_LIST_ROWS = 3;
constexpr int PLAY_LIST_TILES = 6;
constexpr uint8_t PLAY_LIST_NO_ROW = 255;
constexpr uint16_t PLAY_LIST_HOLD_MS = 2984;

class PlayList : public ecpp::UIElement, public std::enable_shared_from_this<PlayList> {
public:
    // `r` is the list's rectangle relative to its parent; the rows, tiles and scroll bar are
    // placed absolutely from its position at construction.
    PlayList(DornaManager& model, int mode, rect r);
    ~PlayList() override;

    void draw() override;

    // Lists the programmes of `listedMode` (mode 1 also turns the custom view on); without
    // `keepStep` the first visible entry moves back by one, wrapping round.
    void switchMode(int listedMode, bool keepStep, bool);
    // The name of the programme in visible row `row`; empty for a row without an entry.
    std::string getEntryText(int row);
    // The colour index of an entry.
    int getColor(int entry) const;
    // Opens the rename keyboard for custom programme `item`.
    void keyboard(int item);

    bool getCustom() const { return custom; }
    unsigned char getCurrentStep() const { return currentStep; }
    // Kept within the steps the list has: the step may come from the device.
    void setCurrentStep(int step);
    // The held row as the device reports it: 0 for none, else row + 1 (at most 3).
    void setHeldRowMark(int mark);
    int lastStep() const { return rowCount > PLAY_LIST_ROWS ? rowCount - PLAY_LIST_ROWS : 0; }
    // The mode whose programmes are listed: 1 in the custom view, else the list's own.
    int listedMode() const { return custom ? 1 : mode; }
    // The list's rows may be renamed (user-defined programmes, lock off).
    bool renamable() const;
    // The one-channel build's mode 0 is shown as tiles.
    bool tileView() const;

    // The touch handlers' work, callable on their own; points are absolute frame pixels.
    void held(int x, int y, uint32_t now);
    void tapped(int x, int y);
    void pressedAt(int x, int y);
    void touchEnded();

    DornaManager* model;
    std::array<rect, PLAY_LIST_ROWS> rowRects;
    std::array<rect, PLAY_LIST_TILES> tileRects;
    rect scrollRect;
    rect upRect;
    rect downRect;
    bool custom = false;
    uint8_t currentStep = 0;
    int rowCount = 0;
    int scrollFieldHeight = 98;
    int thumbStep = 0;
    int outlineUnits = 1;
    uint8_t radiusUnits = 8;
    uint8_t alpha = 255;
    const int mode;
    int modeOffset = 0;
    HoldRepeat repeat;
    bool pressed = false;
    std::vector<int> entries;
    int heldRow = PLAY_LIST_NO_ROW;
    uint32_t holdStart = 0;
    uint16_t holdDuration = PLAY_LIST_HOLD_MS;
    bool holdActive = false;
    bool holdRestart = false;
    uint8_t heldRowMark = 0;
    // A screen switch this list asked for is on its way: it is asked for once, not every frame.
    bool leaving = false;

private:
    // The entry at visible row `row`, or -1.
    int entryAt(int row) const;
    void moveStep(bool forward);
    void endHold();
    // Makes programme `programme` of `listedMode` current and opens its session; `historyCode`
    // is the code the session's back action returns by.
    void startProgramme(int programme, int listed, int historyCode);
    bool followHandSwitch();
    void drawRow(int row, int entry, uint8_t textAlpha);
    void drawHoldBar(const rect& r, int entry);
    void drawName(const rect& r, const std::string& name, uint8_t textAlpha);
    void drawScrollBar();
    void drawTiles(uint8_t textAlpha);
};
