// The statistics screens as the application builds them: for the device's screen codes 20 and
// 26, and for the statistics records that end a programme.

#include "screens/session/stats_screen2.h"
#include "screens/session/template_stats_screen.h"
#include "tests/app/app_fixture.h"

using devenc::Record;

namespace {

// Statistics records (byte 1 bit 1 clear): work averages and peak of channel 1, EMG time.
std::vector<uint8_t> statistics(uint16_t value) {
    std::vector<uint8_t> bytes = Record(0x20).word(3, value).word(5, value).word(7, value).shortForm();
    const std::vector<uint8_t> times = Record(0x26).hms(6, 125).shortForm();
    bytes.insert(bytes.end(), times.begin(), times.end());
    return bytes;
}

}  // namespace

TEST_F(AppTest, CodesTwentyAndTwentySixBuildTheStatisticsScreens) {
    makeApp();
    connect();
    send(screenRecord(20));
    turn();
    auto stats = app->model.currentScreen<StatsScreen2>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->source, "kqdev");
    EXPECT_EQ(app->model.currentScreenId(), 20);
    runFor(300);

    // Trials, score and time of the record's bytes 2 to 4; what shows are its parameters.
    send(screenRecord(26, {7, 8, 9, 0, 25, 57, 9}));
    turn();
    auto result = app->model.currentScreen<TemplateStatsScreen>();
    ASSERT_NE(result, nullptr);
    runFor(300);
    EXPECT_EQ(result->trials, 25);
    EXPECT_EQ(result->score, 57);
    EXPECT_EQ(result->time10, 9);
}

TEST_F(AppTest, StatisticsAtTheEndOfAProgrammeAreShownOnce) {
    makeApp();
    connect();
    send(screenRecord(19));
    runFor(300);

    // Statistics without the end of a programme: no screen of their own.
    send(statistics(100));
    runFor(300);
    EXPECT_EQ(topName(), "settings");

    int changes = 0;
    app->model.onScreenChange([&] { ++changes; });
    send(Record(0x0A).byte(1, 0x08).shortForm());  // the programme ended
    send(statistics(200));
    send(statistics(300));
    turn();
    EXPECT_EQ(changes, 1);  // one screen for all records of the turn
    auto stats = app->model.currentScreen<StatsScreen2>();
    ASSERT_NE(stats, nullptr);
    runFor(300);
    EXPECT_EQ(stats->workAvg[0], 300);

    // Later records refresh it.
    send(statistics(400));
    runFor(100);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(app->model.currentScreen(), stats);
    EXPECT_EQ(stats->workAvg[0], 400);
}
