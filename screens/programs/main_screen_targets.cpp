/*
 * Builds the screens the home tiles open, each a thin call into the session or programme classes;
 * main_lastUsedSession turns a last-used start into its matching session.
 */
#include "screens/programs/main_screen_targets.h"

#include "screens/programs/stim_programmes.h"
#include "screens/session/session_screen.h"
#include "screens/session/session_targets.h"

std::shared_ptr<ecpp::Screen> main_emgProgrammes(DornaManager& model) {
    return session_emgProgrammesScreen(model);
}

std::shared_ptr<ecpp::Screen> main_stimProgrammes(DornaManager& model, int mode) {
    return ecpp::makeShared<STIMProgrammes>(model, mode, false);
}

std::shared_ptr<ecpp::Screen> main_etsSession(DornaManager& model) { return SessionScreen::createEts(model); }

std::shared_ptr<ecpp::Screen> main_lastUsedSession(DornaManager& model, const LastUsedStart& start) {
    // Each action picks one factory: stimulation programmes pass the start's programme and mode,
    // templates the start's value, and the rest need only the model.
    switch (start.action) {
    case LastUsedAction::WORK_REST:
        return SessionScreen::createEmgWorkRest(model);
    case LastUsedAction::ETS:
        return main_etsSession(model);
    case LastUsedAction::OPEN_DISPLAY:
        return SessionScreen::createEmgDisplay(model);
    case LastUsedAction::TEMPLATE:
        // The template value is narrowed to unsigned char before it reaches the factory.
        return SessionScreen::createTemplate(model, static_cast<unsigned char>(start.value));
    case LastUsedAction::STIM_PROGRAMME:
        return SessionScreen::createMultiPhase(model, start.programme, start.mode);
    // These actions build no session here; the caller receives null.
    case LastUsedAction::NOTHING:
    case LastUsedAction::GAME:
    case LastUsedAction::CUSTOM_TEMPLATE:
        break;
    }
    return nullptr;
}
