// The session's rules on numbers: the threshold steps of the held buttons and their limits, the
// template run's trials and clock, the ball of the EMG ball view, and the reading of state texts
// that are short, garbled or out of range.

#include "screens/session/session_rules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(SessionRules, ThresholdStepsGrowWithTheRepeatsAndStayInRange) {
    struct Case {
        uint32_t threshold;  // 0.01 µV
        int repeat;
        bool up;
        uint32_t expected;
    };
    const Case cases[] = {
        {1500, 0, false, 1400},      // 15.0 µV: steps of 1.0 µV
        {1000, 0, false, 990},       // 10.0 µV is fine: steps of 0.1 µV
        {1000, 5, true, 1010},
        {1000, 6, true, 1050},       // from the sixth repeat on: 5
        {1500, 6, true, 2000},       // ... or 50
        {1000, 11, true, 1100},
        {1000, 16, true, 1200},
        {1000, 23, true, 1500},
        {1000, 29, true, 2000},
        {5000, 1000, true, 15000},   // 100 and more repeats: still the last row
        {60, 0, false, 60},          // never below 0.6 µV
        {70, 20, false, 60},
        {199850, 0, true, 199900},
        {199850, 29, true, 199900},  // never above 1999.0 µV
        {0, 0, false, 60},           // a threshold of 0 from the device
        {300000, 0, false, 199900},  // one above the range comes back into it
        {UINT32_MAX, 0, true, 199900},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(session_steppedThreshold(c.threshold, c.repeat, c.up), c.expected)
            << c.threshold << " after " << c.repeat << (c.up ? " up" : " down");
    }
}

TEST(SessionRules, TemplateTrialsAndClock) {
    // Trials begin at 10, 20, 30 ... s after the run's start.
    EXPECT_EQ(session_templateTrialAt(10001), 1);
    EXPECT_EQ(session_templateTrialAt(19999), 1);
    EXPECT_EQ(session_templateTrialAt(20000), 2);
    EXPECT_EQ(session_templateTrialAt(60000), 6);

    struct Case {
        int trials;
        uint8_t state;
        int32_t elapsed;
        int seconds;
    };
    const Case cases[] = {
        {3, TEMPLATE_IDLE, 0, 30},                // before the run
        {3, TEMPLATE_INITIAL_STAGE, 9000, 30},    // the initial stage
        {3, TEMPLATE_TRIALS, 10001, 30},
        {3, TEMPLATE_TRIALS, 11000, 29},
        {3, TEMPLATE_TRIALS, 39000, 1},
        {3, TEMPLATE_TRIALS, 45000, 0},           // never below 0
        {3, TEMPLATE_IDLE, 45000, 30},            // the run is over
        {1000, TEMPLATE_IDLE, 0, 250},            // trials beyond a settings code's 25
        {-4, TEMPLATE_IDLE, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(session_templateSecondsLeft(c.trials, c.state, c.elapsed), c.seconds)
            << c.trials << " trials, state " << int(c.state) << ", " << c.elapsed << " ms";
    }
}

TEST(SessionRules, BallOfTheEmgBallView) {
    EXPECT_EQ(session_ballY(0, 2000), 560);
    EXPECT_EQ(session_ballY(1000, 2000), 460);
    EXPECT_EQ(session_ballY(2000, 2000), 360);
    EXPECT_EQ(session_ballY(5000, 2000), 360);
    // The device's percentage of a threshold off the hundreds: (H - E) / (H / 100).
    EXPECT_EQ(session_ballY(0, 150), 660) << "1.50 µV: 150 'percent' below";
    EXPECT_EQ(session_ballY(0, 199), 758) << "1.99 µV, the lowest the ball goes";
    EXPECT_EQ(session_ballY(100, 199), 558);
    EXPECT_EQ(session_ballY(0, 100), 560);
    EXPECT_EQ(session_ballY(0, 2050), 564) << "2050 / 20 = 102";
    EXPECT_EQ(session_ballY(0, 50), 560) << "below 1 µV";
    EXPECT_EQ(session_ballY(25, 50), 460);
    EXPECT_EQ(session_ballY(0, 0), 360);
    EXPECT_EQ(session_ballY(-5, 100), 560);
}

TEST(SessionRules, StateTextsAreReadFieldByField) {
    struct Case {
        const char* text;
        int count;
        int first;
        int last;  // the last field read
    };
    const Case cases[] = {
        {"0 1 0 1 0 1 1 0 5 0 5 1 2", 13, 0, 2},
        {"0 1 0 1 0 1 1 0 5 0 5 1 2 7 7", 13, 0, 2},  // more than thirteen: the rest is left
        {"1 1", 2, 1, 1},
        {"  4\t5\n", 2, 4, 5},
        {"0x10 010 -3", 3, 16, -3},                   // as "%i" reads them
        {"3 4x 5", 2, 3, 4},
        {"x 1", 0, 0, 0},
        {"", 0, 0, 0},
        {"99999999999999 -99999999999999", 2, INT_MAX, INT_MIN},
    };
    for (const Case& c : cases) {
        int fields[SESSION_STATE_FIELDS] = {};
        const int count = session_parseStateText(c.text, fields);
        EXPECT_EQ(count, c.count) << c.text;
        if (count > 0) {
            EXPECT_EQ(fields[0], c.first) << c.text;
            EXPECT_EQ(fields[count - 1], c.last) << c.text;
        }
    }
}

}  // namespace
