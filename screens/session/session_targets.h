#pragma once
// The screens a session opens or returns to that are built with arguments rather than by
// registry name. Each yields an empty pointer while its screen class is not built yet; the
// session then stays where it is and changes nothing. UI thread only.

#include <functional>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"

// The EMG programme list with the three sessions it starts.
DornaScreen::Ptr session_emgProgrammesScreen(DornaManager& manager);
// The stimulation programme list of `mode`, in its custom view when `customView`.
DornaScreen::Ptr session_stimProgrammesScreen(DornaManager& manager, int mode, bool customView);
// The information screen of `kind` (0 programme, 1 template, 2 work/rest, 3 ETS), returning to
// the screen `returnTo` builds (called only when the information screen is built).
DornaScreen::Ptr session_infoScreen(DornaManager& manager, int kind, int programme, int mode,
                                    const std::function<DornaScreen::Ptr()>& returnTo);
// The editor of a programme's phases, opened at `phase` (0-based).
DornaScreen::Ptr session_customSettingsScreen(DornaManager& manager, int programme, int mode, bool fromSession,
                                              int phase);
// The custom template shape.
DornaScreen::Ptr session_templateCustomScreen(DornaManager& manager);
// The result of a template run: trials, score (percent) and time (units of 10 s).
DornaScreen::Ptr session_templateStatsScreen(DornaManager& manager, int trials, int score, int time);
