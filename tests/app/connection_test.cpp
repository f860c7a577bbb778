// The connection as the turn follows it, on the test's clock: the no-connection screen, the
// owed synchronisation, the connect timer with "lastbt.conf", the backgrounds and the picker.

#include <fstream>
#include <functional>
#include <iterator>

#include "tests/app/app_fixture.h"

namespace {

std::string fileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool holdsItem(const ecpp::Item& parent, const ecpp::Item* child) {
    for (const auto& item : parent.items) {
        if (item.get() == child) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(AppTest, FixedAddressSequence) {
    makeApp();
    TestDornaManager& model = app->model;
    EXPECT_TRUE(app->needSync);
    EXPECT_FALSE(app->lastConnected);

    // Disconnected: the no-connection screen, built once and kept; the dark background.
    turn();
    EXPECT_EQ(topName(), "noconnectionscreen");
    const auto firstScreen = model.currentScreen();
    runFor(500);
    EXPECT_EQ(model.currentScreen(), firstScreen);
    EXPECT_EQ(model.currentScreenId(), SCREEN_NO_CONNECTION.code);
    EXPECT_EQ(model.background, 0x2104);
    EXPECT_EQ(model.deviceList, nullptr);
    EXPECT_EQ(fakeLink.syncRequests, 0);

    // The device connects: one synchronisation, the picker stays off, the pointer stays off.
    kqdev.pset = 0x81;
    model.background = 0x1234;
    connected = true;
    turn();
    EXPECT_EQ(fakeLink.syncRequests, 1);
    EXPECT_FALSE(app->needSync);
    EXPECT_TRUE(app->lastConnected);
    EXPECT_TRUE(disableMouseInteraction);
    EXPECT_EQ(model.deviceList, nullptr);

    // 3 s after the connect turn: the preset, the device address on file, the background.
    runFor(2990);  // turns up to 2990 ms after the connect turn
    EXPECT_FALSE(std::filesystem::exists("lastbt.conf"));
    EXPECT_FALSE(model.presetSets[7]);
    EXPECT_EQ(model.background, 0x1234);
    turn();
    EXPECT_EQ(fileText("lastbt.conf"), "00:11:22:33:44:55");
    EXPECT_EQ(model.background, 0x2104);
    const bool expectedSets[8] = {true, false, false, false, false, false, false, true};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(model.presetSets[i], expectedSets[i]) << i;
    }
    EXPECT_EQ(fakeLink.syncRequests, 1);  // nothing more while the debt is paid

    // The device goes away: the no-connection screen again, a synchronisation owed.
    send(screenRecord(19).framed());  // arrives as the link drops: dropped
    connected = false;
    turn();
    EXPECT_EQ(topName(), "noconnectionscreen");
    EXPECT_TRUE(app->needSync);
    EXPECT_EQ(model.background, 0x2104);
    EXPECT_EQ(model.deviceList, nullptr);
    runFor(300);
    EXPECT_EQ(topName(), "noconnectionscreen");

    // Back again: synchronised once more.
    connected = true;
    turn();
    EXPECT_EQ(fakeLink.syncRequests, 2);
    EXPECT_FALSE(app->needSync);
}

// The device answers a synchronisation with its state and the screen it shows: the mirror shows
// that screen without waiting for the device to change it again.
TEST_F(AppTest, TheScreenInTheSynchronisationAnswerIsShown) {
    makeApp();
    turn();
    ASSERT_EQ(topName(), "noconnectionscreen");
    std::vector<uint8_t> answer = devenc::Record(0x65).plainLong(1, 4321).shortForm();
    for (const std::vector<uint8_t>& part :
         {screenRecord(19).framed(), devenc::Record(0x63, 10).text(2, "SYNC", 4).text(6, "DONE", 4).framed()}) {
        answer.insert(answer.end(), part.begin(), part.end());
    }
    fakeLink.answer = answer;
    connected = true;
    testing::internal::CaptureStdout();
    turn();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Initial sync finished"), std::string::npos);
    EXPECT_FALSE(app->needSync);
    EXPECT_EQ(kqdev.clock, 4321u);
    runFor(300);
    EXPECT_EQ(topName(), "settings");
    EXPECT_EQ(fakeLink.syncRequests, 1);
}

// A device that never answers the synchronisation holds nothing up: while the synchronisation is
// owed the turns go on, following the device's records, drawing and running the timers. The
// request is repeated every second and given up after 2.5 s with "Sync timeout reached", then
// asked again at once, until the device answers.
TEST_F(AppTest, TheTurnsGoOnWhileTheSynchronisationGoesUnanswered) {
    makeApp();
    fakeLink.syncAnswers = false;
    turn();
    // What the turns run by `turns` print (checked afterwards: the test's own failures are
    // printed on standard output too).
    const auto printedBy = [](const std::function<void()>& turns) {
        testing::internal::CaptureStdout();
        turns();
        return testing::internal::GetCapturedStdout();
    };
    connected = true;
    const uint32_t connectedAt = apptest::now;
    turn();
    EXPECT_EQ(apptest::now - connectedAt, 10u) << "the connect turn waited for the answer";
    EXPECT_EQ(fakeLink.syncRequests, 1);
    EXPECT_TRUE(app->needSync);

    // The device changes screen: the switch is followed in the time of its own delay.
    send(screenRecord(19));
    const uint32_t sentAt = apptest::now;
    while ((topProbe() == nullptr || app->model.current != app->model.currentScreen()) &&
           apptest::now - sentAt < 10000) {
        turn();
    }
    EXPECT_EQ(topName(), "settings");
    EXPECT_LE(apptest::now - sentAt, 300u);

    // Frames are drawn on every second turn, and the averaged EMG values refreshed every 200 ms.
    const auto probe = topProbe();
    ASSERT_NE(probe, nullptr);
    const size_t drawnBefore = probe->sampleFlagsSeen.size();
    kqdev.emg_avg_a_tenths = 1234;
    runFor(400);
    EXPECT_GE(probe->sampleFlagsSeen.size() - drawnBefore, 19u);
    EXPECT_EQ(app->model.channels[0].averagedEmg, 1234);

    // Asked again once more than a second has passed, given up once more than 2.5 s have.
    const std::string beforeTheLimit = printedBy([&] {
        while (apptest::now - connectedAt < 2510) {
            turn();
        }
    });
    EXPECT_EQ(fakeLink.syncRequests, 3);
    EXPECT_EQ(beforeTheLimit, "");
    EXPECT_EQ(printedBy([&] { turn(); }), "Sync timeout reached\n");
    EXPECT_TRUE(app->needSync);
    turn();
    EXPECT_EQ(fakeLink.syncRequests, 4) << "a new request at once";

    // The device answers the next repetition; nothing more is asked.
    fakeLink.syncAnswers = true;
    const std::string answered = printedBy([&] { runFor(1010); });
    EXPECT_EQ(fakeLink.syncRequests, 5);
    EXPECT_FALSE(app->needSync);
    EXPECT_NE(answered.find("Initial sync finished (in 1010ms!)"), std::string::npos) << answered;
    runFor(3000);
    EXPECT_EQ(fakeLink.syncRequests, 5);
    EXPECT_EQ(topName(), "settings");
}

// A request still waiting when the link drops belongs to the old connection: the next one is
// asked afresh, at once.
TEST_F(AppTest, AWaitingSynchronisationIsAskedAfreshOnTheNextConnection) {
    makeApp();
    fakeLink.syncAnswers = false;
    connected = true;
    runFor(500);
    EXPECT_EQ(fakeLink.syncRequests, 1);
    connected = false;
    runFor(100);
    connected = true;
    turn();
    EXPECT_EQ(fakeLink.syncRequests, 2);
    EXPECT_TRUE(app->needSync);
}

TEST_F(AppTest, TwoConnectEdgesWithinThreeSecondsArmTwoTimers) {
    makeApp();
    connected = true;
    turn();
    runFor(1000);
    connected = false;
    turn();
    connected = true;
    turn();
    app->model.background = 0x1234;
    kqlink_publish_connected_address("AA:BB:CC:DD:EE:FF");
    runFor(2000);  // the first timer fires
    EXPECT_EQ(fileText("lastbt.conf"), "AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(app->model.background, 0x2104);
    std::filesystem::remove("lastbt.conf");
    runFor(1000);  // and the second
    EXPECT_TRUE(std::filesystem::exists("lastbt.conf"));
}

TEST_F(AppTest, PickerWhileDisconnectedWithoutAFixedAddress) {
    locked = false;
    makeApp();
    TestDornaManager& model = app->model;
    fakeLink.found = {{"00:11:22:33:44:55", "VynPlus 3F2A"}, {"66:77:88:99:AA:BB", ""}};

    turn();
    ASSERT_NE(model.deviceList, nullptr);
    EXPECT_FALSE(disableMouseInteraction);
    EXPECT_EQ(model.deviceList->z, 100);
    EXPECT_TRUE(holdsItem(model, model.deviceList.get()));
    ASSERT_EQ(model.deviceList->devices.size(), 2u);  // both, oldest first, in one turn
    EXPECT_EQ(model.deviceList->devices[0].address, "00:11:22:33:44:55");
    EXPECT_EQ(model.deviceList->devices[1].address, "66:77:88:99:AA:BB");
    EXPECT_TRUE(fakeLink.found.empty());
    // Under the picker: the light background and an empty screen of code 0.
    EXPECT_EQ(model.background, 0x247D);
    EXPECT_EQ(model.currentScreenId(), 0);
    EXPECT_EQ(model.backgroundImage, nullptr);

    // Kept and fed on later turns; texts cut to 32 characters.
    const auto picker = model.deviceList;
    fakeLink.found = {{"00:11:22:33:44:55:66:77:88:99:AA:BB", std::string(40, 'n')}};
    runFor(100);
    EXPECT_EQ(model.deviceList, picker);
    ASSERT_EQ(picker->devices.size(), 3u);
    EXPECT_EQ(picker->devices[2].address, std::string("00:11:22:33:44:55:66:77:88:99:AA:BB").substr(0, 32));
    EXPECT_EQ(picker->devices[2].name, std::string(32, 'n'));

    // A pick goes to the link.
    picker->triggerSelectedDevice("66:77:88:99:AA:BB", "");
    ASSERT_EQ(fakeLink.connectRequests.size(), 1u);
    EXPECT_EQ(fakeLink.connectRequests[0], "66:77:88:99:AA:BB");

    // Connected: the picker goes at once from the model and 250 ms later from its items.
    connected = true;
    turn();
    EXPECT_TRUE(disableMouseInteraction);
    EXPECT_EQ(model.deviceList, nullptr);
    EXPECT_TRUE(holdsItem(model, picker.get()));
    runFor(250);
    EXPECT_FALSE(holdsItem(model, picker.get()));

    // The link drops: a new, empty picker; the edge turn ends on the dark background with an
    // empty screen, the next ones on the light one.
    connected = false;
    turn();
    ASSERT_NE(model.deviceList, nullptr);
    EXPECT_NE(model.deviceList, picker);
    EXPECT_TRUE(model.deviceList->devices.empty());
    EXPECT_EQ(model.background, 0x2104);
    EXPECT_EQ(model.currentScreenId(), 0);
    turn();
    EXPECT_EQ(model.background, 0x247D);
}
