#pragma once
// Screens over the PC model on a frame and a clock of the test's own, with the model's commands
// recorded as they are called, the screen stack settled on demand and the texts the screens
// look up loaded.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ecpp/event_loop.h"
#include "i18n/i18n.h"
#include "protocol/device_state.h"
#include "tests/screens/system_call_recorder.h"
#include "tests/widgets/touch_driver.h"

// The recording model, with the commands of the programme lists written down too.
class RecordingModel : public SystemCallRecorder {
public:
    void setStimRemoteProgram() override {
        note("setStimRemoteProgram");
        TestDornaManager::setStimRemoteProgram();
    }
    void setEmgWorkRest() override { note("setEmgWorkRest"); }
    void setLastUsedItems(int item) override { note("setLastUsedItems " + std::to_string(item)); }
    void sendGFVariables(int id) override { note("sendGFVariables " + std::to_string(id)); }
    void setCustomProgramName(int index, std::string name) override {
        note("setCustomProgramName " + std::to_string(index) + " " + name);
    }
    void startFluiScript(const char* path, int game) override {
        note(std::string("startFluiScript ") + path + " " + std::to_string(game));
    }
};

class ScreensTest : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        ecpp::globalLoop.timers.clear();
        i18n_loadTranslationData(
            "PelvicFloor Pelvic Floor\nPelvicFloor6 Pelvic Floor Basic\nHomeCustom Home Custom\n4TensTile TENS\nHandSwitchMode Hand Switch\n"
            "Preset Preset\nCustom Custom\nnameTooShort Name too short\nChooseEmg Select EMG protocol:\n"
            "EmgGames Biofeedback Games\nTemplates Templates\nGames Games\nOpenDisplay Open Display\n"
            "WorkSlashRest Work / Rest\nBunny Bunny\nPlane Plane\nRoseWR Rose (Work/Rest)\n"
            "RoseRelaxation Rose (Relaxation)\nMirrorGamesNotAvailable The games are not available.\n");
    }

    // Completes pending screen switches (they wait 200 ms) and delivers the deferred events of the model and of
    // the screens given.
    template <class... Screens>
    void settle(const Screens&... screens) {
        (screens->runAllDeferred(), ...);
        advance(200);
        ecpp::globalLoop.process();
        model.runDeferred();
        (screens->runAllDeferred(), ...);
        if (auto top = model.currentScreen()) {
            top->runAllDeferred();
        }
    }

    // Sets the lock flags of global indexes `indexes` and turns the lock on.
    void lockTo(std::initializer_list<int> indexes) {
        for (bool& flag : model.lockFlags) {
            flag = false;
        }
        for (int i : indexes) {
            model.lockFlags[i] = true;
        }
        model.lockActive = 1;
    }

    RecordingModel model;
};
