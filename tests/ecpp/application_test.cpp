#include "ecpp/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fake_clock.h"

namespace {

// Logs when its work starts and works for the next duration of a list.
class Worker : public ecpp::Object {
public:
    explicit Worker(std::vector<uint32_t> work, bool result = true) : work(std::move(work)), result(result) {}
    bool processEvents() override {
        starts.push_back(testclock::now);
        if (turn < work.size()) {
            testclock::now += work[turn];
        }
        ++turn;
        return result;
    }
    std::vector<uint32_t> work;
    std::vector<uint32_t> starts;
    size_t turn = 0;
    bool result;
};

// Sleeps on the fake clock; `shortBy` makes a sleep return early once. A wait for work lasts
// as long as it may, unless `wokenAfter` ends it sooner.
class TestApp : public ecpp::Application {
public:
    std::vector<uint32_t> sleeps;
    std::vector<uint32_t> waits;
    uint32_t shortBy = 0;
    uint32_t wokenAfter = UINT32_MAX;

protected:
    void sleepFor(uint32_t ms) override {
        sleeps.push_back(ms);
        testclock::now += ms - shortBy;
        shortBy = 0;
    }
    void waitForWork(uint32_t ms) override {
        waits.push_back(ms);
        testclock::now += std::min(ms, wokenAfter);
        wokenAfter = UINT32_MAX;
    }
};

class ApplicationTest : public FakeClockTest {};

TEST_F(ApplicationTest, ConstructionSetsTheGlobalAndTheFirstGridPoint) {
    {
        TestApp app;
        EXPECT_EQ(ecpp::ecppApp, &app);
        EXPECT_EQ(app.fps, 100);
        EXPECT_EQ(app.nextFrame, 1010u);
    }
    EXPECT_EQ(ecpp::ecppApp, nullptr);
}

struct PacingCase {
    const char* name;
    std::vector<uint32_t> work;
    std::vector<uint32_t> expectedStarts;
    std::vector<uint32_t> expectedSleeps;
};

class Pacing : public ApplicationTest, public testing::WithParamInterface<PacingCase> {};

TEST_P(Pacing, TurnsFollowTheTenMillisecondGrid) {
    const PacingCase& c = GetParam();
    TestApp app;
    app.nextFrame = testclock::now;  // a grid point is due now
    Worker worker(c.work);
    app.addChild(worker);
    for (size_t i = 0; i < c.work.size(); ++i) {
        app.process();
    }
    EXPECT_EQ(worker.starts, c.expectedStarts);
    EXPECT_EQ(app.sleeps, c.expectedSleeps);
    app.removeChild(&worker);
}

INSTANTIATE_TEST_SUITE_P(
    Application, Pacing,
    testing::Values(
        PacingCase{"ShortWork", {4, 4, 4, 4}, {1010, 1020, 1030, 1040}, {10, 6, 6, 6}},
        PacingCase{"NoWork", {0, 0, 0}, {1010, 1020, 1030}, {10, 10, 10}},
        // A turn late by more than a period drops the missed points and sleeps a full period.
        PacingCase{"LongWorkResetsTheGrid", {25, 4, 4}, {1010, 1045, 1055}, {10, 10, 6}},
        // A turn that starts before the following grid point keeps the grid.
        PacingCase{"WorkJustUnderAPeriod", {8, 4}, {1010, 1020}, {10, 2}},
        PacingCase{"WorkJustOverAPeriod", {13, 4}, {1010, 1033}, {10, 10}}),
    [](const testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, EarlyWakeUpRunsTheNextTurnWithoutSleepingAgain) {
    TestApp app;
    app.nextFrame = testclock::now;
    Worker worker({0, 5, 0});
    app.addChild(worker);
    app.shortBy = 3;  // the first sleep ends 3 ms early
    app.process();
    app.process();
    app.process();
    EXPECT_EQ(worker.starts, (std::vector<uint32_t>{1007, 1007, 1020}));
    EXPECT_EQ(app.sleeps, (std::vector<uint32_t>{10, 8}));
    app.removeChild(&worker);
}

TEST_F(ApplicationTest, ZeroNextFrameSwitchesPacingOff) {
    TestApp app;
    app.nextFrame = 0;
    Worker worker({5, 5, 5});
    app.addChild(worker);
    app.process();
    app.process();
    app.process();
    EXPECT_EQ(worker.starts, (std::vector<uint32_t>{1000, 1005, 1010}));
    EXPECT_TRUE(app.sleeps.empty());
    app.removeChild(&worker);
}

TEST_F(ApplicationTest, GridAcrossThe32BitWrap) {
    setTime(0xFFFFFFF6u);
    TestApp app;
    app.nextFrame = testclock::now;
    Worker worker({2, 2, 2});
    app.addChild(worker);
    for (int i = 0; i < 3; ++i) {
        app.process();
    }
    // The point that would be 0 (which means "no pacing") moves to 1.
    EXPECT_EQ(worker.starts, (std::vector<uint32_t>{1, 11, 21}));
    EXPECT_EQ(app.sleeps, (std::vector<uint32_t>{11, 8, 8}));
    app.removeChild(&worker);
}

TEST_F(ApplicationTest, AFalseChildStopsOlderChildrenButTimersStillRun) {
    TestApp app;
    app.nextFrame = 0;
    Worker older({0});
    Worker stopper({0}, false);
    app.addChild(older);
    app.addChild(stopper);
    bool timerRan = false;
    app.setTimeout([&] { timerRan = true; }, 0);
    app.process();
    EXPECT_EQ(stopper.starts.size(), 1u);
    EXPECT_TRUE(older.starts.empty());
    EXPECT_TRUE(timerRan);
    app.removeChild(&stopper);
    app.removeChild(&older);
}

// An application that waits for work turns on the grid while things happen and, after a turn
// in which nothing did, waits for the next timer, a wished time or a wake-up, a second at most.
TEST_F(ApplicationTest, WaitsForWorkOnlyAfterATurnInWhichNothingHappened) {
    TestApp app;
    app.waitsForWork = true;
    app.nextFrame = testclock::now;
    Worker worker({0, 0, 0, 0, 0, 0, 0, 0});
    app.addChild(worker);

    app.process();  // the first turn: its start counts as work
    EXPECT_TRUE(app.waits.empty());
    app.process();  // nothing happened: no timer, so the longest wait
    ASSERT_EQ(app.waits.size(), 1u);
    EXPECT_EQ(app.waits.back(), ecpp::Application::LONGEST_WAIT_MS);

    app.setTimeout([&] { app.noteChange(); }, 300);
    app.process();  // the timer set is due in 300 ms, less the pacing's sleep
    ASSERT_EQ(app.waits.size(), 2u);
    EXPECT_EQ(app.waits.back(), 300u - app.sleeps.back());
    EXPECT_EQ(worker.starts.back(), 1000 + 10 + 1000 + 10 + 300u);  // the timer's turn

    app.process();  // the timer noted a change: the next turn follows on the grid
    EXPECT_EQ(app.waits.size(), 2u);

    app.wakeBy(testclock::now + 15);  // a frame waits for its slot
    app.process();
    ASSERT_EQ(app.waits.size(), 3u);
    EXPECT_EQ(app.waits.back(), 5u);  // 15 less the pacing's 10

    app.wokenAfter = 40;  // the link wakes the thread 40 ms into its wait
    const uint32_t before = testclock::now;
    app.process();
    EXPECT_EQ(worker.starts.back() - before, app.sleeps.back() + 40u);
    app.removeChild(&worker);
}

TEST_F(ApplicationTest, WithoutPacingOrUnaskedTheLoopNeverWaitsForWork) {
    for (const bool asked : {false, true}) {
        TestApp app;
        app.waitsForWork = asked;
        app.nextFrame = asked ? 0 : testclock::now;
        Worker worker({0, 0, 0});
        app.addChild(worker);
        for (int i = 0; i < 3; ++i) {
            app.process();
        }
        EXPECT_TRUE(app.waits.empty()) << asked;
        app.removeChild(&worker);
    }
}

}  // namespace
