// The programme lists the application builds for the device: code 22 with the mode of record
// byte 2, code 3 as the EMG list, each built again only when the code changes.

#include <gtest/gtest.h>

#include "screens/programs/emg_programmes.h"
#include "screens/programs/stim_programmes.h"
#include "tests/app/app_fixture.h"

TEST_F(AppTest, TheDevicesProgrammeListsAreBuiltWithTheirMode) {
    makeApp();
    connect();
    TestDornaManager& model = app->model;
    for (uint8_t mode : {5, 1, 0, 200}) {
        SCOPED_TRACE(int(mode));
        send(screenRecord(3));
        turn();
        runFor(300);
        const auto emg = model.currentScreen<EMGProgrammes>();
        ASSERT_NE(emg, nullptr);
        EXPECT_EQ(emg->screenId, 3);

        send(screenRecord(22, {mode}));
        turn();
        runFor(300);
        const auto list = model.currentScreen<STIMProgrammes>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->screenId, 22);
        EXPECT_EQ(list->list->mode, mode);
        EXPECT_EQ(list->list->custom, mode == 1);

        // The same code again with another mode keeps the list the device shows.
        send(screenRecord(22, {2}));
        turn();
        runFor(300);
        EXPECT_EQ(model.currentScreen<STIMProgrammes>(), list);
    }
}
