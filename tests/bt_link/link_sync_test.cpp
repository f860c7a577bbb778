// The Bluetooth synchronisation request: SYNC goes out only while the link is connected, at
// once and every 2 s, until the device's answer arrives.

#include <gmock/gmock.h>

#include <future>

#include "core/bluetooth/bt_link_state.h"
#include "core/device_state.h"
#include "core/link.h"
#include "core/link_state.h"
#include "core/receive_ring.h"
#include "link_test_fixture.h"
#include "loopback_peer.h"
#include "stdout_capture.h"

namespace {

using ::testing::HasSubstr;

class SyncRequestTest : public LinkTest {
protected:
    // Each test starts from a reset device state, with the device's reads going through the queue
    // hook.
    void SetUp() override {
        LinkTest::SetUp();
        kqdev_read_hook = kqdev_queue_read_hook;
        kqdev_reset(&kqdev);
    }
};

TEST_F(SyncRequestTest, SyncWaitsForTheLinkThenRepeatsEveryTwoSecondsUntilAnswered) {
    kqlink_set_connect_address("00:11:22:33:AA:BB");
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    // The request starts on its own thread before any link exists, so it has to wait for the
    // connection and not send at once.
    std::future<bool> sync = std::async(std::launch::async, [] { return kqlink_sync_request(); });
    {
        ::usleep(20000);
        // The test clock stands at 1000 ms after the request started when the link comes up; the
        // later steps count from here.
        advance(1000);
        AttemptRunner runner(link);
        ASSERT_TRUE(peer.accept());
        // The handshake: the peer answers each 9-byte framed request (greeting, then the PIN)
        // before the link counts as connected.
        ASSERT_EQ(peer.read(9), framedRequest("HELO"));
        peer.send("PINREQ");
        ASSERT_EQ(peer.read(9), framedRequest("4711"));
        peer.send("PINACC");
        ASSERT_TRUE(eventually([] { return connected.load(); }));
        EXPECT_EQ(peer.drain(50), "") << "nothing was sent before the link came up";

        // The clock reaches 2001 ms, past the 2 s mark, so the first SYNC goes out now.
        advance(1001);  // more than 2 s since the request started
        EXPECT_EQ(peer.read(9), framedRequest("SYNC"));
        advance(2000);
        EXPECT_EQ(peer.drain(50), "") << "not again before 2 s have passed";
        // The clock reaches 4002 ms, 2001 ms after the first SYNC, so the second one is due;
        // answering now gives the 4002 ms printed below.
        advance(1);
        EXPECT_EQ(peer.read(9), framedRequest("SYNC"));

        // The answer: a framed 0x63 record carrying "SYNC" and "DONE".
        std::string answer = framedPayload(std::string("\x63\x00SYNCDONE", 10));
        peer.send(answer);
        ASSERT_EQ(sync.wait_for(std::chrono::seconds(3)), std::future_status::ready);
        EXPECT_TRUE(sync.get());
        peer.hangUp();
    }
    EXPECT_THAT(capture.text(), HasSubstr("Initial sync finished (in 4002ms!)\n"));
}

TEST_F(SyncRequestTest, AConnectedLinkGetsTheRequestAtOnce) {
    kqlink_set_connect_address("00:11:22:33:AA:BB");
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    {
        AttemptRunner runner(link);
        ASSERT_TRUE(peer.accept());
        peer.read(9);
        peer.send("PINREQ");
        peer.read(9);
        peer.send("PINACC");
        ASSERT_TRUE(eventually([] { return connected.load(); }));
        // The link is already up, so SYNC is the first thing the peer reads.
        std::future<bool> sync = std::async(std::launch::async, [] { return kqlink_sync_request(); });
        EXPECT_EQ(peer.read(9), framedRequest("SYNC"));
        // 30001 ms without an answer: the request gives up and returns false.
        advance(30001);
        ASSERT_EQ(sync.wait_for(std::chrono::seconds(3)), std::future_status::ready);
        EXPECT_FALSE(sync.get());
        peer.hangUp();
    }
    EXPECT_THAT(capture.text(), HasSubstr("Sync timeout reached\n"));
}

}  // namespace
