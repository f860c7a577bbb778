// The session in the one-channel build: its wider bottom row of tiles, one trace, the EMG
// settings tile that stays in the bottom row, the start tile of a multi-phase EMG or ETS phase,
// the single value at the bottom and the trip-off notice.

#include "tests/rgb565_colours.h"
#include "tests/screens/session_fixture.h"

#include "widgets/graph_sample.h"
#include "widgets/ui_config.h"

namespace {


TEST_F(SessionTest, OneChannelLayout) {
    struct Case {
        SessionScreen::Type type;
        rect emgSettings;  // grid units
    };
    for (const Case& c : {Case{SessionScreen::EmgDisplay, {1, 25, 8, 5}}, Case{SessionScreen::EmgWorkRest, {1, 25, 8, 5}},
                          Case{SessionScreen::MultiPhase, {10, 25, 5, 5}}, Case{SessionScreen::Template, {1, 25, 8, 5}}}) {
        SCOPED_TRACE(int(c.type));
        make(c.type);
        EXPECT_TRUE(sameRect(session->emgSettingsTile->bound, gridToPixels(c.emgSettings)));
        EXPECT_TRUE(sameRect(session->stopTile->bound, gridToPixels({9, 25, 8, 5})));
        EXPECT_TRUE(sameRect(session->pauseTile->bound, gridToPixels({17, 25, 8, 5})));
        EXPECT_TRUE(sameRect(session->startTile->bound, gridToPixels({30, 9, 10, 9})));
        EXPECT_EQ(session->boxWidth, 88);
        EXPECT_TRUE(session->graph.traceOn[0]);
        EXPECT_FALSE(session->graph.traceOn[1]);
        EXPECT_EQ(session->graph.traceColours[0], 0xF800) << "the graph keeps its own trace colours";
    }

    // The tile stays in the bottom row whatever the right pair does.
    make(SessionScreen::MultiPhase);
    model.liveMode = 1;
    session->toggleThresholdButtons(900, 300);
    session->deserialize("0 1");
    session->showEmgSettings();
    EXPECT_TRUE(sameRect(session->emgSettingsTile->bound, gridToPixels({10, 25, 5, 5})));
}

TEST_F(SessionTest, OneChannelMarksOnlyItsTrace) {
    make(SessionScreen::EmgWorkRest);
    model.triggerEmg(10, 20);
    model.triggerWork();
    EXPECT_EQ(graph_marker(session->graph.traces[0].back()), GRAPH_MARK_WORK);
    EXPECT_EQ(graph_marker(session->graph.traces[1].back()), GRAPH_MARK_NONE);
}

TEST_F(SessionTest, OneChannelStartTileOfAStoppedEmgOrEtsPhase) {
    struct Case {
        uint8_t phaseType;
        bool running;
        bool startShown;
    };
    for (const Case& c : {Case{KQ_PHASE_EMG, false, true}, Case{KQ_PHASE_ETS_30, false, true},
                          Case{KQ_PHASE_STIM_CON, false, false}, Case{KQ_PHASE_EMG, true, false}}) {
        SCOPED_TRACE(int(c.phaseType));
        program({c.phaseType}, 1);
        running(c.running);
        make(SessionScreen::MultiPhase);
        screenIn();
        EXPECT_EQ(!session->startTile->isHidden(), c.startShown);
    }

    // Touching the start tile keeps the left pair shown in this layout.
    session->startTile->triggerTouchPressed(10, 10);
    EXPECT_FALSE(session->leftUp->isHidden());
}

TEST_F(SessionTest, OneChannelValueAndTripOffNotice) {
    make(SessionScreen::EmgWorkRest);
    model.liveMode = 1;
    model.channels[0].value = 1234;
    frame();
    EXPECT_GT(count(800, 816, 340, 140, kWhite), 200) << "the EMG value at the bottom";

    make(SessionScreen::MultiPhase);
    program({KQ_PHASE_STIM_CON}, 1);
    running(true);
    model.liveMode = 2;
    model.channels[0].value = 30;
    frame();
    EXPECT_NE(pixel(290, 160), 0xD69A);
    kqdev.tripOffFlags = 0x01;
    run(750);
    frame();
    EXPECT_EQ(pixel(290, 160), 0xD69A) << "the notice over the picture";
    run(750);
    frame();
    EXPECT_NE(pixel(290, 160), 0xD69A) << "blinked off";
}

}  // namespace
