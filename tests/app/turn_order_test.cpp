// The turn waits first and then reads what the device sent meanwhile; a screen the device
// switches to goes out in a frame of that same turn when its switch completes at once.

#include "tests/app/app_fixture.h"

namespace {

int framesPublished = 0;
void countFrame(const image*) { ++framesPublished; }

// The turn's waits move the test's clock; the device's bytes arrive during the next one (a
// wait for work ends there, as the link wakes the thread).
class WaitingApplication : public TestUIApplication {
public:
    std::vector<uint8_t> arriving;

protected:
    void sleepFor(uint32_t ms) override {
        apptest::now += ms;
        deliver();
    }
    void waitForWork(uint32_t ms) override {
        if (arriving.empty()) {
            apptest::now += ms;
        }
        deliver();
    }

private:
    void deliver() {
        q.push(arriving.data(), arriving.size());
        arriving.clear();
    }
};

TEST_F(AppTest, ARecordThatCameDuringTheWaitShowsInAFrameOfThatTurn) {
    auto waiting = std::make_unique<WaitingApplication>();
    WaitingApplication& device = *waiting;
    app = std::move(waiting);
    for (const ScreenName& s : screen_names) {
        app->model.registerScreenWith<apptest::ProbeScreen, DornaManager&, unsigned char>(s.name, app->model, s.code);
    }
    connected = true;
    runFor(500);  // synchronised, settled on the no-connection screen
    ASSERT_EQ(topName(), SCREEN_NO_CONNECTION.name);
    apptest::now = app->nextFrame;  // the next turn starts with a wait for its grid point

    host_setFrameObserver(countFrame);
    framesPublished = 0;
    app->model.switchWithoutDelay = true;  // this switch completes in the turn that asks for it
    device.arriving = screenRecord(19).framed();
    app->process();
    host_setFrameObserver(nullptr);

    EXPECT_EQ(topName(), "settings");
    ASSERT_TRUE(app->model.current);
    EXPECT_EQ(app->model.current->name, "settings");
    const auto settings = topProbe();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->sampleFlagsSeen.size(), 1u);  // drawn once, in this turn
    EXPECT_GE(framesPublished, 1);
}

// A device that does not answer the synchronisation: between the turns the UI thread waits for
// work, and its wait ends when the request is due again (more than a second after the last) or
// due to be given up (more than 2.5 s after the first), not at whatever turn comes next.
TEST_F(AppTest, AnUnansweredSynchronisationIsRepeatedAndGivenUpOnTime) {
    auto waiting = std::make_unique<WaitingApplication>();
    app = std::move(waiting);
    for (const ScreenName& s : screen_names) {
        app->model.registerScreenWith<apptest::ProbeScreen, DornaManager&, unsigned char>(s.name, app->model, s.code);
    }
    fakeLink.syncAnswers = false;
    apptest::now = app->nextFrame;
    app->process();
    connected = true;
    uint32_t gaveUpAt = 0;
    int turns = 0;
    while (fakeLink.syncRequests < 4 && turns < 1000) {
        testing::internal::CaptureStdout();
        app->process();
        const std::string printed = testing::internal::GetCapturedStdout();
        ++turns;
        if (printed.find("Sync timeout reached") != std::string::npos) {
            gaveUpAt = apptest::now;
        }
        apptest::now += 1;  // the turn's own time
    }
    const std::vector<uint32_t>& sent = fakeLink.syncRequestTimes;
    std::vector<uint32_t> requestTimes;
    for (uint32_t t : sent) {
        requestTimes.push_back(t - sent.front());
    }
    gaveUpAt -= sent.front();

    ASSERT_EQ(requestTimes.size(), 4u) << turns << " turns";
    EXPECT_EQ(requestTimes[0], 0u);
    EXPECT_EQ(requestTimes[1], 1001u);
    EXPECT_EQ(requestTimes[2], 2002u);
    EXPECT_EQ(gaveUpAt, 2501u);
    EXPECT_LE(requestTimes[3] - gaveUpAt, 20u) << "asked again at once";
    // The waits are long: the turns come for the requests and the application's own timers.
    EXPECT_LT(turns, 60);
}

}  // namespace
