/*
 * Edits the phases of one custom programme, loaded into dorna_custom at construction. A "Done"
 * header, a phase indicator and a parameter list share phaseIndex: choosing a phase in the
 * indicator sends the list back to page 0 and updates its state. On entry the indicator moves to
 * the device's live phase; on exit the hold is cleared, the phase count is stored, and the
 * programme is made current on the model. The saved state holds three parameter values, the page
 * and the phase.
 */
#include "screens/programs/stim_custom_settings.h"

#include <algorithm>
#include <cstdio>

#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/program_catalogue.h"
#include "model/program_modes.h"
#include "model/screen_codes.h"
#include "screens/programs/play_list_colours.h"
#include "widgets/custom_programme_rules.h"
#include "widgets/header_factory.h"

namespace {

constexpr int HEADER_DONE_OFFSET = 9;
// Home custom programmes above this number are the EMG (16) and ETS (17) programmes.
constexpr int LAST_STIMULATION_PROGRAMME = 10;
constexpr rect INDICATOR_AREA{0, 0, 1280, 160};
constexpr rect LIST_AREA{20, 240, 1260, 720};

}  // namespace

STIMCustomSettings::STIMCustomSettings(DornaManager& manager, int programme, int mode, bool selectOnFirstDraw,
                                       int phase)
    : DornaScreen(manager, SCREEN_CODE_STIM_CUSTOM_SETTINGS),
      programme(programme),
      mode(mode),
      selectOnFirstDraw(selectOnFirstDraw),
      phaseIndex(custom_phaseIndex(phase)) {
    // The model takes a 0-based index, so programme 1 is index 0.
    manager.getCustomProgram(&dorna_custom, programme - 1, mode);

    header = header_create(manager, i18n("done"));
    header->setOffset(HEADER_DONE_OFFSET);
    header->onPressed([this] { done(); });
    addUiElement(header);

    const auto changeMode = phase_type_change_mode_enum(manager.getModeType(mode));
    bool indicator = true;
    bool editable = false;
    bool typeChange = false;
    // Modes of the preset change type keep the defaults: the indicator is shown, and nothing is
    // editable or type-changeable.
    if (changeMode != PHASE_CHANGE_PRESET) {
        // These programmes keep the type they have: one EMG or ETS phase, or the hand switch's.
        const bool fixed = (programme > LAST_STIMULATION_PROGRAMME && mode == HOME_CUSTOM_MODE) ||
                           mode == play_list_hand_switch_mode;
        indicator = !fixed;
        // Editing needs the lock off; for example home custom programme 16 never shows the
        // indicator and never changes type, but it is editable while the lock is off.
        editable = manager.lockActive == 0;
        typeChange = editable && !fixed;
    }

    // The indicator is created even when it is not added, because the phase handler and the entry
    // action both use it.
    phaseIndicator = ecpp::makeShared<PhaseIndicator>(manager, phaseIndex, typeChange, selectOnFirstDraw,
                                                      phase_colourIndex(programme), INDICATOR_AREA);
    phaseIndicator->onPhaseChanged([this] {
        phaseIndex = phaseIndicator->selectedPhase;
        parameterList->page = 0;
        parameterList->phaseIndex = phaseIndex;
        parameterList->updateState();
    });
    if (indicator) {
        addUiElement(phaseIndicator);
    }

    parameterList = ecpp::makeShared<ParameterList>(manager, phaseIndex, typeChange, editable, changeMode, LIST_AREA);
    addUiElement(parameterList);

    // The live phase is passed to the indicator minus one, so live phase 1 selects phase 0.
    onScreenIn([this] { phaseIndicator->changePhase(this->manager.livePhase - 1); });
    onScreenOut([this] {
        this->manager.customProgramHold = 0;
        // The phase count is stored before the programme is set current.
        storePhaseCount();
        this->manager.setStimProgram(this->programme, this->mode, true);
    });
}

STIMCustomSettings::~STIMCustomSettings() = default;

void STIMCustomSettings::storePhaseCount() {
    dorna_custom.count = uint8_t(custom_storedPhaseCount(dorna_custom));
}

void STIMCustomSettings::done() {
    manager.takeLastScreenCode();
    manager.customProgramHold = 0;
    storePhaseCount();
    manager.currentProgramme = uint8_t(programme);
    manager.currentMode = uint8_t(mode);
    manager.popScreen();
}

void STIMCustomSettings::draw() {
    refreshHeader(*header);
    ecpp::Screen::draw();
}

std::string STIMCustomSettings::serialize() const {
    const auto& values = parameterList->values;
    // Five numbers: the three parameter values, the page and the phase index.
    return format::FormatBuffer<1024>::string(values[0], ' ', values[1], ' ', values[2], ' ', parameterList->page,
                                              ' ', phaseIndex);
}

bool STIMCustomSettings::deserialize(const std::string& text) {
    // A shorter text leaves the numbers it lacks as they were.
    auto& values = parameterList->values;
    int page = parameterList->page;
    int phase = phaseIndex;
    // Whatever sscanf reads is kept and true is always returned; only the page and the phase are
    // limited afterwards.
    std::sscanf(text.c_str(), "%i %i %i %i %i", &values[0], &values[1], &values[2], &page, &phase);
    // The page is kept within 0 to PARAMETER_MAX_PAGES − 1.
    parameterList->page = std::clamp(page, 0, PARAMETER_MAX_PAGES - 1);
    phaseIndex = custom_phaseIndex(phase);
    // The list's phase index is kept the same as the screen's.
    parameterList->phaseIndex = phaseIndex;
    return true;
}
