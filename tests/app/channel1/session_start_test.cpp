// The one-channel build starts the sessions of its own EMG items: they follow the first index of
// its mode 4 (70), and the EMG and ETS programmes are the device's GF variables 35 and 36 although
// its home-custom mode keeps its programmes in GF variables 0..9.

#include "tests/app/app_fixture.h"

TEST_F(AppTest, SessionStartOfTheOneChannelEmgItems) {
    makeApp();
    connect();
    ASSERT_EQ(app->model.getModeOffset(4), 70);
    expectSessionStarts({
        {71, 135, 0}, {72, 136, 0}, {73, 135, 0}, {74, 0, 0}, {77, 0, 0},
        {78, 0, 10}, {82, 0, 14},
        {88, 0, 0}, {89, 0, 0}, {96, 0, 0},  // beyond this build's items
        {9, 102, 0},  // a home-custom programme: slot 2
    });
}

TEST_F(AppTest, OneChannelSessionScreensOfTheEmgItems) {
    makeApp();
    connect();
    expectSessionKinds({
        {71, {}, SessionScreen::EmgWorkRest},
        {72, {}, SessionScreen::Ets},
        {73, {}, SessionScreen::EmgDisplay},
        {78, {}, SessionScreen::Template},
        {82, {}, SessionScreen::Template},  // the custom shape
        {74, {}, -1},                       // a game
        {3, {0, 3}, SessionScreen::MultiPhase},
    });
}
