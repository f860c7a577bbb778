// The factory reset request reaches the device's end of a Bluetooth link when the confirmation
// screen's button is let go after a full hold, driven through the screen's own press handlers on
// the test's clock; nothing goes out while the link is down, and a failed write is reported once
// while the reset carries on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ecpp/event_loop.h"
#include "link/bluetooth/bt_link_state.h"
#include "link/link_state.h"
#include "screens/system/confirmation_screen.h"
#include "tests/link/bluetooth/link_test_fixture.h"
#include "tests/link/bluetooth/loopback_peer.h"
#include "tests/link/bluetooth/stdout_capture.h"
#include "tests/screens/system_call_recorder.h"

namespace {

const std::string kResetFrame("\xF8\x0A\x70\xC8\x01\xC8\x01\xFF\xFF\x00\x00\x00\xD2\xE0", 14);

class ResetFrameTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        ecpp::globalLoop.timers.clear();
    }
    void TearDown() override {
        ecpp::globalLoop.timers.clear();
        LinkTest::TearDown();
    }

    void installPort(LoopbackPeer& peer) {
        auto port = BTSerialPortBinding::Create("00:11:22:33:44:55", 1);
        port->Connect();
        ASSERT_TRUE(peer.accept());
        serialPort.replace(std::move(port));
    }

    // Holds the reset button for its 30 ticks and lets it go.
    void holdAndRelease(ConfirmationScreen& screen) {
        auto reset = screen.resetTile.lock();
        reset->triggerStartedPressing();
        screen.runAllDeferred();
        for (int tick = 0; tick < ConfirmationScreen::HOLD_COUNT; ++tick) {
            advance(ConfirmationScreen::HOLD_TICK_MS);
            ecpp::globalLoop.process();
        }
        ASSERT_TRUE(screen.armed);
        reset->triggerStoppedPressing();
        screen.runAllDeferred();
    }

    SystemCallRecorder model;
};

TEST_F(ResetFrameTest, ACompletedHoldSendsTheRequestWhenLetGo) {
    LoopbackPeer peer;
    installPort(peer);
    connected.store(true);
    auto screen = ecpp::makeShared<ConfirmationScreen>(model);
    auto reset = screen->resetTile.lock();
    reset->triggerStartedPressing();
    screen->runAllDeferred();
    for (int tick = 0; tick < ConfirmationScreen::HOLD_COUNT; ++tick) {
        advance(ConfirmationScreen::HOLD_TICK_MS);
        ecpp::globalLoop.process();
    }
    EXPECT_EQ(peer.drain(50), "");  // armed, but nothing goes before letting go
    reset->triggerStoppedPressing();
    screen->runAllDeferred();
    EXPECT_EQ(peer.read(kResetFrame.size()), kResetFrame);
    EXPECT_EQ(peer.drain(50), "");
}

TEST_F(ResetFrameTest, NothingGoesOutWhileTheLinkIsDown) {
    LoopbackPeer peer;
    installPort(peer);
    auto screen = ecpp::makeShared<ConfirmationScreen>(model);
    StdoutCapture capture;
    holdAndRelease(*screen);
    EXPECT_EQ(capture.text().find("Cannot write!"), std::string::npos);
    EXPECT_EQ(peer.drain(100), "");
    EXPECT_EQ(model.calls.back(), "start");  // the reset ran all the same
}

TEST_F(ResetFrameTest, AFailedWriteIsReportedOnceAndTheResetGoesOn) {
    LoopbackPeer peer;
    installPort(peer);
    serialPort.owned()->Close();
    connected.store(true);
    auto screen = ecpp::makeShared<ConfirmationScreen>(model);
    StdoutCapture capture;
    holdAndRelease(*screen);
    const std::string printed = capture.text();
    EXPECT_EQ(printed.find("Cannot write!\n"), printed.rfind("Cannot write!\n"));
    EXPECT_NE(printed.find("Cannot write!\n"), std::string::npos);
    const auto action = std::find(model.calls.begin(), model.calls.end(), "sendActionPacket 17 0");
    EXPECT_NE(action, model.calls.end());
    EXPECT_TRUE(model.psetFlags[7]);
    EXPECT_FALSE(model.psetFlags[6]);
}

}  // namespace
