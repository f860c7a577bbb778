// The device's code 23 builds the custom programme editor for the programme and mode of its
// record, on the phase the device runs (the first phase before any phase was reported).

#include "screens/programs/stim_custom_settings.h"
#include "tests/app/app_fixture.h"

TEST_F(AppTest, CustomProgrammeEditorOpensOnTheRunningPhase) {
    makeApp();
    connect();
    struct Case {
        uint8_t phaseReported;
        int shown;
    };
    for (const Case c : {Case{3, 2}, Case{0, 0}}) {
        SCOPED_TRACE(int(c.phaseReported));
        kqdev.phase_hi = c.phaseReported;
        send(screenRecord(19));  // away first, so that code 23 is a change of screen
        turn();
        send(screenRecord(23, {1, 3}));  // mode 1, programme 3
        runFor(300);
        const auto editor = app->model.currentScreen<STIMCustomSettings>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->programme, 3);
        EXPECT_EQ(editor->mode, 1);
        EXPECT_EQ(editor->phaseIndex, c.shown);
        EXPECT_EQ(app->model.currentScreenId(), 23);
    }
}
