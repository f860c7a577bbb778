// The session in the two-channel build: the layout of the four-channel build with both traces,
// but two channels where that build has four: two circles at the quarters of the picture, two
// current columns with nothing in the places of channels 3 and 4, and the EMG ball view's
// targets right under the channels' circles.

#include "tests/screens/session_fixture.h"

#include "widgets/ui_config.h"

namespace {

constexpr uint16_t kBottomPanel = 0x632C;

TEST_F(SessionTest, TwoChannelLayout) {
    for (const SessionScreen::Type type : {SessionScreen::EmgDisplay, SessionScreen::EmgWorkRest, SessionScreen::Ets,
                                           SessionScreen::Template}) {
        SCOPED_TRACE(int(type));
        make(type);
        EXPECT_TRUE(sameRect(session->emgSettingsTile->bound, gridToPixels({14, 25, 5, 5})));
        EXPECT_TRUE(sameRect(session->startTile->bound, gridToPixels({30, 15, 10, 9})));
        EXPECT_TRUE(session->graph.traceOn[1]);
        EXPECT_EQ(session->graph.traceColours[1], config_color_channel_2);
        EXPECT_EQ(session->boxWidth, 82);
    }
    make(SessionScreen::MultiPhase);
    EXPECT_TRUE(sameRect(session->emgSettingsTile->bound, gridToPixels({29, 7, 10, 5})));
}

TEST_F(SessionTest, TwoChannelsStimulating) {
    showStimulating();
    // The circles at a quarter and three quarters of the picture {260, 128, 1020, 660}.
    EXPECT_EQ(session->circleX[0], 515);
    EXPECT_EQ(session->circleX[1], 1025);
    EXPECT_EQ(pixel(515 - 70, 500), config_color_channel_1);
    EXPECT_EQ(pixel(1025 + 70, 500), config_color_channel_2);
    EXPECT_EQ(pixel(770, 500), 0xFFFF) << "nothing between them";
    // Two current columns; the places of channels 3 and 4 keep the panel.
    EXPECT_EQ(pixel(262, 957), config_color_channel_1);
    EXPECT_EQ(pixel(518, 957), config_color_channel_2);
    EXPECT_EQ(pixel(774, 957), kBottomPanel);
    EXPECT_EQ(pixel(1030, 957), kBottomPanel);
    EXPECT_EQ(count(772, 800, 500, 150, 0xFFFF), 0) << "no number there";
}

TEST_F(SessionTest, TwoChannelBallViewTargetsUnderTheCircles) {
    showBallView();
    ASSERT_TRUE(session->graph.doubleBallMode());
    EXPECT_EQ(session->circleX[0], 515);
    EXPECT_EQ(session->circleX[1], 1025) << "the balls are not moved towards the middle";
    EXPECT_EQ(session->circleY[0], 560);
    EXPECT_EQ(session->circleY[1], 360);
    // The targets' grey rings (radius 144, white inside 92) around both channels' places at y 552.
    EXPECT_EQ(pixel(515, 552 + 120), 0xC618);
    EXPECT_EQ(pixel(1025, 552 + 120), 0xC618);
}

}  // namespace
