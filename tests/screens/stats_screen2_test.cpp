// The session statistics screen: what it takes from the device record, the pages and arrows it
// shows for them, the page the device names, bars and values where they stand, its source,
// and its two actions.

#include "screens/session/stats_screen2.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/device_state.h"
#include "statistics_screen_fixture.h"

namespace {

constexpr uint16_t CH1 = 0xCA8A;
constexpr uint16_t CH2 = 0x65AD;

class StatsScreen : public StatisticsScreenTest {
protected:
    std::shared_ptr<StatsScreen2> build(const std::string& source = "kqdev") {
        return ecpp::makeShared<StatsScreen2>(model, source);
    }
    // A session with all three sections.
    static void everySection(int channels) {
        kqdev.channelCount = uint8_t(channels);
        kqdev.statsEmgTime = 125;
        kqdev.statsEtsTime = 400;
        kqdev.statsStimTime = 300;
    }
    // Pixels of `colour` in the column x from y0 to y1 inclusive.
    int run(int x, int y0, int y1, uint16_t colour) const { return count(x, y0, 1, y1 - y0 + 1, colour); }
};

TEST_F(StatsScreen, TakesEveryStatisticFromTheDeviceRecordChannelOneFirst) {
    for (int i = 0; i < 10; ++i) {
        kqdev.statsEmg[i] = uint16_t(100 + i);
    }
    const uint8_t currents[4] = {11, 12, 13, 14};
    const uint8_t ets[4] = {21, 22, 23, 24};
    for (int i = 0; i < 4; ++i) {
        kqdev.statsStimCurrent[i] = currents[i];
        kqdev.statsEtsCurrent[i] = ets[i];
    }
    for (int i = 0; i < 8; ++i) {
        kqdev.statsOnsetRelease[i] = uint8_t(31 + i);
    }
    kqdev.statsEtsThreshold[0] = 501;
    kqdev.statsEtsThreshold[1] = 502;
    kqdev.statsStimTime = 600;
    kqdev.statsEtsStimTime = 601;
    kqdev.statsEtsTime = 602;
    kqdev.statsEmgTime = 603;
    kqdev.statsEtsScore = 77;
    kqdev.channelCount = 2;

    auto screen = build();
    screen->draw();
    EXPECT_EQ(screen->channels, 2);
    const int* emg[5] = {screen->workAvg, screen->restAvg, screen->workAvgDev, screen->restAvgDev, screen->peak};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(emg[k][0], 100 + 2 * k) << k;
        EXPECT_EQ(emg[k][1], 101 + 2 * k) << k;
    }
    const int* onsets[4] = {screen->onsetAvg, screen->releaseAvg, screen->validOnsets, screen->validReleases};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(onsets[k][0], 31 + 2 * k) << k;
        EXPECT_EQ(onsets[k][1], 32 + 2 * k) << k;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(screen->stimCurrent[i], currents[i]);
        EXPECT_EQ(screen->etsCurrent[i], ets[i]);
    }
    EXPECT_EQ(screen->etsThreshold[0], 501);
    EXPECT_EQ(screen->etsThreshold[1], 502);
    EXPECT_EQ(screen->stimTime, 600u);
    EXPECT_EQ(screen->etsStimTime, 601u);
    EXPECT_EQ(screen->etsTime, 602u);
    EXPECT_EQ(screen->emgTime, 603u);
    EXPECT_EQ(screen->etsScore, 77);

    // Values that arrive while the screen is shown appear on the next frame.
    kqdev.statsEmg[8] = 999;
    screen->draw();
    EXPECT_EQ(screen->peak[0], 999);
}

TEST_F(StatsScreen, OneStimulationPageHasNoArrowsNoIndicatorAndStateZero) {
    kqdev.channelCount = 4;
    kqdev.statsStimTime = 5;
    auto screen = build();
    screen->draw();
    EXPECT_EQ(screen->pages->pageCount, 1);
    EXPECT_EQ(screen->pages->bound.w, 1280);
    EXPECT_TRUE(screen->prevArrow->isHidden());
    EXPECT_TRUE(screen->nextArrow->isHidden());
    EXPECT_TRUE(screen->showStim);
    EXPECT_FALSE(screen->showEmg || screen->showEts);
    EXPECT_EQ(screen->serialize(), "0");
    EXPECT_EQ(countNot(560, 800, 200, 60, kBg), 0);  // no "1/1"
    EXPECT_NE(count(20, 160, 1240, 500, CH1), 0);    // the stimulation bars
}

