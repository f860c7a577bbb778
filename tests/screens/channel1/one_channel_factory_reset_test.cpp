// The one-channel factory reset: the device's twelve home custom programmes go into their slots
// (GF variables 0 to 11, where this build keeps mode 1), and the default EMG and ETS programmes
// into the EMG and ETS slots themselves (GF variables 35 and 36), which mode 1's programmes 15
// and 16 do not reach in this build.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "model/program_catalogue.h"
#include "protocol/device_state.h"
#include "screens/system/factory_reset.h"
#include "tests/screens/system_call_recorder.h"

namespace {

class OneChannelFactoryReset : public testing::Test {
protected:
    void SetUp() override { kqdev_reset(&kqdev); }
    void TearDown() override { kqdev_reset(&kqdev); }

    static bool holds(int slot, const kqdevice_program& program) {
        return std::memcmp(&kqdev.programs[slot], &program, sizeof program) == 0;
    }

    SystemCallRecorder model;
};

TEST_F(OneChannelFactoryReset, DefaultsGoIntoTheEmgAndEtsSlotsThemselves) {
    kqdevice_program untouched{};
    std::memset(&untouched, 0x5A, sizeof untouched);
    for (int slot = 0; slot <= 36; ++slot) {
        kqdev.programs[slot] = untouched;
    }
    kqdev.mute = 1;
    model.promptsMuted = true;

    factoryReset_run(model);

    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(holds(i, *dorna_program(6 + i))) << "slot " << i;
    }
    EXPECT_TRUE(holds(35, dorna_emg_custom));
    EXPECT_TRUE(holds(36, dorna_ets_custom));
    for (int slot = 12; slot <= 34; ++slot) {
        EXPECT_TRUE(holds(slot, untouched)) << "slot " << slot;  // among them 15 and 16
    }
    // The programmes reach the model in order, the defaults not through it.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(model.calls[size_t(i)], "setCustomProgram " + SystemCallRecorder::programName(dorna_program(6 + i)) +
                                              " " + std::to_string(i) + " 1");
    }
    EXPECT_EQ(model.calls[12], "setTemplateCustomPattern 1 0");
    EXPECT_EQ(std::count_if(model.calls.begin(), model.calls.end(),
                            [](const std::string& call) { return call.rfind("setCustomProgram", 0) == 0; }),
              12);
    // The prompts are unmuted in the model; the device state record keeps the device's mute.
    EXPECT_FALSE(model.promptsMuted);
    EXPECT_EQ(kqdev.mute, 1);
}

}  // namespace
