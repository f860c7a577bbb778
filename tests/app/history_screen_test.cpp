// The history screen in the running application: it takes the device's history records turn by
// turn while the application keeps following the device's other records.

#include "screens/programs/history_screen.h"
#include "tests/app/app_fixture.h"
#include "widgets/history_store.h"

using devenc::Record;

namespace {

// A history header record for the given month and day, in short form.
std::vector<uint8_t> header(int month, int day) {
    return Record(0x1E).byte(1, 0x02).byte(2, 21).byte(3, uint8_t(month)).byte(4, uint8_t(day)).shortForm();
}
// One stimulation record carrying the current to store for the day its header opened.
std::vector<uint8_t> stimulation(uint8_t milliamps) {
    return Record(0x24).byte(1, 0x02).byte(3, milliamps).hms(7, 0).shortForm();
}

}  // namespace

class HistoryApp : public AppTest {
protected:
    // The history screen is registered under its name before connecting, so a screen record for it
    // can build it.
    void SetUp() override {
        AppTest::SetUp();
        makeApp();
        app->model.registerScreenWith<HistoryScreen, DornaManager&>("historyscreen", app->model);
        connect();
    }
    // A day is its header followed by its stimulation record.
    void sendDay(int month, int day, uint8_t milliamps) {
        send(header(month, day));
        send(stimulation(milliamps));
    }
    std::shared_ptr<HistoryScreen> history() const { return app->model.currentScreen<HistoryScreen>(); }
};

// Three distinct days and then the first day again all arrive before one turn. The test expects
// the download to end as completed with exactly three daily entries, the third holding 30.
TEST_F(HistoryApp, TheScreenAndItsWholeHistoryInOneTurn) {
    send(screenRecord(31, {0, 0, 0, 0, 0, 255}));
    sendDay(3, 3, 10);
    sendDay(3, 4, 20);
    sendDay(3, 5, 30);
    sendDay(3, 3, 10);
    send(header(3, 4));
    turn();
    const auto screen = history();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->download.end(), HistoryDownload::End::completed);
    ASSERT_EQ(historyStore.dailyEntriesCount(), 3);
    EXPECT_EQ(historyStore.dailyEntries[2].stimCurrent[0], 30);
    EXPECT_EQ(historyStore.summaryEntry.stimCurrent[0], 20);
    EXPECT_TRUE(screen->infoList.lock()->ready);
    // The screen starts on day 0 whatever the record that opened it said.
    EXPECT_EQ(app->model.screenParams[1], 0);

    // Once the download has ended, the application follows the device's screen records again.
    send(screenRecord(19));
    turn();
    EXPECT_EQ(topName(), "settings");
}

// The first day is handled in one turn. The second is sent while the download runs, and after 100
// ms only one daily entry is stored.
TEST_F(HistoryApp, TheDeviceChangesScreenWhileTheHistoryArrives) {
    send(screenRecord(31));
    sendDay(3, 3, 10);
    turn();
    sendDay(3, 4, 20);
    runFor(100);
    ASSERT_NE(history(), nullptr);
    EXPECT_TRUE(history()->download.running());
    EXPECT_EQ(historyStore.dailyEntriesCount(), 1);

    // Its page and day, then another screen: both reach the application.
    send(screenRecord(31, {0, 0, 0, 0, 2, 255}));
    // Screen records that arrive during the download still update the screen parameters, here 2
    // and 255.
    turn();
    EXPECT_EQ(app->model.screenParams[0], 2);
    EXPECT_EQ(app->model.screenParams[1], 255);
    // A third day followed by a screen change leaves two daily entries and the main screen on top.
    sendDay(3, 5, 30);
    send(screenRecord(14));
    turn();
    EXPECT_EQ(topName(), "main");
    EXPECT_EQ(historyStore.dailyEntriesCount(), 2);
}

// Nothing follows the screen record. After HISTORY_SILENCE_MS - 200 ms the download still runs.
// The next 300 ms take the time to HISTORY_SILENCE_MS + 100, and the download ends by silence with
// the list not ready.
TEST_F(HistoryApp, ASilentDeviceEndsTheDownloadAndIsFollowedAfterwards) {
    send(screenRecord(31));
    turn();
    runFor(HISTORY_SILENCE_MS - 200);
    ASSERT_NE(history(), nullptr);
    EXPECT_TRUE(history()->download.running());
    runFor(300);
    EXPECT_EQ(history()->download.end(), HistoryDownload::End::silence);
    EXPECT_FALSE(history()->infoList.lock()->ready);

    // The history records that come too late are the application's.
    sendDay(3, 3, 10);
    send(screenRecord(19));
    turn();
    EXPECT_EQ(topName(), "settings");
    EXPECT_EQ(historyStore.dailyEntriesCount(), 0);
}

TEST_F(HistoryApp, ALostLinkEndsTheDownloadAndShowsTheNoConnectionScreen) {
    send(screenRecord(31));
    sendDay(3, 3, 10);
    runFor(300);
    const auto screen = history();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->download.running());
    // Dropping the link mid-download brings the no-connection screen and stops the download within
    // 300 ms.
    connected = false;
    runFor(300);
    EXPECT_EQ(topName(), "noconnectionscreen");
    EXPECT_FALSE(screen->download.running());
}
