// The session's state text: a round trip through a fresh screen, the device's picture of the
// controls applied field by field, the run started or stopped 50 ms later, and texts that are
// short, garbled or out of range.

#include "tests/screens/session_fixture.h"

#include "gfx/builtin_images.h"

namespace {

TEST_F(SessionTest, StateTextRoundTrip) {
    make(SessionScreen::EmgDisplay);
    screenIn();
    session->leftUp->setHidden(false);
    session->graph.traceOn[1] = false;
    session->graph.barGraph = true;
    model.sdCardPresent = true;
    model.templateTrials = 7;
    model.templateLineWidth = 3;
    session->pause(false);
    const std::string text = session->serialize();
    // Thirteen fields. Field 0 is 0 because the left pair is shown, field 1 is 1 because the right
    // pair is hidden, field 8 holds the 7 trials, field 10 holds the line width 3, and field 12
    // holds pause selector 1.
    EXPECT_EQ(text, "0 1 1 1 0 1 0 1 7 1 3 1 1");

    auto copy = SessionScreen::createEmgDisplay(model);
    // The model is changed after serializing, so the copy's text can only match if deserialize
    // writes the trials and the other model fields back.
    model.sdCardPresent = false;
    model.templateTrials = 1;
    ASSERT_TRUE(copy->deserialize(text));
    EXPECT_EQ(copy->serialize(), text);
    EXPECT_TRUE(copy->graph.frozen);
    // A bar graph that is on shows the icon that switches back to the line graph.
    EXPECT_EQ(copy->barGraphTile->icon, image_icon_toggletoemggraph);
}

TEST_F(SessionTest, StateTextStopsARunningSessionLater) {
    make(SessionScreen::EmgWorkRest);
    session->startButtonPressed();
    ASSERT_FALSE(session->stopped);
    // Field 11 set to 1 marks the session stopped at once, but the stop tile is only swapped by a
    // call deferred by 50 ms.
    ASSERT_TRUE(session->deserialize("0 1 0 1 0 1 1 0 5 0 5 1 2"));
    EXPECT_TRUE(session->rightUp->isHidden());
    EXPECT_TRUE(session->rightDown->isHidden());
    EXPECT_FALSE(session->leftUp->isHidden());
    EXPECT_FALSE(session->leftDown->isHidden());
    EXPECT_TRUE(session->graph.traceOn[0] && session->graph.traceOn[1]);
    EXPECT_TRUE(session->stopped);
    EXPECT_FALSE(session->stopTile->isHidden()) << "the stop itself follows 50 ms later";
    // 49 ms is one short of the delay, so the stop tile is still shown.
    run(49);
    EXPECT_FALSE(session->stopTile->isHidden());
    run(1);
    EXPECT_TRUE(session->stopTile->isHidden());

    // And the device starts it again.
    ASSERT_TRUE(session->deserialize("0 1 0 1 0 1 1 0 5 0 5 0 2"));
    // Field 11 set to 0 starts the run again, after the same 50 ms delay.
    run(50);
    EXPECT_FALSE(session->stopTile->isHidden());
}

TEST_F(SessionTest, ShortGarbledAndOutOfRangeStateTexts) {
    make(SessionScreen::EmgWorkRest);
    screenIn();
    model.templateTrials = 5;
    model.templateLineWidth = 5;
    const std::string before = session->serialize();

    // A text with no readable field returns false and changes nothing, as the unchanged serialize
    // text shows.
    EXPECT_FALSE(session->deserialize("garbage"));
    EXPECT_FALSE(session->deserialize(""));
    EXPECT_EQ(session->serialize(), before);

    // Two fields: only the first two change.
    EXPECT_TRUE(session->deserialize("0 0 x 0 1"));
    EXPECT_FALSE(session->leftUp->isHidden());
    EXPECT_FALSE(session->rightUp->isHidden());
    EXPECT_TRUE(session->leftDown->isHidden());
    EXPECT_EQ(model.stopRequest, 0);
    EXPECT_EQ(model.templateTrials, 5);

    struct Case {
        const char* text;
        int trials;
        int lineWidth;
    };
    // The trials are clamped to 0..25 and the line width to 1..10. Overlong numbers are read as
    // INT_MAX or INT_MIN before they are clamped.
    for (const Case c : {Case{"1 1 1 1 0 1 1 0 1000 0 0", 25, 1}, Case{"1 1 1 1 0 1 1 0 -3 0 99", 0, 10},
                         Case{"1 1 1 1 0 1 1 0 99999999999999 0 -99999999999999", 25, 1}}) {
        EXPECT_TRUE(session->deserialize(c.text));
        EXPECT_EQ(model.templateTrials, c.trials) << c.text;
        EXPECT_EQ(model.templateLineWidth, c.lineWidth) << c.text;
    }

    // The pause field takes 1 and 2 only, and only a change.
    for (const char* text : {"1 1 1 1 0 1 1 0 5 0 5 1 3", "1 1 1 1 0 1 1 0 5 0 5 1 0", "1 1 1 1 0 1 1 0 5 0 5 1 2"}) {
        session->deserialize(text);
        EXPECT_EQ(session->pauseSelector, 2) << text;
    }
    session->deserialize("1 1 1 1 0 1 1 0 5 0 5 1 1");
    EXPECT_EQ(session->pauseSelector, 1);
    EXPECT_FALSE(session->resumeTile->isHidden());
}

TEST_F(SessionTest, StateTextMovesTheMultiPhaseTileWithTheRightPair) {
    make(SessionScreen::MultiPhase);
    // Field 1 set to 0 shows the right pair, so the tile narrows to 5. Setting it to 1 widens the
    // tile back to 10.
    session->deserialize("0 0");
    EXPECT_EQ(session->emgSettingsTile->getTileRect().w, 5);
    session->deserialize("0 1");
    EXPECT_EQ(session->emgSettingsTile->getTileRect().w, 10);
}

}  // namespace
