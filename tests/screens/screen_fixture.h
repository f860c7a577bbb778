#pragma once
// A screen test: the English texts loaded, a back frame of its own and the PC model, which
// records what the screens hand to it for the device (the preset and lock choices, the
// variables sent) instead of doing nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "i18n/i18n.h"
#include "ecpp/event_loop.h"
#include "model/builtin_tables.h"
#include "model/channels.h"
#include "model/screen_codes.h"
#include "model/test_dorna_manager.h"
#include "protocol/gf_variables.h"
#include "tests/widgets/touch_driver.h"
#include "widgets/dorna_screen.h"

class RecordingModel : public TestDornaManager {
public:
    void setPset(bool* flags) override { presetChoices.emplace_back(flags, flags + 8); }
    using TestDornaManager::setPset;
    void setLockPrograms(bool* locks) override { lockChoices.emplace_back(locks, locks + MODEL_LOCK_FLAG_COUNT); }
    void sendGFVariables(int) override { ++variablesSent; }
    void sendActionPacket(kqdev_action action, unsigned int) override { actions.push_back(action); }
    // The games' progress stays on the disk of the machine that runs the tests.
    void eraseGameData(int) override { ++gameDataErased; }

    std::vector<std::vector<bool>> presetChoices;
    std::vector<std::vector<bool>> lockChoices;
    std::vector<int> actions;
    int variablesSent = 0;
    int gameDataErased = 0;
};

class ScreenTest : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        loadEnglish();
    }

    // The built-in English table and the English programme texts of this build's catalogue.
    static void loadEnglish() {
        i18n_loadTranslationBlob(_file_base_en);
        const char* progdata = mirror_channels == 1 ? MIRROR_SOURCE_DIR "/assets/i18n/en/progdata-one-channel.kqt"
                                                    : MIRROR_SOURCE_DIR "/assets/i18n/en/progdata.kqt";
        ASSERT_EQ(i18n_loadTranslationFile(progdata), 1);
    }

    // Timers due by `ms` from now run, 10 ms at a time, as the application's turns run them.
    static void runFor(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            advance(10);
            ecpp::globalLoop.process();
        }
    }
    // A plain page standing in for a screen that the test leaves to others (home, date ...).
    void standIn(const ScreenName& screen) {
        model.registerScreenWith<DornaScreen, DornaManager&, unsigned char>(screen.name, model, screen.code);
    }

    // The device's programme-set byte, as the model reads it back.
    static void devicePresets(uint8_t byte) { gf_update_variable_in_state(50, &byte); }

    RecordingModel model;
};
