#pragma once
// The row of up to five numbered phase boxes in the top bar of the custom programme editor, one
// per phase of the programme in `dorna_custom`; the selected box is filled in the programme's
// colour. When phases may be added, a "+" box after the last phase adds one, as long as the last
// phase has a type and the programme has time left. Selecting or adding a phase raises the
// deferred PhaseChanged, on which the editor shows that phase.
//
// The selected box follows the model's `customView` byte on every frame; every frame also asks
// the parameter list to recount its pages (`customProgramRefresh`). UI thread only.

#include <array>
#include <cstdint>

#include "ecpp/event_emitter.h"
#include "ecpp/ui_element.h"
#include "model/dorna_manager.h"
#include "protocol/program_record.h"

namespace PhaseIndicatorEvents {
ECPP_EVENT(PhaseChanged)
}  // namespace PhaseIndicatorEvents

// The colour tables of the phase boxes and the play list's custom programmes: fills and their
// outlines.
inline constexpr uint16_t phase_colours[12] = {0x247D, 0xCA72, 0x8A57, 0x8CB3, 0xDB79, 0xCA0A,
                                               0x6B6D, 0xFFFF, 0x6CB8, 0x13FB, 0x62B7, 0x0000};
inline constexpr uint16_t phase_outlineColours[12] = {0x457F, 0xEB76, 0xAB5B, 0xADB7, 0xFC7D, 0xEB0E,
                                                      0x8C71, 0xE71C, 0x859B, 0x34FF, 0x7BBB, 0x90EB};

// The colour entry of custom programme `programme` (1-based), as the play list colours it.
int phase_colourIndex(int programme);

class PhaseIndicator : public ecpp::UIElement, public PhaseIndicatorEvents::PhaseChangedDeferredEventEmitterTpl<> {
public:
    // `area` in frame pixels (the editor's is {0, 0, 1280, 160}). Clears the phases after the
    // last one and raises PhaseChanged once.
    PhaseIndicator(DornaManager& manager, int selectedPhase, bool phasesEditable, bool pendingPhaseChange,
                   int colourIndex, rect area);
    ~PhaseIndicator() override;

    void draw() override;

    // Selects phase `phase` (0..4).
    void changePhase(int phase);
    // Adds a phase without a type after the last one and selects it; nothing with five phases.
    void addPhase();
    // The touch-pressed handler, `x` and `y` relative to the indicator.
    void pressAt(int x, int y);

    // Box `box` is drawn as the add box.
    bool addBoxShown() const;

    DornaManager& manager;
    int boxOpacity = 255;
    std::array<bool, KQ_PROGRAM_MAX_PHASES> phaseSelectedFlags = {true, false, false, false, false};
    std::array<rect, KQ_PROGRAM_MAX_PHASES> phaseBoxes;
    bool phasesEditable;
    bool pendingPhaseChange;
    int selectedPhase;
    int colourIndex;

private:
    // Phases 0 .. k - 1 all have a type.
    bool typedUpTo(int k) const;
    void drawBox(image* target, int k, const char* text, uint8_t alpha) const;
};
