// The constructions of the screens a session goes to.

#include "screens/session/session_targets.h"

#include "screens/programs/emg_programmes.h"
#include "screens/programs/info_screen.h"
#include "screens/programs/stim_custom_settings.h"
#include "screens/programs/stim_programmes.h"
#include "screens/programs/template_custom.h"
#include "screens/session/session_screen.h"
#include "screens/session/template_stats_screen.h"

// The list receives the three session screens already built, in the order EMG display, work/rest,
// ETS.
DornaScreen::Ptr session_emgProgrammesScreen(DornaManager& manager) {
    auto list = ecpp::makeShared<EMGProgrammes>(manager);
    list->processEvents(SessionScreen::createEmgDisplay(manager), SessionScreen::createEmgWorkRest(manager),
                        SessionScreen::createEts(manager));
    return list;
}

DornaScreen::Ptr session_stimProgrammesScreen(DornaManager& manager, int mode, bool customView) {
    return ecpp::makeShared<STIMProgrammes>(manager, mode, customView);
}

DornaScreen::Ptr session_infoScreen(DornaManager& manager, int kind, int programme, int mode,
                                    const std::function<DornaScreen::Ptr()>& returnTo) {
    // `returnTo` is invoked here, once for each information screen built, and its result becomes
    // the screen that information screen returns to.
    auto info = ecpp::makeShared<InfoScreen>(manager, kind, programme, mode);
    info->setSessionScreen(returnTo());
    return info;
}

DornaScreen::Ptr session_customSettingsScreen(DornaManager& manager, int programme, int mode, bool fromSession,
                                              int phase) {
    return ecpp::makeShared<STIMCustomSettings>(manager, programme, mode, fromSession, phase);
}

DornaScreen::Ptr session_templateCustomScreen(DornaManager& manager) {
    return ecpp::makeShared<TemplateCustom>(manager);
}

// The values are passed on unchanged; the template run passes its trial count as the time, one
// unit of 10 s per trial.
DornaScreen::Ptr session_templateStatsScreen(DornaManager& manager, int trials, int score, int time) {
    return ecpp::makeShared<TemplateStatsScreen>(manager, trials, score, time);
}
