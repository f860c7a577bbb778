// The Bluetooth synchronisation request: SYNC goes out only while the link is connected, at
// once and every 2 s, until the device's answer arrives.

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "link/bluetooth/bt_link_state.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/queue_read_hook.h"
#include "link_test_fixture.h"
#include "loopback_peer.h"
#include "protocol/device_state.h"
#include "protocol/receive_ring.h"
#include "stdout_capture.h"

namespace {

using ::testing::HasSubstr;

// Runs kqlink_sync_request on a thread of its own, started once its wait has begun (its first
// pause). If a test stops early, the destructor moves the clock on until the wait ends.
class SyncRunner {
public:
    SyncRunner() : thread_([this] { result_.store(kqlink_sync_request() ? 1 : 0); }) {
        eventually([] { return LinkTest::pausedFor(5); });
    }
    ~SyncRunner() {
        while (result_.load() < 0) {
            LinkTest::advanceClock(1000);
            ::usleep(1000);
        }
        thread_.join();
    }
    // -1 while waiting, then 0 (timeout) or 1 (answered).
    int result(int timeoutMs = 3000) const {
        eventually([this] { return result_.load() >= 0; }, timeoutMs);
        return result_.load();
    }

private:
    std::atomic<int> result_{-1};
    std::thread thread_;
};

class SyncRequestTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        kqdev_read_hook = kqdev_queue_read_hook;
        kqdev_reset(&kqdev);
        kqlink_set_connect_address("00:11:22:33:AA:BB");
    }

    static void handshake(LoopbackPeer& peer) {
        ASSERT_TRUE(peer.accept());
        ASSERT_EQ(peer.read(9), framedRequest("HELO"));
        peer.send("PINREQ");
        ASSERT_EQ(peer.read(9), framedRequest("4711"));
        peer.send("PINACC");
        ASSERT_TRUE(eventually([] { return connected.load(); }));
    }
};

TEST_F(SyncRequestTest, SyncWaitsForTheLinkThenRepeatsEveryTwoSecondsUntilAnswered) {
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    {
        SyncRunner sync;
        advance(1000);
        AttemptRunner runner(link);
        handshake(peer);
        EXPECT_EQ(peer.drain(50), "") << "nothing was sent before the link came up";

        advance(1001);  // more than 2 s since the request started
        EXPECT_EQ(peer.read(9), framedRequest("SYNC"));
        advance(2000);
        EXPECT_EQ(peer.drain(50), "") << "not again before 2 s have passed";
        advance(1);
        EXPECT_EQ(peer.read(9), framedRequest("SYNC"));

        // The answer: a framed 0x63 record carrying "SYNC" and "DONE".
        peer.send(framedPayload(std::string("\x63\x00SYNCDONE", 10)));
        EXPECT_EQ(sync.result(), 1);
        peer.hangUp();
    }
    EXPECT_THAT(capture.text(), HasSubstr("Initial sync finished (in 4002ms!)\n"));
}

TEST_F(SyncRequestTest, AConnectedLinkGetsTheRequestAtOnce) {
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    {
        AttemptRunner runner(link);
        handshake(peer);
        {
            SyncRunner sync;
            EXPECT_EQ(peer.read(9), framedRequest("SYNC"));
            advance(30000);
            ::usleep(50000);
            EXPECT_EQ(sync.result(0), -1) << "gave up before 30 s";
            advance(1);
            EXPECT_EQ(sync.result(), 0);
        }
        peer.hangUp();
    }
    EXPECT_THAT(capture.text(), HasSubstr("Sync timeout reached\n"));
}

}  // namespace
