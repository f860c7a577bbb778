// Code 24: the device starts the session of its last-used item, and the mirror shows a session
// screen of that kind; an item that is no session (a game) leaves the screen as it is.

#include "tests/app/app_fixture.h"

#include "screens/session/session_screen.h"

TEST_F(AppTest, CodeTwentyFourShowsTheSessionOfTheLastUsedItem) {
    makeApp();
    connect();
    struct Case {
        uint8_t coded;
        std::vector<uint8_t> modeAndProgramme;  // record bytes 2 and 3
        int kind;                               // -1: no session
    };
    const Case cases[] = {
        {87, {}, SessionScreen::EmgWorkRest}, {88, {}, SessionScreen::Ets},
        {89, {}, SessionScreen::EmgDisplay},  {94, {}, SessionScreen::Template},
        {98, {}, SessionScreen::Template},    {22, {2, 3}, SessionScreen::MultiPhase},
        {90, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.coded));
        send(screenRecord(19));
        turn();
        kqdev.coded_last_used = c.coded;
        send(screenRecord(24, c.modeAndProgramme));
        turn();
        const auto session = app->model.currentScreen<SessionScreen>();
        if (c.kind < 0) {
            EXPECT_EQ(session, nullptr);
            EXPECT_EQ(topName(), "settings");
            continue;
        }
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(int(session->type), c.kind);
        EXPECT_EQ(app->model.currentScreenId(), 24);
    }
    // The multi-phase session is titled with the programme of the record's bytes.
    EXPECT_EQ(app->model.currentScreen<SessionScreen>(), nullptr);
    kqdev.coded_last_used = 22;
    send(screenRecord(24, {2, 3}));
    turn();
    ASSERT_NE(app->model.currentScreen<SessionScreen>(), nullptr);
    EXPECT_EQ(app->model.currentScreen<SessionScreen>()->title, app->model.getStimProgramName(3, 2, false));
}
