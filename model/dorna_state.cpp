/*
 * Fills the state record's tables and templates at construction, and gives bounded access to the
 * live channels, the running phase and the screen history.
 */
#include "model/dorna_state.h"

#include <algorithm>

#include "model/model_names.h"

DornaState::DornaState() {
    std::copy(std::begin(language_codes), std::end(language_codes), languageCodes);
    std::copy(std::begin(language_names), std::end(language_names), languageNames);
    clock.refreshState();
    std::fill(std::begin(templateSettings), std::end(templateSettings), TEMPLATE_DEFAULT_SETTINGS);
    auto defaults = model_defaultTemplates();
    std::copy(defaults.begin(), defaults.end(), templates);
    currentTemplate = Templates{};
    // The current template stays blank but for its point count until setTemplate chooses one.
    currentTemplate.count = TEMPLATE_POINTS;
}

int32_t DornaState::liveEmg(int k) const { return k >= 0 && k < DORNA_CHANNELS ? channels[k].value : 0; }

int32_t DornaState::liveCurrent(int k) const { return liveEmg(k); }

const kqdevice_phase* DornaState::currentPhaseRecord() const {
    // Caps the programme's count at the record's phase array, so a larger reported count cannot
    // index past it.
    int count = std::min<int>(currentProgram.count, KQ_PROGRAM_MAX_PHASES);
    if (currentPhase < 1 || currentPhase > count) {
        return nullptr;
    }
    return &currentProgram.phases[currentPhase - 1];
}

void DornaState::appendScreenCode(uint8_t code) {
    history.push_back(code);
    // Drops the oldest codes from the front, so the list keeps the newest 32.
    while (history.size() > SCREEN_HISTORY_LIMIT) {
        history.pop_front();
    }
}

int DornaState::takeLastScreenCode() {
    if (history.empty()) {
        return -1;
    }
    const int code = history.back();
    history.pop_back();
    return code;
}

bool DornaState::customProgramLess(const customQuorlinProgram& a, const customQuorlinProgram& b) {
    return model_customNameLess(a.name, b.name);
}
