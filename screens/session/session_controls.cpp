// The session's controls and the model's events: threshold steps and the threshold buttons,
// start, stop, pause and resume, the back, information and settings actions, and the work and
// rest markers with the introduction of an ETS phase.

#include "screens/session/session_screen.h"

#include <algorithm>

#include "i18n/i18n.h"
#include "model/channels.h"
#include "protocol/program_record.h"
#include "screens/session/session_device.h"
#include "screens/session/session_layout.h"
#include "screens/session/session_rules.h"
#include "screens/session/session_targets.h"

namespace {

// Handles the session's touches and commands, and the model events that change its state. Start
// and stop swap the start and stop tiles and reset the graph; they also show or hide the settings,
// info and threshold tiles. For a template session they hand over to beginTemplateRun and
// restoreTemplate. etsIntroCount is shared with the frame's prompt: 0 and 1 are the introduction
// of an ETS phase, and 2 means work and rest are being marked. Navigation appends SCREEN_CODE to
// the manager's history before leaving, and goBack pops that history only once it knows where to
// go.
constexpr int FADE_MS = 500;
constexpr int BUTTON_REACH = 180;  // a touch this close to the graph's edge keeps the buttons

// The history code of the first stimulation list a session returns to.
constexpr int CODE_STIM_LIST_FIRST = 40;

}  // namespace

int SessionScreen::phaseType() const {
    const kqdevice_phase* phase = manager.currentPhaseRecord();
    // A missing phase record reads as phase type 0.
    return phase != nullptr ? phase->type : 0;
}

void SessionScreen::moveEmgSettingsTile(bool wide) {
    // Only a multi-phase session with more than one channel moves the tile; the other layouts keep
    // it where it was built.
    if (type == MultiPhase && mirror_channels > 1) {
        emgSettingsTile->setTilePosition(wide ? SESSION_EMG_SETTINGS_WIDE : SESSION_EMG_SETTINGS_NARROW);
    }
}

void SessionScreen::thresholdStep(bool left, bool up) {
    int channel = -1;
    if (left) {
        // The left buttons step channel 1's threshold, or channel 2's when only that trace is on;
        // the right buttons step only channel 2.
        channel = graph.traceOn[0] ? 0 : graph.traceOn[1] ? 1 : -1;
    } else if (graph.traceOn[1]) {
        channel = 1;
    }
    if (channel < 0) {
        return;
    }
    // Both thresholds are sent together, so the channel that was not stepped is sent at its
    // current value.
    uint32_t thresholds[2] = {manager.liveThreshold[0], manager.liveThreshold[1]};
    thresholds[channel] = session_steppedThreshold(thresholds[channel], repeatCount, up);
    // The device answers with the thresholds it takes; the graph shows those.
    manager.setThresholds(thresholds[0], thresholds[1]);
}

// x and y are relative to the graph. EMG mode only; any touch also stops a running repeat.
void SessionScreen::toggleThresholdButtons(int x, int y) {
    if (manager.liveMode != LIVE_MODE_EMG) {
        return;
    }
    clearTimeout(repeatTimer);
    if (type == MultiPhase && emgSettingsTile->visible()) {
        // The EMG settings tile lies over the graph: a touch on it is the tile's.
        const rect at = graph.absBound();
        if (ecpp::isRectangleSelected(at.x + x, at.y + y, emgSettingsTile->absBound())) {
            return;
        }
    }
    // Two traces split the graph in half: with a width of 1020 the split is at 510; with one trace
    // the split is the whole width, so every touch lands on the left side.
    const int halves = graph.traceOn[1] && !session_singleChannelDisplay() ? 2 : 1;
    const int split = graph.bound.w / halves;
    if (x < split) {
        // Within 180 pixels of the left edge the buttons always show; further in, a touch hides
        // visible buttons and shows hidden ones.
        const bool hide = x > BUTTON_REACH && !leftUp->isHidden();
        leftUp->setHidden(hide);
        leftDown->setHidden(hide);
    } else if (x > split) {
        // On the right, a touch away from the edge hides visible buttons and widens the settings
        // tile; a touch near the edge, or on hidden buttons, shows them unless only one channel is
        // displayed. A touch exactly on the split does nothing.
        if (x < graph.bound.w - BUTTON_REACH && !rightUp->isHidden()) {
            rightUp->setHidden(true);
            rightDown->setHidden(true);
            moveEmgSettingsTile(true);
        } else if (!session_singleChannelDisplay()) {
            rightUp->setHidden(false);
            rightDown->setHidden(false);
            moveEmgSettingsTile(false);
        }
    }
}

