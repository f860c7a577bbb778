// The template statistics screen: the values it writes, that it shows the device's latest
// parameters whatever it was built with, where they stand, and its Repeat, Home and leaving.

#include "screens/session/template_stats_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/i18n.h"

#include "statistics_screen_fixture.h"

namespace {

// Fixture for the statistics screen: builds it over the shared model and sets the three device
// parameters it reads.
class TemplateStats : public StatisticsScreenTest {
protected:
    // The arguments go to the constructor, but the test at 54 shows that draw replaces them with
    // the model's screenParams.
    std::shared_ptr<TemplateStatsScreen> build(int trials = 0, int score = 0, int time10 = 0) {
        return ecpp::makeShared<TemplateStatsScreen>(model, trials, score, time10);
    }
    // Slots 0, 1 and 2 of screenParams hold trials, score and time10 in that order, and the screen
    // takes them again on every draw.
    void params(uint8_t trials, uint8_t score, uint8_t time10) {
        model.screenParams[0] = trials;
        model.screenParams[1] = score;
        model.screenParams[2] = time10;
    }
    // The middle of the white ink of a row's value, right of its label (row top y).
    double valueMiddle(int y) const {
        // Searches the strip from x 700 to 1200, 60 rows from the row top, for white 0xFFFF ink.
        // It returns -1 when there is none, so a missing value fails the EXPECT_NEAR check instead
        // of passing as 0.
        const rect box = boxWhere(700, y, 500, 60, [&](int x, int py) { return pixel(x, py) == 0xFFFF; });
        return box.w > 0 ? box.x + box.w / 2.0 : -1;
    }
};

// scoreText caps at 99, so 100 and 255 both read "99 %". timeText counts time10 in tens of
// seconds: 9 gives 90 s, "1:30 min", and 255 gives 2550 s, which is 42 min 30 s.
TEST_F(TemplateStats, ScoreIsCappedAndTimeReadsInMinutes) {
    struct Score {
        int score;
        const char* text;
    };
    for (const Score& c : {Score{57, "57 %"}, Score{0, "0 %"}, Score{99, "99 %"}, Score{100, "99 %"},
                           Score{255, "99 %"}}) {
        EXPECT_EQ(TemplateStatsScreen::scoreText(c.score), c.text) << c.score;
    }
    struct Time {
        int time10;
        const char* text;
    };
    for (const Time& c : {Time{9, "1:30 min"}, Time{0, "0:00 min"}, Time{6, "1:00 min"}, Time{1, "0:10 min"},
                          Time{255, "42:30 min"}}) {
        EXPECT_EQ(TemplateStatsScreen::timeText(c.time10), c.text) << c.time10;
    }
}

// The constructor arguments 1, 2 and 3 must not survive the first draw; the fields end up holding
// 25, 57 and 9 from the model.
TEST_F(TemplateStats, ShowsTheDevicesParametersNotItsArguments) {
    params(25, 57, 9);
    auto screen = build(1, 2, 3);
    EXPECT_EQ(screen->screenId, 26);
    screen->draw();
    EXPECT_EQ(screen->trials, 25);
    EXPECT_EQ(screen->score, 57);
    EXPECT_EQ(screen->time10, 9);
    // New parameters show on the next frame.
    params(4, 200, 255);
    screen->draw();
    EXPECT_EQ(screen->trials, 4);
    EXPECT_EQ(screen->score, 200);
    EXPECT_EQ(screen->time10, 255);
}

TEST_F(TemplateStats, RowBoxesIconsAndValuesCentredOnTheRight) {
    params(25, 100, 9);
    auto screen = build();
    screen->draw();
    // Boxes {40, 4 Y - 40, 1160, 120} for Y 60, 120, 180.
    for (const int top : {200, 440, 680}) {
        SCOPED_TRACE(top);
        EXPECT_EQ(pixel(600, top + 2), 0x0000);
        EXPECT_EQ(pixel(600, top + 117), 0x0000);
        EXPECT_EQ(pixel(39, top + 60), kBg);
        EXPECT_EQ(pixel(1200, top + 60), kBg);
        EXPECT_EQ(pixel(600, top - 1), kBg);
        EXPECT_GT(count(40, top + 20, 84, 84, 0xFFFF), 100);  // the icon
        EXPECT_NEAR(valueMiddle(top + 40), 960, 3);          // every value, the capped score too
    }
    // Nothing but the boxes, the icons, the labels and the values below the header bar.
    EXPECT_EQ(countNot(0, 320, 1280, 120, kBg), 0);
}

TEST_F(TemplateStats, ScoreStaysEnglishWhileTheOtherLabelsFollowTheLanguage) {
    auto screen = build();
    auto labels = [&] {
        clear();
        screen->draw();
        // Measures the black ink width of each label in a 500 x 60 area at x 160, 40 rows into its
        // box.
        return std::vector<int>{inkBox(160, 240, 500, 60, 0x0000).w, inkBox(160, 480, 500, 60, 0x0000).w,
                                inkBox(160, 720, 500, 60, 0x0000).w};
    };
    i18n_loadTranslationData("Trials Trials\nScore Score\nOveralTime Overall Time\n");
    const std::vector<int> english = labels();
    i18n_loadTranslationData("Trials Wiederholungen\nScore Punktzahl\nOveralTime Gesamtzeit der Sitzung\n");
    const std::vector<int> other = labels();
    EXPECT_NE(other[0], english[0]);
    // The Score label has the same width under both tables, so it is not taken from the
    // translation.
    EXPECT_EQ(other[1], english[1]);
    EXPECT_NE(other[2], english[2]);
    // Loads the English table again, the one the test measured first.
    i18n_loadTranslationData("Trials Trials\nScore Score\nOveralTime Overall Time\n");
}

TEST_F(TemplateStats, RepeatStartsTheSameFixedTemplateOnly) {
    auto screen = build();
    model.switchScreen(screen);
    struct Case {
        int coded;
        const char* call;
    };
    // Codes from EMG_ITEMS + 8 to EMG_ITEMS + 11 are the four fixed templates, and the template
    // number is code minus first. The next code, the custom shape, starts nothing, and neither
    // does any code outside that range.
    const int first = statstest::RecordingModel::EMG_ITEMS + 8;
    for (const Case& c : {Case{first + 1, "template 1"}, Case{first, "template 0"}, Case{first + 3, "template 3"},
                          Case{first + 4, nullptr},  // the custom shape
                          Case{statstest::RecordingModel::EMG_ITEMS + 1, nullptr}, Case{5, nullptr}}) {
        SCOPED_TRACE(c.coded);
        model.calls.clear();
        // Zeroing both values first means the later checks for 5 can only pass if Repeat itself
        // set them.
        model.templateTrials = 0;
        model.templateLineWidth = 0;
        model.coded = c.coded;
        tileLabelled(*screen, "Repeat")->triggerPressed();
        // The press is only acted on once the deferred work has run, so calls stays empty until
        // this line.
        screen->runAllDeferred();
        EXPECT_EQ(model.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        if (c.call != nullptr) {
            EXPECT_EQ(model.templateTrials, 5);
            EXPECT_EQ(model.templateLineWidth, 5);
        }
    }
}

TEST_F(TemplateStats, HomeLeavesOnlyTheHomeScreenAndLeavingEndsTheRun) {
    // A history of {3, 25} and a DornaScreen with code 24 sit below the statistics screen, so the
    // test can see that Home drops the whole stack while keeping the code history.
    model.history = {3, 25};
    auto below = ecpp::makeShared<DornaScreen>(model, 24);
    model.switchScreen(below);
    auto screen = build();
    model.pushScreen(screen);
    completeSwitches();
    // The nonzero template state lets the check for 0 prove that leaving the screen resets it.
    model.templateState = 6;

    // A release at (10, 10) on the header counts as Home.
    screen->header->triggerTouchReleased(10, 10);
    screen->runAllDeferred();
    ASSERT_EQ(model.stack.size(), 1u);
    EXPECT_EQ(model.currentScreen()->name, "main");
    EXPECT_EQ(model.history, (std::list<unsigned char>{3, 25}));
    EXPECT_EQ(model.templateState, 0);

    // deserialize returns false for any state text and serialize gives an empty string, so this
    // screen keeps no state of its own.
    EXPECT_FALSE(screen->deserialize("5"));  // the device's state text changes nothing
    EXPECT_EQ(screen->serialize(), "");
}

}  // namespace
