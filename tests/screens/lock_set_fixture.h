#pragma once
// The screens of the programme sets and the clinician lock under test: the English texts of
// this build loaded, over the recording model, which also keeps the preset and lock choices the
// screens hand to it for the device.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "model/builtin_tables.h"
#include "model/channels.h"
#include "model/model_programs.h"
#include "model/screen_codes.h"
#include "protocol/gf_variables.h"
#include "tests/screens/recorded_screen_fixture.h"
#include "widgets/dorna_screen.h"

class LockSetRecorder : public SystemCallRecorder {
public:
    void setPset(bool* flags) override {
        SystemCallRecorder::setPset(flags);
        presetChoices.emplace_back(flags, flags + 8);
    }
    using SystemCallRecorder::setPset;
    void setLockPrograms(bool* locks) override {
        note("setLockPrograms");
        lockChoices.emplace_back(locks, locks + MODEL_LOCK_FLAG_COUNT);
    }
    void sendGFVariables(int v) override { note("sendGFVariables " + std::to_string(v)); }

    std::vector<std::vector<bool>> presetChoices;
    std::vector<std::vector<bool>> lockChoices;
};

class LockSetScreenTest : public RecordedScreenTest<LockSetRecorder> {
protected:
    void SetUp() override {
        RecordedScreenTest::SetUp();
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
            after(10);
        }
    }
    // A plain page standing in for a screen that the test leaves to others (home, date ...).
    void standIn(const ScreenName& screen) {
        model.registerScreenWith<DornaScreen, DornaManager&, unsigned char>(screen.name, model, screen.code);
    }

    // The device's programme-set byte, as the model reads it back.
    static void devicePresets(uint8_t byte) { gf_update_variable_in_state(50, &byte); }
};
