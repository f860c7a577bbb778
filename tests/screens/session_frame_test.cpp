// The session's frame: leaving at the end of a programme (once, however many frames the switch
// takes), the back action by the screen-code history, phase numbers outside the programme, the
// device's start and stop requests, the info line's prompt, the phase list and the end of a
// programme, and a few places and colours of the drawing.

#include "tests/rgb565_colours.h"
#include "tests/screens/session_fixture.h"

#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "widgets/ui_config.h"

namespace {


TEST_F(SessionTest, TheEndOfAProgrammeLeavesOnce) {
    make(SessionScreen::MultiPhase);
    model.switchScreen(session);
    run(0);
    program({KQ_PHASE_STIM_CON, KQ_PHASE_STIM_SWITCH}, 1);
    running(false);
    frame();
    EXPECT_EQ(sessiontest::Probe::built, 0) << "not at the programme's end";

    model.livePhase = 2;
    for (int i = 0; i < 10; ++i) {
        frame();  // the switch takes 200 ms, during which the session still draws
    }
    EXPECT_EQ(sessiontest::Probe::built, 1);
    EXPECT_EQ(model.currentScreen()->name, "main");
}

TEST_F(SessionTest, TheEndLetsARunningSessionLeaveWithTheFinishFlag) {
    make(SessionScreen::EmgWorkRest);
    program({KQ_PHASE_STIM_SWITCH}, 1);
    running(true);
    frame();
    EXPECT_EQ(sessiontest::Probe::built, 0);
    kqdev.r78_bits_a[0] = 1;
    frame();
    EXPECT_EQ(sessiontest::Probe::built, 1);
}

TEST_F(SessionTest, HandSwitchLeavesAStoppedProgrammeOnce) {
    make(SessionScreen::MultiPhase);
    program({KQ_PHASE_STIM_CON}, 1);
    kqdev.statusBits = 2;
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    // One 14 from the session as it leaves and one from the hand-switch list it builds; not one a frame.
    EXPECT_EQ(std::vector<unsigned char>(model.screenCodeHistory.begin(), model.screenCodeHistory.end()),
              (std::vector<unsigned char>{14, 14}));
}

TEST_F(SessionTest, BackFollowsTheLastScreenCode) {
    struct Case {
        std::vector<unsigned char> history;
        uint8_t statusBits;
        const char* target;  // nullptr: the session stays
        size_t historyLeft;
    };
    const Case cases[] = {
        {{14, 25}, 0, "templatesselectionscreen", 1},
        {{25, 14}, 0, "main", 1},
        {{14, 99}, 0, nullptr, 2},
        {{}, 0, nullptr, 0},
        {{14, 25}, 3, "main", 1},  // a hand switch in use: home
        {{}, 2, "main", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.history) + " rbs " + std::to_string(c.statusBits));
        kqdev.statusBits = c.statusBits;
        model.screenCodeHistory.assign(c.history.begin(), c.history.end());
        make(SessionScreen::EmgWorkRest);
        model.switchScreen(session);
        run(300);
        session->goBack();
        EXPECT_EQ(model.currentScreen()->name, c.target != nullptr ? c.target : "");
        EXPECT_EQ(model.screenCodeHistory.size(), c.historyLeft);
    }
}

TEST_F(SessionTest, PhaseNumbersOutsideTheProgrammeMeanNoPhase) {
    make(SessionScreen::MultiPhase);
    model.liveMode = 2;
    running(true);
    for (const int phase : {0, -3, 3, 6, 1000}) {
        SCOPED_TRACE(phase);
        program({KQ_PHASE_ETS, KQ_PHASE_STIM_SWITCH}, phase);
        EXPECT_EQ(session->phaseType(), 0);
        frame();
    }
    model.liveProgram.count = 200;  // a count the record cannot hold
    model.livePhase = 5;
    frame();
    EXPECT_EQ(session->phaseType(), 0);
}

TEST_F(SessionTest, DeviceRequestsStartAndStopTheRun) {
    make(SessionScreen::EmgWorkRest);
    frame();
    model.startRequest = 1;
    frame();
    EXPECT_FALSE(session->stopped);
    EXPECT_EQ(model.startRequest, 0);
    model.stopRequest = 1;
    frame();
    EXPECT_TRUE(session->stopped);
    EXPECT_EQ(model.stopRequest, 0);

    // The open display has no run to start; the request is dropped all the same.
    make(SessionScreen::EmgDisplay);
    model.startRequest = 1;
    frame();
    EXPECT_TRUE(session->stopped);
    EXPECT_EQ(model.startRequest, 0);
}

