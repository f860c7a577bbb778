// The live session: the model's events into the graph (samples, stimulation gaps, work and rest
// markers with the introduction of an ETS phase, the currents held at rest), the threshold
// buttons and their steps, start, stop and pause.

#include "tests/screens/session_fixture.h"

#include "widgets/graph_sample.h"

namespace {

TEST_F(SessionTest, EmgEventsFillTheTracesAndStimulationWorkMakesOneGap) {
    make(SessionScreen::EmgWorkRest);
    for (int i = 0; i < 10; ++i) {
        model.triggerEmg(unsigned(100 + i), unsigned(200 + i));
    }
    ASSERT_EQ(session->graph.traces[0].size(), 10u);
    EXPECT_EQ(graph_amplitude(session->graph.traces[0].back()), 109u);
    EXPECT_EQ(graph_amplitude(session->graph.traces[1].back()), 209u);

    model.triggerStimWork();
    model.triggerStimWork();  // no sample in between: still one gap
    EXPECT_EQ(session->graph.traces[0].size(), 10u + 45u);
    EXPECT_EQ(session->graph.traces[0].back(), GRAPH_GAP_SAMPLE);

    // Once the session is gone the model's events reach nothing of it.
    session.reset();
    model.triggerEmg(1, 2);
    model.triggerWork();
    model.triggerRest();
    model.triggerStimWork();
}

TEST_F(SessionTest, EtsPhaseMarksWorkAndRestFromItsSecondEventOn) {
    struct Case {
        SessionScreen::Type type;
        uint8_t phaseType;
        bool running;
        std::vector<int> markers;  // of the work, rest, work events in turn
    };
    const Case cases[] = {
        {SessionScreen::EmgWorkRest, KQ_PHASE_EMG, true, {1, 3, 1}},
        {SessionScreen::Ets, KQ_PHASE_ETS, true, {0, 3, 1}},
        {SessionScreen::MultiPhase, KQ_PHASE_ETS_23, true, {0, 3, 1}},
        {SessionScreen::MultiPhase, KQ_PHASE_STIM_CON, true, {1, 3, 1}},
        {SessionScreen::Ets, KQ_PHASE_ETS, false, {0, 0, 0}},  // before the device runs: introduction only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type) * 100 + c.phaseType);
        kqdev_reset(&kqdev);
        running(c.running);
        program({c.phaseType}, 1);
        make(c.type);
        std::vector<int> markers;
        for (int i = 0; i < 3; ++i) {
            model.triggerEmg(10, 10);
            if (i % 2 == 0) {
                model.triggerWork();
            } else {
                model.triggerRest();
            }
            markers.push_back(graph_marker(session->graph.traces[0].back()));
        }
        EXPECT_EQ(markers, c.markers);
    }

    // A stop starts the introduction again.
    running(true);
    program({KQ_PHASE_ETS}, 1);
    make(SessionScreen::Ets);
    model.triggerWork();
    model.triggerRest();
    EXPECT_EQ(session->etsIntroCount, 2);
    session->stopButtonPressed(false);
    EXPECT_EQ(session->etsIntroCount, 0);
}

TEST_F(SessionTest, RestHoldsTheLastCurrentsWhileTheDeviceHoldsThem) {
    make(SessionScreen::MultiPhase);
    const int last[4] = {11, 22, 33, 44};
    std::copy(last, last + 4, session->graph.lastCurrents);
    model.triggerRest();
    EXPECT_EQ(session->graph.heldCurrents[3], 0);
    kqdev.stimStatus |= 0x20;
    model.triggerRest();
    EXPECT_EQ(std::vector<int>(session->graph.heldCurrents, session->graph.heldCurrents + 4),
              (std::vector<int>{11, 22, 33, 44}));
}

TEST_F(SessionTest, ThresholdButtonsStepTheChannelTheyActOn) {
    make(SessionScreen::EmgWorkRest);
    model.liveThreshold[0] = 1500;
    model.liveThreshold[1] = 800;
    session->thresholdStep(true, false);
    session->thresholdStep(false, true);
    session->graph.traceOn[0] = false;
    session->thresholdStep(true, true);  // the left pair takes channel 2 when channel 1 is off
    session->graph.traceOn[1] = false;
    session->thresholdStep(true, true);  // nothing shown: nothing stepped
    session->thresholdStep(false, true);
    const std::vector<std::pair<unsigned, unsigned>> expected = {{1400, 800}, {1500, 810}, {1500, 810}};
    EXPECT_EQ(model.thresholdCalls, expected);

    // Held: a step at once, then one every 300 ms with a growing repeat count.
    session->graph.traceOn[0] = true;
    model.thresholdCalls.clear();
    session->leftUp->triggerStartedPressing();
    session->leftUp->runDeferred();
    run(300);
    run(300);
    ASSERT_EQ(model.thresholdCalls.size(), 3u);
    EXPECT_EQ(session->repeatCount, 2);
    session->leftUp->triggerStoppedPressing();
    session->leftUp->runDeferred();
    run(900);
    EXPECT_EQ(model.thresholdCalls.size(), 3u);
    EXPECT_EQ(session->repeatCount, 0);
}

TEST_F(SessionTest, TouchingTheGraphShowsAndHidesThePairOfItsHalf) {
    make(SessionScreen::EmgWorkRest);
    screenIn();
    model.liveMode = 1;
    session->toggleThresholdButtons(300, 300);
    EXPECT_FALSE(session->leftUp->isHidden());
    session->toggleThresholdButtons(300, 300);  // away from the edge: hidden again
    EXPECT_TRUE(session->leftUp->isHidden());
    session->toggleThresholdButtons(900, 300);
    EXPECT_FALSE(session->rightDown->isHidden());
    session->toggleThresholdButtons(1200, 300);  // at the edge, over the buttons: they stay
    EXPECT_FALSE(session->rightDown->isHidden());
    session->toggleThresholdButtons(900, 300);
    EXPECT_TRUE(session->rightDown->isHidden());

    // The device shows channel 1 only: the whole graph is the left half.
    kqdev.deviceEmgSettings = 0x08;
    session->toggleThresholdButtons(900, 300);
    EXPECT_TRUE(session->rightUp->isHidden());
    EXPECT_FALSE(session->leftUp->isHidden());

    // Stimulating: touches do nothing.
    model.liveMode = 2;
    session->toggleThresholdButtons(300, 300);
    EXPECT_FALSE(session->leftUp->isHidden());
}

TEST_F(SessionTest, MultiPhaseTileMovesAsideForTheRightPair) {
    make(SessionScreen::MultiPhase);
    screenIn();
    model.liveMode = 1;
    session->toggleThresholdButtons(800, 500);
    EXPECT_FALSE(session->rightUp->isHidden());
    EXPECT_EQ(session->emgSettingsTile->getTileRect().w, 5);
    session->toggleThresholdButtons(700, 500);
    EXPECT_TRUE(session->rightUp->isHidden());
    EXPECT_EQ(session->emgSettingsTile->getTileRect().w, 10);
    // A touch on the tile itself (frame x 928 + 16, y 224 + 16) is the tile's.
    session->toggleThresholdButtons(928 + 16 - 260, 224 + 16 - 128);
    EXPECT_TRUE(session->rightUp->isHidden());
}

TEST_F(SessionTest, StartAndStopSwapTheControls) {
    make(SessionScreen::EmgWorkRest);
    model.liveMode = 1;
    model.triggerEmg(5, 5);
    session->startButtonPressed();
    EXPECT_FALSE(session->stopped);
    EXPECT_TRUE(session->graph.traces[0].empty());
    EXPECT_FALSE(session->stopTile->isHidden());
    EXPECT_TRUE(session->settingsTile->isHidden());
    EXPECT_TRUE(session->infoTile->isHidden());
    EXPECT_FALSE(session->infoLine->isHidden());
    EXPECT_EQ(session->infoLine->text, "Relax");

    session->leftUp->setHidden(false);
    session->stopButtonPressed(false);
    EXPECT_TRUE(session->stopped);
    EXPECT_TRUE(session->stopTile->isHidden());
    EXPECT_FALSE(session->startTile->isHidden()) << "a stop fades the start tile in";
    EXPECT_TRUE(session->infoLine->isHidden());
    EXPECT_TRUE(session->leftUp->isHidden());
    EXPECT_FALSE(session->settingsTile->isHidden());

    // While the model blocks starts nothing happens.
    model.startBlocked = 1;
    session->startButtonPressed();
    EXPECT_TRUE(session->stopped);
}

TEST_F(SessionTest, PauseFreezesOnlyTheOpenDisplay) {
    make(SessionScreen::EmgDisplay);
    model.triggerEmg(5, 5);
    session->pause(false);
    EXPECT_EQ(session->pauseSelector, 1);
    EXPECT_TRUE(session->graph.frozen);
    EXPECT_EQ(graph_marker(session->graph.traces[0].back()), GRAPH_MARK_PAUSE);
    EXPECT_TRUE(session->pauseTile->isHidden());
    EXPECT_FALSE(session->resumeTile->isHidden());
    model.triggerEmg(6, 6);
    EXPECT_EQ(session->graph.traces[0].size(), 1u);
    session->resume(false);
    EXPECT_FALSE(session->graph.frozen);
    EXPECT_FALSE(session->pauseTile->isHidden());
    EXPECT_TRUE(session->resumeTile->isHidden());

    make(SessionScreen::EmgWorkRest);
    session->pause(false);
    model.triggerEmg(6, 6);
    EXPECT_FALSE(session->graph.frozen);
    EXPECT_EQ(session->graph.traces[0].size(), 1u);
}

}  // namespace
