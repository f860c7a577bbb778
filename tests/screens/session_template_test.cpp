// The template run on the test's clock: the initial stage, the trials every 10 s with their
// markers, the run's score from the trials' scores, the end with its result codes and result
// screen, a run of no trials, and a stop in the middle.

#include "tests/screens/session_fixture.h"

#include <cstring>

#include "screens/session/template_stats_screen.h"
#include "widgets/graph_sample.h"

namespace {

class TemplateRun : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        kqdev.coded_last_used = uint8_t(model.getModeOffset(4) + 8 + 1);  // template 1
        model.templates[1].points[0] = 77;
        model.templateTrials = 5;
        model.templateLineWidth = 4;
        make(SessionScreen::Template);
        start = sessiontest::now;
        session->startButtonPressed();
    }
    // The clock at `ms` after the start, a sample (unless told otherwise), and a frame.
    void at(uint32_t ms, bool sample = true) {
        sessiontest::now = start + ms;
        if (sample) {
            model.triggerEmg(50, 50);
        }
        frame();
    }
    uint32_t start = 0;
};

TEST_F(TemplateRun, StagesTrialsAndResult) {
    EXPECT_EQ(model.templateState, 5);
    EXPECT_EQ(model.templateTrial, 0);
    EXPECT_EQ(session->graph.window, 256 - 4);
    EXPECT_EQ(model.templatePattern.points[0], 77) << "the last-used template is the one followed";

    at(5000);
    EXPECT_EQ(model.templateState, 5);
    EXPECT_EQ(session->infoLine->text, "Relax and get ready");
    at(10001);
    EXPECT_EQ(model.templateState, 6);
    EXPECT_EQ(model.templateTrial, 1);
    EXPECT_EQ(graph_marker(session->graph.traces[0].back()), GRAPH_MARK_FIRST_TRIAL);

    // The trials score 80, 60, 40, 20 and 100: the run scores their mean.
    const int trialScores[] = {80, 60, 40, 20, 100};
    for (int trial = 1; trial <= 5; ++trial) {
        at(uint32_t(10000 * trial + 9999), false);
        EXPECT_EQ(model.templateTrial, trial);
        session->graph.trialScoreSum = trialScores[trial - 1] * 7;
        session->graph.trialSamples = 7;
        at(uint32_t(10000 * (trial + 1)), false);
        if (trial < 5) {
            EXPECT_EQ(model.templateTrial, trial + 1);
            EXPECT_EQ(graph_marker(session->graph.traces[0].back()), GRAPH_MARK_TRIAL);
        }
    }
    EXPECT_EQ(model.templateState, 0);
    EXPECT_EQ(model.templateTrial, 1);
    EXPECT_EQ(model.currentProgramme, 60);
    EXPECT_EQ(model.currentMode, 5);
    EXPECT_EQ(model.infoKind, 5);
    ASSERT_FALSE(model.screenCodeHistory.empty());
    EXPECT_EQ(model.screenCodeHistory.back(), 14);
    // The result opens over the session: five trials, the score, five tens of seconds.
    const auto result = model.currentScreen<TemplateStatsScreen>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->trials, 5);
    EXPECT_EQ(result->score, 60);
    EXPECT_EQ(result->time10, 5);

    at(70000);
    EXPECT_EQ(model.screenCodeHistory.size(), 1u) << "the run ends once";
    EXPECT_EQ(model.stack.size(), 1u);
}

TEST_F(TemplateRun, NoTrialsEndWithoutDividingByThem) {
    session->stopButtonPressed(false);
    model.templateTrials = 0;
    start = sessiontest::now;
    session->startButtonPressed();
    at(10001);
    EXPECT_EQ(model.templateState, 6);
    at(20000);
    EXPECT_EQ(model.templateState, 0);
    EXPECT_EQ(model.currentProgramme, 0);
    EXPECT_EQ(model.currentMode, 0);
}

TEST_F(TemplateRun, AStopEndsTheRunWithoutResult) {
    at(10001);
    at(25000);
    ASSERT_EQ(model.templateTrial, 2);
    std::memset(&model.templatePattern, 0, sizeof model.templatePattern);
    session->stopButtonPressed(false);
    EXPECT_EQ(model.templateState, 0);
    EXPECT_EQ(model.templateTrial, 1);
    EXPECT_EQ(model.templatePattern.points[0], 77);
    EXPECT_EQ(model.templateCurve[0], 77);
    EXPECT_EQ(session->graph.window, 256);
    EXPECT_TRUE(model.screenCodeHistory.empty());
}

TEST_F(SessionTest, TemplateOfAnotherItemLeavesTheCurveAlone) {
    kqdev.coded_last_used = 89;  // the open display, no template
    model.templatePattern.points[3] = 42;
    make(SessionScreen::Template);
    session->startButtonPressed();
    EXPECT_EQ(model.templatePattern.points[3], 42);
    EXPECT_EQ(model.templateState, 5);
}

}  // namespace