TEST_F(SessionTest, BackgroundAroundTheGraphAndTheEmgBoxes) {
    make(SessionScreen::EmgWorkRest);
    model.liveMode = 1;
    model.channels[0].value = 1234;
    model.channels[1].value = 567;
    session->drawBackground();
    EXPECT_EQ(pixel(5, 5), model.background);
    EXPECT_EQ(pixel(640, 127), model.background);
    EXPECT_EQ(pixel(640, 128), kWhite);
    EXPECT_EQ(pixel(640, 787), kWhite);
    EXPECT_EQ(pixel(640, 788), model.background);

    frame();
    EXPECT_EQ(pixel(4, 955), config_color_channel_1);
    EXPECT_EQ(pixel(327, 788), config_color_channel_1);
    EXPECT_EQ(pixel(328, 900), model.background);
    EXPECT_EQ(pixel(1275, 955), config_color_channel_2);
    EXPECT_GT(count(12, 824, 220, 136, kWhite), 100) << "the value of channel 1";

    // Channel 2 off: its box greys and shows no value; channel 1 alone shown: no right box.
    session->graph.traceOn[1] = false;
    frame();
    EXPECT_EQ(pixel(1275, 955), 0x8410);
    EXPECT_EQ(count(964, 824, 220, 136, kWhite), 0);
    kqdev.deviceEmgSettings = 0x08;
    frame();
    EXPECT_EQ(pixel(1275, 955), model.background);
}

TEST_F(SessionTest, StimulatingChannelsStandInTheirColoursAlongTheBottom) {
    showStimulating();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pixel(262 + 256 * k, 957), config_color_channel[k]);
        // Its number stands in its own column, left of its "mA".
        EXPECT_GT(count(260 + 256 * k, 850, 156, 100, kWhite), 200);
        // The channel's circle in the picture.
        EXPECT_EQ(pixel(387 + 255 * k - 70, 500), config_color_channel[k]);
    }
    EXPECT_EQ(pixel(2, 300), 0x4228) << "the panel beside the phase list";

    // No current on channel 3: a white hole in its circle.
    model.channels[2].value = 0;
    frame();
    EXPECT_EQ(pixel(897 - 50, 500), kWhite);
}

TEST_F(SessionTest, TripOffInAnEtsPhaseHidesTheCurrentAndBlinksTheIcon) {
    make(SessionScreen::MultiPhase);
    program({KQ_PHASE_ETS}, 1);
    running(true);
    model.liveMode = 2;
    model.channels[1].value = 55;
    frame();
    const int withCurrent = count(516, 840, 156, 100, kWhite);
    EXPECT_GT(withCurrent, 200);

    kqdev.tripOffFlags = 0x02;
    run(1000);
    frame();
    EXPECT_LT(count(516, 840, 70, 100, kWhite), withCurrent) << "no number, only the blinking icon";
    // The icon of channel 2, drawn at (588, 832).
    const rect icon = inkBox(560, 800, 140, 150, config_color_channel_2);
    EXPECT_GE(icon.x, 588);
    EXPECT_LE(icon.x + icon.w, 588 + image_noconn->width);
    EXPECT_GE(icon.y, 832);
    run(1000);
    frame();
    EXPECT_EQ(inkBox(560, 800, 140, 150, config_color_channel_2).w, 0) << "blinked off";
}

TEST_F(SessionTest, TheLockMovesTheClockLeft) {
    make(SessionScreen::EmgWorkRest);
    model.liveMode = 1;
    model.sessionSecondsLeft = 125;
    frame();
    const rect unlocked = inkBox(560, 0, 400, 127, model.background);
    kqdev.deviceLocked = 1;
    frame();
    const rect locked = inkBox(560 - 76, 0, 400, 127, model.background);
    ASSERT_GT(unlocked.w, 0);
    EXPECT_EQ(locked.x, unlocked.x - 76);
    EXPECT_EQ(locked.w, unlocked.w);
}

TEST_F(SessionTest, BallViewOfAMultiPhaseEmgPhase) {
    showBallView();
    EXPECT_TRUE(session->graph.isHidden());
    EXPECT_TRUE(session->graph.doubleBallMode());
    EXPECT_EQ(session->circleY[0], 560);
    EXPECT_EQ(session->circleY[1], 360);
    // Below its threshold long enough, channel 1's ball is green; channel 2's keeps its colour.
    EXPECT_EQ(pixel(session->circleX[0] - 70, 560), 0x0400);
    EXPECT_EQ(pixel(session->circleX[1] - 70, 360), config_color_channel_2);
    // Channel 2 reached its threshold just now: channel 1 waits a second before it turns green.
    model.channels[0].value = 0;
    model.channels[1].value = 0;
    session->relaxTimer = sessiontest::now + 1000;
    frame();
    EXPECT_EQ(session->channelColours[1], config_color_channel_2);
    run(1000);
    frame();
    EXPECT_EQ(session->channelColours[1], 0x0400);
}

