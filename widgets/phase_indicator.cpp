/*
 * Manages the phase-box row of the custom editor. The constructor places five boxes, clears the
 * phases after the last one and raises PhaseChanged. pressAt turns a press into selecting or
 * adding a phase, and the rules depend on `phasesEditable`. addPhase extends `dorna_custom` and
 * informs the manager. Every draw takes the selection from `manager.customView` and sets
 * `customProgramRefresh`, and the first draw applies any pending phase change.
 */
#include "widgets/phase_indicator.h"

#include <algorithm>
#include <string>

#include "ecpp/rounded_rect.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "model/program_catalogue.h"
#include "widgets/custom_programme_rules.h"
#include "widgets/ui_config.h"

namespace {

constexpr int PHASE_BOX_WIDTH = 80;
constexpr int BOX_HEIGHT = 160;
constexpr int BOX_PITCH = 100;
constexpr int FIRST_BOX_X = 460;
constexpr int PHASE_BOX_RADIUS = 12;
constexpr int BOTTOM_CORNERS = 6;
constexpr uint16_t BOX_FILL = 0x6B6D;
constexpr uint16_t BOX_OUTLINE = 0x8C71;
// The number of entries in the colour table (12), used to clamp `colourIndex` in the constructor.
constexpr int COLOUR_COUNT = int(std::size(phase_colours));

}  // namespace

// For example, programme 3 takes entry 2, and any programme outside 1..6 takes entry 0.
int phase_colourIndex(int programme) {
    switch (programme) {
    case 1: return 3;
    case 2: return 0;
    case 3: return 2;
    case 4: return 4;
    case 5: return 1;
    case 6: return 5;
    default: return 0;
    }
}

PhaseIndicator::PhaseIndicator(DornaManager& manager, int selectedPhase, bool phasesEditable,
                               bool pendingPhaseChange, int colourIndex, rect area)
    : ecpp::UIElement(area),
      manager(manager),
      phasesEditable(phasesEditable),
      pendingPhaseChange(pendingPhaseChange),
      selectedPhase(custom_phaseIndex(selectedPhase)),
      colourIndex(std::clamp(colourIndex, 0, COLOUR_COUNT - 1)) {
    for (int k = 0; k < KQ_PROGRAM_MAX_PHASES; ++k) {
        // Boxes are 80 pixels wide and 100 apart, so box 0 starts at area.x + 460 and box 4 at
        // area.x + 860, with a 20-pixel gap between boxes.
        phaseBoxes[size_t(k)] =
            rect{int16_t(area.x + FIRST_BOX_X + BOX_PITCH * k), area.y, uint16_t(PHASE_BOX_WIDTH), uint16_t(BOX_HEIGHT)};
    }
    // The parameter list is flagged to recount its pages before PhaseChanged is raised.
    custom_clearUnusedPhases(dorna_custom);
    manager.customProgramRefresh = true;
    triggerPhaseChanged();
    onTouchPressed([this](int x, int y) { pressAt(x, y); });
}

PhaseIndicator::~PhaseIndicator() {
    // `handlers` is reached through the class, so every PhaseChanged handler is cleared, not only
    // those of this indicator.
    PhaseIndicatorEvents::PhaseChangedEventEmitterTpl<>::handlers.clear();
}

void PhaseIndicator::changePhase(int phase) {
    selectedPhase = custom_phaseIndex(phase);
    custom_clearUnusedPhases(dorna_custom);
    manager.customProgramRefresh = true;
    triggerPhaseChanged();
}

void PhaseIndicator::addPhase() {
    const int count = custom_phaseCount(dorna_custom);
    if (count >= KQ_PROGRAM_MAX_PHASES) {
        return;
    }
    // The count is raised first, so the new phase at index `count` is inside the programme before
    // it is filled and selected.
    dorna_custom.count = uint8_t(count + 1);
    kqdevice_phase& added = dorna_custom.phases[count];
    added.type = KQ_PHASE_CLEARED;
    kqdevice_custom_phase_defaults_set(&added);
    // The limit is applied to the new phase's defaults before the manager is told.
    custom_applyTimeLimit(dorna_custom, count);
    changePhase(count);
    manager.sendGFVariables(0);
    manager.sendProgramSync();
}

