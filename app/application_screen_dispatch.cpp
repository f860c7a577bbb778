// Following the device to the screen it shows: a registry name, or a screen that the
// application builds itself with arguments from the change-screen record and the model, or a
// session that the device starts.
//
// Every screen the application builds is made here. While a screen's class does not exist yet,
// its construction below is left out and yields no screen: the mirror then keeps the screen it
// shows (the model's settings for a session are still made current).

#include <algorithm>
#include <cstdint>

#include "app/screen_dispatch.h"
#include "app/test_ui_application.h"
#include "protocol/device_state.h"
#include "screens/programs/condition_application_screen.h"
#include "screens/programs/emg_programmes.h"
#include "screens/programs/info_screen.h"
#include "screens/programs/stim_custom_settings.h"
#include "screens/programs/stim_programmes.h"
#include "screens/session/session_screen.h"
#include "screens/session/stats_screen2.h"
#include "screens/session/template_stats_screen.h"
#include "screens/system/keyboard_screen.h"
#include "screens/system/wrong_password_screen.h"

namespace {

// Payload byte n of the change-screen record as an int.
int arg(const uint8_t* record, int n) { return int(record[n]); }

// The fixed EMG items of mode 4, by their distance from the mode's first index.
constexpr int EMG_ITEM_WORK_REST = 1;
constexpr int EMG_ITEM_ETS = 2;
constexpr int EMG_ITEM_OPEN_DISPLAY = 3;
constexpr int EMG_ITEM_FIRST_TEMPLATE = 8;   // four fixed templates,
constexpr int EMG_ITEM_CUSTOM_TEMPLATE = 12;  // then the custom shape (template 4)

}  // namespace

void TestUIApplication::showScreen(const std::shared_ptr<ecpp::Screen>& screen) {
    if (screen) {
        model.switchScreen(screen);
    }
}

void TestUIApplication::dispatchScreen(uint8_t code, const uint8_t* record) {
    const ScreenDispatch d = screen_dispatchOf(code);
    if (d.name != nullptr) {
        model.switchScreen(d.name);  // an unregistered name prints "missing screen: <name>"
        return;
    }
    if (d.build == SCREEN_BUILD_SESSION_START) {
        startSession(record);
        return;
    }
    if (d.build != SCREEN_BUILD_NONE) {
        showScreen(buildScreen(d.build, record));
    }
}

std::shared_ptr<ecpp::Screen> TestUIApplication::buildSessionStatistics() {
    return ecpp::makeShared<StatsScreen2>(model, std::string(StatsScreen2::SOURCE_DEVICE));
}

std::shared_ptr<ecpp::Screen> TestUIApplication::buildScreen(ScreenBuild build, const uint8_t* record) {
    (void)record;
    switch (build) {
    case SCREEN_BUILD_EMG_PROGRAMMES: {
        auto screen = ecpp::makeShared<EMGProgrammes>(model);
        screen->processEvents(SessionScreen::createEmgDisplay(model), SessionScreen::createEmgWorkRest(model),
                              SessionScreen::createEts(model));
        return screen;
    }
    case SCREEN_BUILD_CONDITION_APPLICATION:
        // kind, programme, mode, application text
        return ecpp::makeShared<ConditionApplicationScreen>(model, arg(record, 4), arg(record, 3), arg(record, 2),
                                                            record[5] != 0);
    case SCREEN_BUILD_INFO:
        // kind, programme, mode; no session screen: the device shows the page on its own
        return ecpp::makeShared<InfoScreen>(model, arg(record, 4), arg(record, 3), arg(record, 2));
    case SCREEN_BUILD_SESSION_STATISTICS:
        return buildSessionStatistics();
    case SCREEN_BUILD_KEYBOARD:
        // Over the fields that the device's keyboard record keeps current; no password mode: the
        // device sends its shown text already masked.
        return ecpp::makeShared<KeyboardScreen>(model, model.keyboardTitle, model.keyboardShift, model.keyboardNumbers,
                                                model.keyboardInput, model.keyboardShown, false, false);
    case SCREEN_BUILD_STIM_PROGRAMMES:
        // mode
        return ecpp::makeShared<STIMProgrammes>(model, arg(record, 2), false);
    case SCREEN_BUILD_STIM_CUSTOM_SETTINGS:
        // programme, mode, flag, phase index (the running phase is 1-based, 0 before the first report)
        return ecpp::makeShared<STIMCustomSettings>(model, arg(record, 3), arg(record, 2), false,
                                                    std::max(0, model.livePhase - 1));
    case SCREEN_BUILD_TEMPLATE_STATISTICS:
        // trials, score, time
        return ecpp::makeShared<TemplateStatsScreen>(model, arg(record, 2), arg(record, 3), arg(record, 4));
    case SCREEN_BUILD_WRONG_PASSWORD:
        // the kind is byte 8 of this record, kept in screenParams[2]
        return ecpp::makeShared<WrongPasswordScreen>(model, model.screenParams[2]);
    case SCREEN_BUILD_NONE:
    case SCREEN_BUILD_SESSION_START:
        break;
    }
    return nullptr;
}

void TestUIApplication::startSession(const uint8_t* record) {
    const int coded = kqdev.coded_last_used;
    const int mode = model.getLastUsedMode(coded);
    const int prog = model.getLastUsedProg(coded);
    if (mode >= 0 && mode != 4 && prog > 0) {
        // A stimulation programme of a programme mode; 6 in bytes 2-3 is the hand-switch programme.
        if ((record[2] | record[3] << 8) == 6) {
            model.setStimRemoteProgram();
        }
        model.setStimProgram(prog, mode, true);
        showScreen(SessionScreen::createMultiPhase(model, arg(record, 3), arg(record, 2)));
    }
    // The EMG items are counted from the first index of mode 4 in every build (87 and up with
    // four and two channels, 71 and up with one). The EMG and ETS programmes are taken through
    // setEmg and setEts: as mode 1's programmes 16 and 17 they would be custom slots 15 and 16
    // in the one-channel build, whose mode 1 starts at GF variable 0.
    const int item = coded - model.getModeOffset(4);
    switch (item) {
    case EMG_ITEM_WORK_REST:
        model.setEmg();
        showScreen(SessionScreen::createEmgWorkRest(model));
        break;
    case EMG_ITEM_ETS:
        model.setEts();
        showScreen(SessionScreen::createEts(model));
        break;
    case EMG_ITEM_OPEN_DISPLAY:
        model.setEmg();
        showScreen(SessionScreen::createEmgDisplay(model));
        break;
    default:
        if (item >= EMG_ITEM_FIRST_TEMPLATE && item <= EMG_ITEM_CUSTOM_TEMPLATE) {
            const unsigned char t = static_cast<unsigned char>(item - EMG_ITEM_FIRST_TEMPLATE);
            model.setTemplate(t);
            showScreen(SessionScreen::createTemplate(model, t));
        }
        break;
    }
}