TEST_F(SessionTest, InfoLinePromptByPhaseAndRun) {
    const std::string begin = i18n("BeginMA");
    const std::string contract = i18n("ETSPhaseInfo");
    const std::string timeLeft = std::string(i18n("remainingPhaseTime")) + ": 02:05";
    ASSERT_FALSE(begin.empty());
    ASSERT_FALSE(contract.empty());
    ASSERT_NE(begin, contract);
    struct Case {
        uint8_t phaseType;
        bool running;
        int etsIntroCount;
        std::string text;
    };
    const Case cases[] = {
        {KQ_PHASE_ETS, true, 0, begin},           {KQ_PHASE_ETS_30, true, 1, contract},
        {KQ_PHASE_ETS_23, true, 2, timeLeft},     {KQ_PHASE_STIM_CON, true, 0, timeLeft},
        {KQ_PHASE_EMG, false, 0, timeLeft},       {KQ_PHASE_STIM_CON, false, 0, begin},
        {KQ_PHASE_ETS, false, 1, begin},          {KQ_PHASE_OPEN_EMG, true, 0, ""},
        {KQ_PHASE_OPEN_EMG, false, 0, ""},
    };
    model.phaseSecondsLeft = 125;
    make(SessionScreen::MultiPhase);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.phaseType) << (c.running ? " running " : " stopped ") << c.etsIntroCount);
        program({c.phaseType}, 1);
        running(c.running);
        session->etsIntroCount = c.etsIntroCount;
        frame();
        EXPECT_EQ(session->infoLine->text, c.text);
    }
}

TEST_F(SessionTest, PhaseListMarksTheRunningPhaseAndLabelsTheBurst) {
    make(SessionScreen::MultiPhase);
    running(true);
    model.liveMode = 2;
    // Continuous, burst and synchronous stimulation: boxes 240 x 140 from (4, 148), (4, 312) and
    // (4, 476), the icons from x 40; the burst phase has no icon but "BST".
    for (int runningPhase = 1; runningPhase <= 3; ++runningPhase) {
        SCOPED_TRACE(runningPhase);
        program({KQ_PHASE_STIM_CON, KQ_PHASE_STIM_BST, KQ_PHASE_STIM_SYN}, runningPhase);
        clear();
        frame();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const int y = 160 + 164 * i;
            EXPECT_EQ(pixel(5, y + 60), 0xAD55);    // the outline
            EXPECT_EQ(pixel(124, y - 10), 0xAD55);
            EXPECT_EQ(pixel(30, y + 60), 0x8410);   // the fill
            const bool shown = i + 1 == runningPhase;
            EXPECT_GT(count(8, y - 8, 232, 132, shown ? 0xFFE0 : 0xFFFF), 60);
            EXPECT_EQ(count(8, y - 8, 232, 132, shown ? 0xFFFF : 0xFFE0), 0);
        }
        // "BST", centred in the burst phase's box (its rounded corners left out).
        const rect label = inkBox(36, 160 + 164 - 4, 176, 120, 0x8410);
        EXPECT_EQ(label.w, textBox(font_segoe_17, 0, 0, "BST").w);
        EXPECT_NEAR(label.x + label.w / 2, 124, 3);
    }
}

TEST_F(SessionTest, TouchingAPhaseBoxSelectsThatPhase) {
    make(SessionScreen::MultiPhase);
    running(true);
    model.liveMode = 2;
    program({KQ_PHASE_STIM_CON, KQ_PHASE_STIM_BST, KQ_PHASE_STIM_SYN}, 1);
    frame();
    // Boxes 0, 2 and where a fourth phase would stand.
    for (const int y : {160 + 60, 160 + 2 * 164 + 60, 160 + 3 * 164 + 60}) {
        dispatchTap(*session, 100, y);
        session->runAllDeferred();
    }
    EXPECT_EQ(model.selectedPhases, (std::vector<int>{0, 2}));
}

TEST_F(SessionTest, TheProgrammesEndShowsDashesInsteadOfTheTime) {
    make(SessionScreen::MultiPhase);
    running(true);
    model.liveMode = 2;
    model.sessionSecondsLeft = 125;
    program({KQ_PHASE_STIM_CON, KQ_PHASE_STIM_SWITCH}, 1);
    frame();
    auto timeText = [&] { return boxWhere(660, 0, 400, 127, [&](int x, int y) { return pixel(x, y) == 0xD69A; }); };
    // The session's time, right-aligned at the end of the area from x 812, 120 wide.
    const rect time = timeText();
    ASSERT_GT(time.w, 0);
    EXPECT_NEAR(time.x + time.w, 932, 5);

    model.livePhase = 2;
    clear();
    frame();
    // "--:--" from (752, 36) instead; the clock stays at (652, 12) in grey.
    const rect dashes = timeText();
    const rect expected = textBox(font_segoe_17, 752, 36, "--:--");
    EXPECT_NEAR(dashes.x, expected.x, 2);
    EXPECT_NEAR(dashes.x + dashes.w, expected.x + expected.w, 2);
    EXPECT_NEAR(dashes.y, expected.y, 2);
    EXPECT_LE(dashes.y + dashes.h, expected.y + expected.h);
    EXPECT_GT(count(652, 12, 100, 100, 0x8410), 50);
}

}  // namespace