TEST_F(StatsScreen, NoSectionLeavesOnlyTheTiles) {
    kqdev.channelCount = 4;
    auto screen = build();
    screen->draw();
    EXPECT_EQ(screen->pages->pageCount, 0);
    EXPECT_EQ(screen->pages->bound.w, 0);
    EXPECT_EQ(countNot(0, 0, 1280, 736, kBg), 0);
    EXPECT_TRUE(screen->deserialize("2"));
    EXPECT_EQ(screen->serialize(), "0");
}

TEST_F(StatsScreen, TheDevicesPageIsKeptWithinThePages) {
    everySection(4);
    auto screen = build();
    struct Step {
        const char* text;
        bool taken;
        const char* page;
    };
    const Step steps[] = {
        {"3", true, "3"}, {"9", true, "4"}, {"-2", true, "0"}, {"x", false, "0"}, {"", false, "0"}, {"2 7", true, "2"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(screen->deserialize(s.text), s.taken);
        EXPECT_EQ(screen->serialize(), s.page);
    }
}

TEST_F(StatsScreen, APageNamedBeforeTheFirstFrameCountsTheLatestStatistics) {
    auto screen = build();  // no statistics yet: no pages
    everySection(4);        // they arrive before the screen is first drawn
    EXPECT_TRUE(screen->deserialize("4"));
    EXPECT_EQ(screen->serialize(), "4");

    // Fewer pages later: the last one there is.
    kqdev.statsEtsTime = 0;
    kqdev.statsStimTime = 0;
    turn(*screen);
    EXPECT_EQ(screen->pages->pageCount, 2);
    EXPECT_EQ(screen->serialize(), "1");
}

TEST_F(StatsScreen, ArrowsFollowThePageAndStayThroughTheScreensFadeIn) {
    everySection(4);
    auto screen = build();
    screen->triggerScreenIn();  // the screen's elements fade in as it is shown
    turns(*screen, 60);
    EXPECT_EQ(screen->prevArrow->opacity, 0);  // nothing before the first page
    EXPECT_EQ(screen->nextArrow->opacity, 255);

    struct Step {
        const char* page;
        uint8_t prev, next;
    };
    const Step steps[] = {{"3", 255, 255}, {"4", 255, 0}, {"2", 255, 255}, {"0", 0, 255}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        screen->deserialize(s.page);
        turns(*screen, 60);
        EXPECT_EQ(screen->prevArrow->opacity, s.prev);
        EXPECT_EQ(screen->nextArrow->opacity, s.next);
    }

    // Shown again from the last page: the next arrow stays away.
    screen->deserialize("4");
    turns(*screen, 60);
    screen->triggerScreenIn();
    turns(*screen, 60);
    EXPECT_EQ(screen->prevArrow->opacity, 255);
    EXPECT_EQ(screen->nextArrow->opacity, 0);
}

TEST_F(StatsScreen, ArrowTilesStepThePageAndTheIndicatorCountsIt) {
    everySection(4);
    int changes = 0;
    model.onScreenChange([&] { ++changes; });
    auto screen = build();
    screen->nextArrow->triggerPressed();
    turns(*screen, 40);
    EXPECT_EQ(screen->serialize(), "1");
    EXPECT_EQ(changes, 1);  // the page change is announced as a screen change
    screen->prevArrow->triggerPressed();
    screen->prevArrow->triggerPressed();
    turns(*screen, 40);
    EXPECT_EQ(screen->serialize(), "0");

    // "1/5" at (580, 800) in the big white font.
    clear();
    turn(*screen);
    const rect indicator = inkBox(560, 790, 200, 70, kBg);
    EXPECT_GE(indicator.x, 580);
    EXPECT_LE(indicator.x, 590);
    EXPECT_GT(count(580, 800, 120, 50, 0xFFFF), 50);
}

TEST_F(StatsScreen, PeakBarsOfTwoChannelsStandOnTheirLine) {
    kqdev.channelCount = 2;
    kqdev.statsEmgTime = 10;
    kqdev.statsEmg[8] = 250;  // peaks
    kqdev.statsEmg[9] = 400;
    auto screen = build();
    screen->draw();
    // The peak row starts at y 640; the bars rise from y 728 at the middle of the columns, x 860.
    EXPECT_EQ(run(830, 616, 740, CH1), 57);  // 91 x 250 / 400 = 56 above the base line
    EXPECT_EQ(pixel(830, 728 - 56), CH1);
    EXPECT_EQ(pixel(830, 728 - 57), 0x0000);  // the row box above it
    EXPECT_EQ(run(890, 616, 740, CH2), 92);
    EXPECT_EQ(count(804, 700, 53, 1, CH1), 53);  // x 804 to 856
    EXPECT_EQ(count(864, 700, 53, 1, CH2), 53);  // x 864 to 916
    EXPECT_EQ(count(800, 732, 121, 1, 0xFFFF), 121);
    // Rows of averages without values: flat bars on their base lines.
    EXPECT_EQ(run(830, 160, 260, CH1), 1);
    EXPECT_EQ(pixel(830, 248), CH1);
}

TEST_F(StatsScreen, AnOpenEndedOnsetShowsItsTextAndAFlatBar) {
    kqdev.channelCount = 4;
    kqdev.statsEmgTime = 10;
    kqdev.statsOnsetRelease[0] = 12;  // onset channel 1: 1.2 s
    kqdev.statsOnsetRelease[1] = 20;  // onset channel 2: 2.0 s with no valid onset
    auto screen = build();
    screen->deserialize("1");
    turns(*screen, 40);  // the slide to the second page
    clear();
    screen->draw();
    EXPECT_EQ(run(830, 150, 260, CH1), 92);  // channel 1 fills the scale
    EXPECT_EQ(run(890, 150, 260, CH2), 1);   // channel 2 lies flat
    // ">2.0sec" right-aligned to end at the second column + 40 (x 1100).
    const rect text = inkBox(960, 170, 270, 60, 0x0000);  // inside the row box
    ASSERT_GT(text.w, 0);
    EXPECT_NEAR(text.x + text.w, 1100, 3);

    kqdev.statsOnsetRelease[5] = 1;  // one valid onset: a value like any other
    clear();
    screen->draw();
    EXPECT_EQ(run(890, 150, 260, CH2), 92);
}

TEST_F(StatsScreen, OneChannelShowsRelativeDeviationsAndNoBars) {
    kqdev.channelCount = 1;
    kqdev.statsEmgTime = 10;
    kqdev.statsEmg[0] = 523;  // work average and its deviation
    kqdev.statsEmg[4] = 87;
    auto screen = build();
    clear();
    screen->draw();
    EXPECT_EQ(count(0, 160, 1280, 600, CH1), 0);
    EXPECT_EQ(count(0, 160, 1280, 600, CH2), 0);
    // "16%" right-aligned at column 4 + 240 on the work deviation row; nothing there on the
    // rows without a relative value.
    EXPECT_GT(count(1060, 400, 200, 80, 0xFFFF), 0);
    EXPECT_EQ(count(1060, 160, 200, 80, 0xFFFF), 0);
}

TEST_F(StatsScreen, AnUnknownSourceIsReportedAndShowsNothing) {
    everySection(4);
    testing::internal::CaptureStdout();
    auto screen = build("sdcard");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("READING STATISTICS FROM UNKNOWN SOURCE: sdcard\n"), std::string::npos) << out;
    screen->draw();
    EXPECT_EQ(screen->pages->pageCount, 0);
    EXPECT_EQ(screen->emgTime, 0u);
    EXPECT_EQ(screen->screenId, 20);
}