// With k = 0 the loop is empty and the result is true.
bool PhaseIndicator::typedUpTo(int k) const {
    for (int i = 0; i < k; ++i) {
        if (!custom_phaseHasType(dorna_custom.phases[i])) {
            return false;
        }
    }
    return true;
}

void PhaseIndicator::pressAt(int x, int y) {
    // The boxes are stored in frame coordinates, so the relative press is moved by the element's
    // absolute origin.
    const rect origin = absBound();
    const int sx = x + origin.x;
    const int sy = y + origin.y;
    const int count = custom_phaseCount(dorna_custom);
    for (int k = 0; k < KQ_PROGRAM_MAX_PHASES; ++k) {
        if (!ecpp::isRectangleSelected(sx, sy, phaseBoxes[size_t(k)])) {
            continue;
        }
        // Box 0 always selects phase 0. When phases are not editable, only existing phases are
        // selected. Otherwise box 1 adds a phase when there is one, and box k from 2 up acts only
        // if count >= k and phases 0..k-1 have types. For example, with 2 typed phases, box 2 adds
        // a phase and box 3 does nothing.
        if (k == 0) {
            changePhase(0);
        } else if (!phasesEditable) {
            if (k < count) {
                changePhase(k);
            }
        } else if (k == 1) {
            count == 1 ? addPhase() : changePhase(1);
        } else if (count >= k && typedUpTo(k)) {
            count == k ? addPhase() : changePhase(k);
        }
        // The first box that holds the press ends the search, even when it does nothing.
        return;
    }
}

bool PhaseIndicator::addBoxShown() const {
    const int count = custom_phaseCount(dorna_custom);
    // The add box needs 1 to 4 phases, a typed last phase and a total time below CUSTOM_TOTAL_CUT.
    return phasesEditable && count > 0 && count < KQ_PROGRAM_MAX_PHASES &&
           custom_phaseHasType(dorna_custom.phases[count - 1]) &&
           custom_totalTime(dorna_custom) < CUSTOM_TOTAL_CUT;
}

void PhaseIndicator::drawBox(image* target, int k, const char* text, uint8_t alpha) const {
    const bool selected = phaseSelectedFlags[size_t(k)];
    const rect& r = phaseBoxes[size_t(k)];
    // The box uses `boxOpacity`, clamped to 0..255, while the text uses the element's drawing
    // alpha.
    gfx_drawRoundedRectWithOutline(target, selected ? phase_colours[colourIndex] : BOX_FILL,
                                   selected ? phase_outlineColours[colourIndex] : BOX_OUTLINE, 4, r, PHASE_BOX_RADIUS,
                                   BOTTOM_CORNERS, uint8_t(std::clamp(boxOpacity, 0, 255)));
    gfx_drawTextA(target, 0xFFFF, alpha, config_main_screen_font_small, r.x + 24, r.y + 76, text);
}

void PhaseIndicator::draw() {
    manager.customProgramRefresh = true;
    // The selection follows the model on every frame and overrides any `changePhase` call made
    // since the last frame.
    selectedPhase = custom_phaseIndex(manager.customView);
    for (int k = 0; k < KQ_PROGRAM_MAX_PHASES; ++k) {
        phaseSelectedFlags[size_t(k)] = k == selectedPhase;
    }

    image* target = __framebuffer[1];
    const uint8_t alpha = ecpp::drawingAlpha(*this);
    const int count = custom_phaseCount(dorna_custom);
    for (int k = 0; k < count; ++k) {
        drawBox(target, k, std::to_string(k + 1).c_str(), alpha);
    }
    if (addBoxShown()) {
        // `addBoxShown` keeps `count` below five, so this index is always a valid box.
        drawBox(target, count, "+", alpha);
    }

    // The pending change runs once, after the first draw, with the phase just taken from
    // `customView`.
    if (pendingPhaseChange) {
        changePhase(selectedPhase);
        pendingPhaseChange = false;
    }
}
