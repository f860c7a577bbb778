#pragma once
// A screen test: the English texts loaded, a back frame of its own and the PC model, which
// records what the screens hand to it for the device (the preset and lock choices, the
// variables sent) instead of doing nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "i18n/i18n.h"
#include "model/builtin_tables.h"
#include "model/test_dorna_manager.h"
#include "protocol/gf_variables.h"
#include "tests/widgets/touch_driver.h"

class RecordingModel : public TestDornaManager {
public:
    void setPset(bool* flags) override { presetChoices.emplace_back(flags, flags + 8); }
    using TestDornaManager::setPset;
    void setLockPrograms(bool* locks) override { lockChoices.emplace_back(locks, locks + MODEL_LOCK_FLAG_COUNT); }
    void sendGFVariables(int) override { ++variablesSent; }

    std::vector<std::vector<bool>> presetChoices;
    std::vector<std::vector<bool>> lockChoices;
    int variablesSent = 0;
};

class ScreenTest : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        loadEnglish();
    }

    // The built-in English table and the English programme texts of the four-channel catalogue.
    static void loadEnglish() {
        i18n_loadTranslationBlob(_file_base_en);
        ASSERT_EQ(i18n_loadTranslationFile(MIRROR_SOURCE_DIR "/assets/i18n/en/progdata.kqt"), 1);
    }

    // The device's programme-set byte, as the model reads it back.
    static void devicePresets(uint8_t byte) { gf_update_variable_in_state(50, &byte); }

    RecordingModel model;
};
