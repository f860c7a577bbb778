// What the one-channel device shows differently on the EMG settings screen (no EMG.2 filter row)
// and in the custom programme editor (its own home-custom cycle, the hand-switch mode 5 and the
// one-channel button colour).

#include <gtest/gtest.h>

#include <memory>

#include "ecpp/object.h"
#include "model/program_catalogue.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_state.h"
#include "screens/programs/emg_settings_screen.h"
#include "screens/programs/stim_custom_settings.h"
#include "tests/widgets/frame_fixture.h"
#include "widgets/tile_colours.h"

namespace {

class OneChannelScreens : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        saved = dorna_custom;
    }
    void TearDown() override {
        dorna_custom = saved;
        FrameTest::TearDown();
    }
    TestDornaManager model;
    kqdevice_program saved{};
};

TEST_F(OneChannelScreens, EmgSettingsHaveNoSecondFilterRow) {
    kqdev.deviceEmgSettings = 0x0D;  // EMG.1 wide; the EMG.2 field is kept in the model byte all the same
    model.lockActive = 1;
    auto screen = ecpp::makeShared<EmgSettingsScreen>(model);
    EXPECT_EQ(model.emgSettings.emg2Filter, 3);
    EXPECT_EQ(screen->arrows[EmgSettingsScreen::ROW_EMG2_FILTER][0], nullptr);
    EXPECT_EQ(screen->arrows[EmgSettingsScreen::ROW_EMG2_FILTER][1], nullptr);
    for (auto row : {EmgSettingsScreen::ROW_MA_LIMIT, EmgSettingsScreen::ROW_EMG1_FILTER}) {
        EXPECT_EQ(screen->arrows[row][1]->colours[1], config_colors_TYPE07[1]);
    }
    EXPECT_EQ(screen->arrows[EmgSettingsScreen::ROW_CLICK_SOUND][1]->colours[1], config_colors_TYPE01[1]);
}

TEST_F(OneChannelScreens, EditorTakesTheOneChannelModes) {
    kqdevice_program& slot = kqdev.programs[2];  // home custom programme 3
    slot.count = 1;
    slot.phases[0] = kqdevice_phase_make(4, 10, 200, 5, 6, 8, 8, 600);
    auto home = ecpp::makeShared<STIMCustomSettings>(model, 3, 1, false, 0);
    EXPECT_EQ(home->parameterList->changeMode, PHASE_CHANGE_HOME_ONE_CHANNEL);
    EXPECT_TRUE(home->indicatorShown());
    EXPECT_EQ(dorna_custom.phases[0].type, 4);
    home->parameterList->switchEntry(1);
    EXPECT_EQ(dorna_custom.phases[0].type, 6);  // STIM SYN -> STIM MOD: no STIM ALT here
    home->draw();
    EXPECT_EQ(pixel(480, 244), 0x62B7);

    auto handSwitch = ecpp::makeShared<STIMCustomSettings>(model, 1, 5, false, 0);
    EXPECT_FALSE(handSwitch->indicatorShown());
    EXPECT_EQ(handSwitch->parameterList->changeMode, PHASE_CHANGE_HAND_SWITCH);
    EXPECT_FALSE(handSwitch->parameterList->typeChangeAllowed);
}

}  // namespace
