#pragma once
// The lower half of the custom programme editor: one phase of the programme in `dorna_custom`
// with its type (previous/next buttons change it), up to three parameter rows per page (name,
// value with unit, minus and plus buttons), a scroll bar when the type has more than three
// parameters, and the programme's total time in minutes beside a clock at the top right.
//
// The type is read from the programme record; the values of the three visible rows are those
// the device reports in the editor's state text, which the editor writes into `values` (with
// `page` and `phaseIndex`). Changing the type refills the phase with its defaults and keeps the
// programme within its time limit; the rows' buttons change no value in the mirror.
//
// The buttons act on held touches with the stepper hold schedule. UI thread only.

#include <array>
#include <cstdint>
#include <string>

#include "ecpp/ui_element.h"
#include "model/dorna_manager.h"
#include "widgets/hold_repeat.h"
#include "widgets/phase_type_cycle.h"

constexpr int PARAMETER_ROWS = 3;
// The most pages a phase type has (nine parameters).
constexpr int PARAMETER_MAX_PAGES = 3;

class ParameterList : public ecpp::UIElement {
public:
    // `area` in frame pixels (the editor's is {20, 240, 1260, 720}); the buttons are placed
    // from its corner once, here.
    ParameterList(DornaManager& manager, int phaseIndex, bool typeChangeAllowed, bool editable,
                  phase_type_change_mode_enum changeMode, rect area);
    ~ParameterList() override;

    void draw() override;

    // One step back (0) or forward (non-zero) in the type cycle of the shown phase: the phase
    // gets the defaults of its new type, the programme is kept within its time limit and the
    // list goes back to its first page.
    void switchEntry(int forward);
    // The page count of the shown phase's type.
    void updateState();
    // The unit of visible row `row` (0..2) on the page shown; "Empty" past the type's
    // parameters.
    std::string getEntryUnit(int row) const;
    // The translation key of ETS mode `value`, null past the four modes.
    static const char* getEtsPhaseNameTag(int value);

    // The touch handler: a held touch on a button acts at the times of the hold schedule.
    void onTouchEvent(int x, int y, ti_eventType type);

    // The type of the shown phase.
    int phaseType() const;
    // The parameter id of visible row `row` on the page shown, 0 when there is none.
    int rowParameter(int row) const;
    // The page shown by the rows and the thumb alike: `page` kept within the type's pages.
    int shownPage() const;

    DornaManager& manager;
    rect typeBox;
    std::array<rect, PARAMETER_ROWS> rowBoxes;
    rect scrollUpButton;
    rect scrollDownButton;
    rect scrollTrack;
    rect typePrevButton;
    rect typeNextButton;
    std::array<rect, PARAMETER_ROWS> rowMinusButtons;
    std::array<rect, PARAMETER_ROWS> rowPlusButtons;
    int pageCount = 1;
    int scrollThumbLength = 0;  // pixels
    int page = 0;
    uint8_t scrollOpacity = 255;
    int phaseIndex;
    bool typeChangeAllowed;
    bool editable;
    phase_type_change_mode_enum changeMode;
    HoldRepeat repeat;
    std::array<int, PARAMETER_ROWS> values = {0, 0, 0};

private:
    // Both type buttons act and are drawn active.
    bool typeButtonsActive() const { return typeChangeAllowed && editable; }
    void drawTotalTime(image* target, uint8_t alpha) const;
    void drawTypeRow(image* target, uint8_t alpha) const;
    void drawRow(image* target, int row, uint8_t alpha) const;
    void drawScrollBar(image* target, uint8_t alpha) const;

    int x0;
    int y0;
};
