/*
 * Lays out and drives one phase's parameter list. The constructor places every button once from
 * the area's corner. updateState sizes the pages and the scroll thumb from the type's adjustable
 * parameter count. switchEntry rewrites the phase's type in `dorna_custom` and passes the change
 * to the manager. onTouchEvent acts on held touches only when the hold schedule allows. Each row's
 * parameter is found from the clamped page times three plus the row.
 */
#include "widgets/parameter_list.h"

#include <algorithm>

#include "gfx/clock.h"
#include "model/program_catalogue.h"
#include "protocol/phase_type_parser.h"
#include "widgets/custom_programme_rules.h"
#include "widgets/parameter_format.h"

namespace {

constexpr int BUTTON = 120;     // the type and row buttons are squares of this size
constexpr int PARAMETER_BOX_WIDTH = 600;  // the type box and the row boxes
constexpr int PARAMETER_ROW_PITCH = 180;
constexpr int SCROLL_TRACK_HEIGHT = 240;

// Narrows the coordinates to the rect's 16-bit fields.
rect boxAt(int x, int y, int w, int h) { return rect{int16_t(x), int16_t(y), uint16_t(w), uint16_t(h)}; }

}  // namespace

ParameterList::ParameterList(DornaManager& manager, int phaseIndex, bool typeChangeAllowed, bool editable,
                             phase_type_change_mode_enum changeMode, rect area)
    : ecpp::UIElement(area),
      manager(manager),
      phaseIndex(custom_phaseIndex(phaseIndex)),
      typeChangeAllowed(typeChangeAllowed),
      editable(editable),
      changeMode(changeMode),
      repeat(HOLD_REPEAT_STEPPER_LIMIT, get_ticks_count()),
      x0(area.x),
      y0(area.y) {
    typeBox = boxAt(x0 + 400, y0, PARAMETER_BOX_WIDTH, BUTTON);
    typePrevButton = boxAt(x0 + 400, y0, BUTTON, BUTTON);
    typeNextButton = boxAt(x0 + 880, y0, BUTTON, BUTTON);
    for (int r = 0; r < PARAMETER_ROWS; ++r) {
        // The rows sit one pitch apart below the type row: row 0 at y0 + 180, row 1 at y0 + 360
        // and row 2 at y0 + 540.
        const int y = y0 + PARAMETER_ROW_PITCH + PARAMETER_ROW_PITCH * r;
        rowBoxes[size_t(r)] = boxAt(x0 + 400, y, PARAMETER_BOX_WIDTH, BUTTON);
        rowMinusButtons[size_t(r)] = boxAt(x0 + 400, y, BUTTON, BUTTON);
        rowPlusButtons[size_t(r)] = boxAt(x0 + 880, y, BUTTON, BUTTON);
    }
    scrollUpButton = boxAt(x0 + 1080, y0 + 180, BUTTON, 240);
    scrollDownButton = boxAt(x0 + 1080, y0 + 420, BUTTON, 240);
    scrollTrack = boxAt(x0 + 1080, y0 + 300, BUTTON, SCROLL_TRACK_HEIGHT);
    // Sizes the pages for the phase's current type, since `pageCount` starts at 1 whatever the
    // type.
    updateState();
    onTouch([this](int x, int y, ti_eventType type) { onTouchEvent(x, y, type); });
}

ParameterList::~ParameterList() = default;

const char* ParameterList::getEtsPhaseNameTag(int value) { return parameter_etsModeTag(value); }

// The type is read from the record on each call, so a type change made anywhere shows on the next
// call.
int ParameterList::phaseType() const { return dorna_custom.phases[custom_phaseIndex(phaseIndex)].type; }

int ParameterList::rowParameter(int row) const {
    // The field index runs across pages; for example, page 1, row 2 asks for field 5.
    return PhaseTypeParser::getParamField(phaseType(), shownPage() * PARAMETER_ROWS + row);
}

// `pageCount` is at least 1, so the range is never empty; for example, a `page` of 5 with 2 pages
// shows page 1.
int ParameterList::shownPage() const { return std::clamp(page, 0, pageCount - 1); }

std::string ParameterList::getEntryUnit(int row) const {
    return parameter_unit(rowParameter(row));
}

void ParameterList::updateState() {
    const int parameters = PhaseTypeParser::getNumAdjustable(phaseType());
    // This is ceiling division with a floor of one page: 7 parameters give 3 pages and a thumb of
    // 240 / 3 = 80 pixels, and 0 parameters still give 1 page.
    pageCount = std::max(1, (parameters + PARAMETER_ROWS - 1) / PARAMETER_ROWS);
    scrollThumbLength = SCROLL_TRACK_HEIGHT / pageCount;
}

void ParameterList::switchEntry(int forward) {
    // Reset because the new type may have fewer pages than the one being left.
    page = 0;
    const int index = custom_phaseIndex(phaseIndex);
    kqdevice_phase& phase = dorna_custom.phases[index];
    // The next type depends on the direction, on whether this is the first phase and on the change
    // mode.
    phase.type = uint8_t(phase_nextType(phase.type, forward != 0, index == 0, changeMode));
    // The defaults come first, and the time limit is applied to the phase holding the new type's
    // values.
    kqdevice_custom_phase_defaults_set(&phase);
    custom_applyTimeLimit(dorna_custom, index);
    updateState();
    // The manager is told only after the mirror holds the phase's final type and values.
    manager.sendGFVariables(0);
    manager.sendProgramSync();
}

void ParameterList::onTouchEvent(int x, int y, ti_eventType type) {
    // Presses and releases act on nothing themselves; they restart the schedule so that the next
    // hold counts from this moment.
    if (type != TI_HELD) {
        repeat.restart(get_ticks_count());
        return;
    }
    // Between the schedule's times a held touch does nothing.
    if (!repeat.step(get_ticks_count())) {
        return;
    }
    // A touch on a type button ends here even when those buttons are inactive, so it never reaches
    // the rows or the scroll buttons.
    if (ecpp::isRectangleSelected(x, y, typePrevButton)) {
        if (typeButtonsActive()) {
            switchEntry(0);
        }
        return;
    }
    if (ecpp::isRectangleSelected(x, y, typeNextButton)) {
        if (typeButtonsActive()) {
            switchEntry(1);
        }
        return;
    }
    for (int r = 0; r < PARAMETER_ROWS; ++r) {
        if (ecpp::isRectangleSelected(x, y, rowMinusButtons[size_t(r)]) ||
            ecpp::isRectangleSelected(x, y, rowPlusButtons[size_t(r)])) {
            // The device changes the value and reports it back in the state text.
            if (editable) {
                // The value itself is left to the device; only the page count is refreshed.
                updateState();
            }
            return;
        }
    }
    // The page stays within 0 .. pageCount - 1; a touch on neither scroll button changes nothing.
    if (ecpp::isRectangleSelected(x, y, scrollUpButton)) {
        if (page > 0) {
            --page;
        }
    } else if (ecpp::isRectangleSelected(x, y, scrollDownButton)) {
        if (page < pageCount - 1) {
            ++page;
        }
    }
}