bool SessionScreen::marksWorkAndRest() {
    // Outside ETS every work and rest marker is drawn.
    if (type != Ets && !kqdevice_phase_is_ets(phaseType())) {
        return true;
    }
    // The first work or rest of an ETS phase only introduces it.
    if (session_running() && etsIntroCount <= 1) {
        // Trace: the first marker of a running ETS phase moves the count from 0 to 1 and is not
        // drawn; the second moves it to 2 and is drawn; from then on each marker is drawn until
        // stop resets the count to 0.
        ++etsIntroCount;
        return etsIntroCount == 2;
    }
    return etsIntroCount == 2;
}

void SessionScreen::workOrRest(unsigned char code) {
    if (marksWorkAndRest()) {
        graph.beginWR(code);
    }
}

void SessionScreen::startButtonPressed() {
    // While the manager blocks starting, the press is ignored and no tile changes.
    if (manager.startBlocked != 0) {
        return;
    }
    graph.window = SESSION_GRAPH_WINDOW;
    graph.clear();
    startTile->fadeOut(FADE_MS);
    if (type != EmgDisplay) {
        emgSettingsTile->fadeOut(FADE_MS);
    }
    stopped = false;
    // A template session starts through its own run; the others show the info line ("Relax" in EMG
    // mode) and activate all channels.
    if (type == Template) {
        beginTemplateRun();
    } else {
        infoLine->setHidden(false);
        if (manager.liveMode == LIVE_MODE_EMG) {
            infoLine->text = i18n("Relax");
        }
        manager.activateAllChannels();
    }
    stopTile->setHidden(false);
    settingsTile->setHidden(true);
    infoTile->setHidden(true);
}

// keepInfoLine leaves the manager unpaused and the info line visible; a phase change in a stopped
// multi-phase session uses this.
void SessionScreen::stopButtonPressed(bool keepInfoLine) {
    graph.window = SESSION_GRAPH_WINDOW;
    if (type == Template) {
        restoreTemplate();
    } else {
        // Resetting the ETS count makes the next start show the introduction again.
        etsIntroCount = 0;
        if (!keepInfoLine) {
            manager.pause();
            infoLine->setHidden(true);
        }
        warningLine->setHidden(true);
    }
    graph.clear();
    stopTile->setHidden(true);
    startTile->setHidden(false);
    startTile->fadeIn(FADE_MS);
    stopped = true;
    if (type != EmgDisplay) {
        emgSettingsTile->fadeIn(FADE_MS);
    }
    settingsTile->setHidden(false);
    infoTile->setHidden(false);
    pauseTile->setHidden(true);
    // All four threshold buttons are hidden, so they reappear only through a touch on the graph.
    for (Button* b : {leftUp.get(), leftDown.get(), rightUp.get(), rightDown.get()}) {
        b->setHidden(true);
    }
}

void SessionScreen::pause(bool fromDevice) {
    pauseSelector = 1;
    // A pause that the device reported is not sent back to it; a local pause tells the device
    // through a change-screen message.
    if (!fromDevice) {
        manager.sendChangeScreen(SCREEN_CODE, &manager.currentMode);
    }
    if (type == EmgDisplay) {
        graph.frozen = true;
        graph.beginPause();
    }
    pauseTile->setHidden(true);
    resumeTile->setHidden(false);
}

void SessionScreen::resume(bool fromDevice) {
    pauseSelector = 2;
    if (!fromDevice) {
        manager.sendChangeScreen(SCREEN_CODE, &manager.currentMode);
    }
    if (type == EmgDisplay) {
        graph.frozen = false;
    }
    pauseTile->setHidden(false);
    resumeTile->setHidden(true);
}

