// Code 24: the device starts the session of its last-used item, and the mirror shows a session
// screen of that kind; an item that is no session (a game) leaves the screen as it is.

#include "tests/app/app_fixture.h"

TEST_F(AppTest, CodeTwentyFourShowsTheSessionOfTheLastUsedItem) {
    makeApp();
    connect();
    expectSessionKinds({
        {87, {}, SessionScreen::EmgWorkRest},
        {88, {}, SessionScreen::Ets},
        {89, {}, SessionScreen::EmgDisplay},
        {94, {}, SessionScreen::Template},
        {98, {}, SessionScreen::Template},
        {22, {2, 3}, SessionScreen::MultiPhase},
        {90, {}, -1},
    });
    // The multi-phase session is titled with the programme of the record's bytes.
    startSessionOf(22, {2, 3});
    ASSERT_NE(app->model.currentScreen<SessionScreen>(), nullptr);
    EXPECT_EQ(app->model.currentScreen<SessionScreen>()->title, app->model.getStimProgramName(3, 2, false));
}
