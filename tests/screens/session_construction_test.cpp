// The five kinds of session in the four-channel build: which elements each places, where, and
// which start hidden; the titles; the screen-in.

#include "tests/screens/session_fixture.h"

#include "widgets/ui_config.h"

namespace {

// Each case builds one kind through the fixture's make and checks which children sit in the
// session's item list, which start hidden and where they stand. Only the multi-phase kind moves
// the left buttons to x 280 and shrinks the graph and info line right of x 260.
TEST_F(SessionTest, EachKindPlacesItsElements) {
    struct Case {
        SessionScreen::Type type;
        bool infoAndSettings;  // the information and settings tiles are on the screen
        bool barGraph;         // the bar-graph tile is on the screen
        bool pauseShown;
        int leftButtonsX;
        rect graph;
        rect emgSettings;  // grid units
        rect infoLine;
    };
    // The wide graph spans the full 1280-pixel width from y 128 and is 660 high, so it ends at y
    // 788.
    const rect wide{0, 128, 1280, 660};
    const rect narrow{260, 128, 1020, 660};
    // Open display is the only kind with the bar graph and a shown pause tile, and the only one
    // without the information and settings tiles.
    const Case cases[] = {
        {SessionScreen::EmgDisplay, false, true, true, 20, wide, {14, 25, 5, 5}, {120, 160, 1080, 660}},
        {SessionScreen::EmgWorkRest, true, false, false, 20, wide, {14, 25, 5, 5}, {120, 160, 1080, 660}},
        {SessionScreen::Ets, true, false, false, 20, wide, {14, 25, 5, 5}, {120, 160, 1080, 660}},
        {SessionScreen::MultiPhase, true, false, false, 280, narrow, {29, 7, 10, 5}, {400, 160, 800, 660}},
        {SessionScreen::Template, true, false, false, 20, wide, {14, 25, 5, 5}, {120, 160, 1080, 660}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        make(c.type);
        // All five kinds share screen code 24.
        EXPECT_EQ(session->screenId, 24);
        EXPECT_TRUE(session->drawsBackground);
        EXPECT_EQ(added(session->infoTile.get()), c.infoAndSettings);
        EXPECT_EQ(added(session->settingsTile.get()), c.infoAndSettings);
        EXPECT_EQ(added(session->barGraphTile.get()), c.barGraph);
        EXPECT_EQ(!session->pauseTile->isHidden(), c.pauseShown);
        EXPECT_TRUE(session->resumeTile->isHidden());
        EXPECT_TRUE(added(session->header.get()));
        EXPECT_TRUE(added(session->emgSettingsTile.get()));
        EXPECT_TRUE(sameRect(session->graph.bound, c.graph));
        // gridToPixels multiplies by 32, so {14, 25, 5, 5} becomes {448, 800, 160, 160}.
        EXPECT_TRUE(sameRect(session->emgSettingsTile->bound, gridToPixels(c.emgSettings)));
        EXPECT_TRUE(sameRect(session->infoLine->bound, c.infoLine));

        // The threshold buttons: 180 x 160, the right pair hidden.
        EXPECT_TRUE(sameRect(session->leftUp->bound, rect{int16_t(c.leftButtonsX), 208, 180, 160}));
        // The down button sits 280 pixels below the up button. The right pair keeps x 1096 in
        // every kind, even while hidden.
        EXPECT_TRUE(sameRect(session->leftDown->bound, rect{int16_t(c.leftButtonsX), 488, 180, 160}));
        EXPECT_TRUE(sameRect(session->rightUp->bound, rect{1096, 208, 180, 160}));
        EXPECT_TRUE(session->rightUp->isHidden());
        EXPECT_TRUE(session->rightDown->isHidden());

        // Start and stop wait for a run; the start tile is not shown before a stop fades it in.
        EXPECT_TRUE(added(session->startTile.get()));
        // The start tile is already among the children but hidden, so a later stop can fade it in
        // without adding it.
        EXPECT_TRUE(session->startTile->isHidden());
        EXPECT_TRUE(sameRect(session->startTile->bound, gridToPixels(config_button_start_coords)));
        EXPECT_TRUE(session->stopTile->isHidden());
        EXPECT_TRUE(sameRect(session->stopTile->bound, gridToPixels(config_button_stop_coords)));
        EXPECT_TRUE(session->stopped);
        EXPECT_EQ(session->pauseSelector, 2);

        // Both traces in the channels' colours.
        EXPECT_TRUE(session->graph.traceOn[0]);
        EXPECT_TRUE(session->graph.traceOn[1]);
        EXPECT_EQ(session->graph.traceColours[0], config_color_channel_1);
        EXPECT_EQ(session->graph.traceColours[1], config_color_channel_2);
        // Only the template kind turns on the graph's template mode.
        EXPECT_EQ(session->graph.templateMode, c.type == SessionScreen::Template);
        EXPECT_EQ(session->boxWidth, 82);
        EXPECT_EQ(session->boxHeight, 43);
    }
}

// The titles come from the US English tables that SetUp loads.
TEST_F(SessionTest, TitlesOfTheKinds) {
    EXPECT_EQ(SessionScreen::createEmgDisplay(model)->title, "Open Display");
    EXPECT_EQ(SessionScreen::createEmgWorkRest(model)->title, "Work / Rest");
    EXPECT_EQ(SessionScreen::createEts(model)->title, "ETS");
    EXPECT_EQ(SessionScreen::createTemplate(model, 4)->title, "Custom Shape");
    EXPECT_EQ(SessionScreen::createTemplate(model, 5)->title, "") << "there are five templates";
    // The expected title is looked up from the model with the same indexes, so the check holds
    // whatever that name is.
    EXPECT_EQ(SessionScreen::createMultiPhase(model, 3, 2)->title, model.getStimProgramName(3, 2, false));
}

// Building a session resets both fields to 0. A start request or template state set before the
// screen existed does not carry into it.
TEST_F(SessionTest, BuildingTakesTheStartRequestAndTheTemplateRunAway) {
    model.startRequest = 1;
    model.templateState = 6;
    make(SessionScreen::Template);
    EXPECT_EQ(model.startRequest, 0);
    EXPECT_EQ(model.templateState, 0);
}

// Samples fed before screen-in must be gone from trace 0 afterwards.
TEST_F(SessionTest, ScreenInEmptiesTheGraphAndHidesTheThresholdButtons) {
    make(SessionScreen::EmgWorkRest);
    model.triggerEmg(100, 200);
    session->leftUp->setHidden(false);
    session->rightDown->setHidden(false);
    screenIn();
    EXPECT_TRUE(session->graph.traces[0].empty());
    EXPECT_TRUE(session->leftUp->isHidden());
    EXPECT_TRUE(session->rightDown->isHidden());
    EXPECT_TRUE(session->active);

    // graphActive is set after the screen-out is triggered but before the deferred work runs. Its
    // clearing therefore comes from the screen-out handler itself.
    session->triggerScreenOut();
    model.graphActive = true;
    session->runAllDeferred();
    EXPECT_FALSE(session->active);
    EXPECT_FALSE(model.graphActive);
}

// The frame rate stays at 50, while nextFrameTime is pulled back from now + 20 to now.
TEST_F(SessionTest, LeavingTheScreenKeepsTheFrameLimit) {
    make(SessionScreen::EmgWorkRest);
    model.frameRate = 50;
    model.nextFrameTime = sessiontest::now + 20;
    session->triggerScreenOut();
    session->runAllDeferred();
    EXPECT_EQ(model.frameRate, 50);
    EXPECT_EQ(model.nextFrameTime, sessiontest::now) << "the next screen's first frame comes at once";
}

}  // namespace