void SessionScreen::goBack() {
    // A hand switch in use: the session goes home.
    if (session_rbsState() >= 2) {
        manager.takeLastScreenCode();
        switchScreen(SCREEN_MAIN.name);
        return;
    }
    if (manager.screenCodeHistory.empty()) {
        return;
    }
    // Codes 40 to 47 are stimulation lists, opened at index code - 40; for example, 43 opens list
    // 3.
    const int last = manager.screenCodeHistory.back();
    const char* name = nullptr;
    DornaScreen::Ptr target;
    switch (last) {
    case SCREEN_EMG_PROGRAMMES.code:
        target = session_emgProgrammesScreen(manager);
        break;
    case SCREEN_MAIN.code:
        name = SCREEN_MAIN.name;
        break;
    case SCREEN_TEMPLATES_SELECTION.code:
        name = SCREEN_TEMPLATES_SELECTION.name;
        break;
    case 40:
    case 42:
    case 43:
        // Only lists 0, 2 and 3 reopen in the custom view, and only if the manager asks for it on
        // return.
        target = session_stimProgrammesScreen(manager, last - CODE_STIM_LIST_FIRST, manager.customViewOnReturn != 0);
        break;
    case 41:
    case 45:
    case 46:
    case 47:
        target = session_stimProgrammesScreen(manager, last - CODE_STIM_LIST_FIRST, false);
        break;
    default:
        // An unknown code leaves the screen and the history unchanged.
        return;
    }
    // A list screen that could not be built also leaves the history intact.
    if (name == nullptr && !target) {
        return;
    }
    manager.takeLastScreenCode();
    if (name != nullptr) {
        switchScreen(name);
    } else {
        switchScreen(std::shared_ptr<ecpp::Screen>(target));
    }
}

void SessionScreen::showInformation() {
    int kind = 0;
    switch (type) {
    case MultiPhase:
        kind = 0;
        break;
    case Template:
        kind = 1;
        break;
    case EmgWorkRest:
        kind = 2;
        break;
    case Ets:
        kind = 3;
        break;
    case EmgDisplay:
        // The plain EMG display has no information page.
        return;
    }
    // The screen the information returns to: a fresh session of the same item.
    auto returnTo = [this]() -> DornaScreen::Ptr {
        const int coded = manager.codedLastUsed();
        switch (type) {
        case MultiPhase:
            return createMultiPhase(manager, manager.getLastUsedProg(coded), manager.getLastUsedMode(coded));
        case Template: {
            // Template items are numbered from the offset of mode 4: 12 is the custom shape, and 8
            // to 11 are templates 0 to 3; any other item rebuilds nothing.
            const int item = coded - manager.getModeOffset(4);
            if (item == 12) {
                return session_templateCustomScreen(manager);
            }
            return item >= 8 && item < 13 ? createTemplate(manager, uint8_t(item - 8)) : nullptr;
        }
        case EmgWorkRest:
            return createEmgWorkRest(manager);
        default:
            return createEts(manager);
        }
    };
    DornaScreen::Ptr info = session_infoScreen(manager, kind, programme, mode, returnTo);
    if (!info) {
        return;
    }
    // The manager's fields and the history change only once the information screen exists.
    manager.infoKind = uint8_t(kind);
    manager.currentProgramme = uint8_t(programme);
    manager.currentMode = uint8_t(mode);
    manager.appendScreenCode(SCREEN_CODE);
    switchScreen(std::shared_ptr<ecpp::Screen>(info));
}

void SessionScreen::showSettings() {
    if (type == EmgDisplay) {
        return;
    }
    if (type == Template) {
        manager.appendScreenCode(SCREEN_CODE);
        pushScreen(SCREEN_TEMPLATE_SETTINGS.name);
        return;
    }
    // The editor opens at the running phase.
    const int phase = std::clamp(manager.livePhase - 1, 0, KQ_PROGRAM_MAX_PHASES - 1);
    int editedProgramme = programme;
    int editedMode = mode;
    if (type == EmgWorkRest || type == Ets) {
        // Work/rest and ETS sessions edit the fixed programmes 16 and 17 in mode 1 rather than the
        // session's own.
        editedProgramme = type == EmgWorkRest ? 16 : 17;
        editedMode = 1;
    }
    DornaScreen::Ptr editor =
        session_customSettingsScreen(manager, editedProgramme, editedMode, type == MultiPhase, phase);
    if (!editor) {
        return;
    }
    manager.currentProgramme = uint8_t(editedProgramme);
    manager.currentMode = uint8_t(editedMode);
    manager.appendScreenCode(SCREEN_CODE);
    pushScreen(std::shared_ptr<ecpp::Screen>(editor));
}

void SessionScreen::showEmgSettings() {
    manager.appendScreenCode(SCREEN_CODE);
    // The right buttons are hidden and the tile widened before the push, so the session is in that
    // state when the settings screen returns.
    rightUp->setHidden(true);
    rightDown->setHidden(true);
    moveEmgSettingsTile(true);
    pushScreen(SCREEN_EMG_SETTINGS.name);
}