TEST_F(StatsScreen, RepeatSelectsTheLastProgrammeAndExitGoesHome) {
    struct Case {
        int coded;
        const char* call;
    };
    const int emg = model.getModeOffset(4);
    const Case cases[] = {
        {emg + 1, "workrest"}, {emg + 2, "ets"}, {emg + 3, "emg"}, {3, "stim 3 0"}, {0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coded);
        model.calls.clear();
        model.coded = c.coded;
        auto screen = build();
        model.switchScreen(screen);
        tileLabelled(*screen, "Repeat")->triggerPressed();
        screen->runAllDeferred();
        EXPECT_EQ(model.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        // No session was given to return to: the screen stays.
        EXPECT_EQ(model.currentScreen(), screen);
    }

    auto screen = build();
    auto session = ecpp::makeShared<DornaScreen>(model, 24);
    screen->setSessionScreen(session);
    model.switchScreen(screen);
    tileLabelled(*screen, "Repeat")->triggerPressed();
    screen->runAllDeferred();
    EXPECT_EQ(model.currentScreen(), session);

    model.switchScreen(screen);
    tileLabelled(*screen, "Exit")->triggerPressed();
    screen->runAllDeferred();
    EXPECT_EQ(model.currentScreen()->name, "main");
    EXPECT_EQ(model.stack.size(), 1u);
}

}  // namespace
