// The connected link: every byte reaches the byte queue in order, PING keeps the link alive at
// most every 200 ms, and an end of stream or a silent link is a link error.

#include <gmock/gmock.h>

#include "link/bluetooth/bt_link_state.h"
#include "link/link_address.h"
#include "link/link_state.h"
#include "link_test_fixture.h"
#include "loopback_peer.h"
#include "stdout_capture.h"

namespace {

using ::testing::HasSubstr;

constexpr const char* kReceiveAddress = "00:11:22:33:AA:BB";

class ReceiveTest : public LinkTest {
protected:
    // Connects the link to `peer` through a complete handshake.
    void handshake(LoopbackPeer& peer) {
        ASSERT_TRUE(peer.accept());
        ASSERT_EQ(peer.read(9), framedRequest("HELO"));
        peer.send("PINREQ");
        ASSERT_EQ(peer.read(9), framedRequest("4711"));
        peer.send("PINACC");
        ASSERT_TRUE(eventually([] { return connected.load(); }));
        // A first byte at the handshake's time shows the receive loop has started.
        peer.send("*");
        ASSERT_TRUE(eventually([] { return queueSize() == 1; }));
        takeQueue();
    }
};

TEST_F(ReceiveTest, BytesReachTheQueueInOrderAndPingFollowsTheStreamEvery200ms) {
    kqlink_set_connect_address(kReceiveAddress);
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    {
        AttemptRunner runner(link);
        handshake(peer);
        std::string sent;
        for (int i = 0; i < 20; ++i) {
            advance(50);
            const std::string chunk = {char(i), char(0xF8), char(0x00), char(255 - i)};
            peer.send(chunk);
            sent += chunk;
            ASSERT_TRUE(eventually([&] { return queueSize() == sent.size(); }));
        }
        EXPECT_EQ(takeQueue(), sent);
        // 1000 ms of stream in 50 ms steps: a PING after more than 200 ms, so at 250, 500,
        // 750 and 1000 ms.
        std::string pings;
        for (int i = 0; i < 4; ++i) {
            pings += framedRequest("PING");
        }
        EXPECT_EQ(peer.drain(100), pings);
        peer.hangUp();
        ASSERT_TRUE(eventually([&] { return runner.done(); }));
    }
    EXPECT_THAT(capture.text(),
                HasSubstr("Got bluetooth exception Connection closed by the device\n"));
}

TEST_F(ReceiveTest, ANewConnectionDropsWhatTheLastOneLeftQueued) {
    const std::string stale = "left by the last connection";
    q.push(reinterpret_cast<const uint8_t*>(stale.data()), stale.size());
    kqlink_set_connect_address(kReceiveAddress);
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    AttemptRunner runner(link);
    handshake(peer);  // only the new connection's first byte was queued
    peer.hangUp();
    ASSERT_TRUE(eventually([&] { return runner.done(); }));
}

TEST_F(ReceiveTest, EndOfStreamDropsTheConnectionAndKeepsTheId) {
    kqlink_set_connect_address(kReceiveAddress);
    LoopbackPeer peer;
    BluetoothLinkThread link;
    {
        AttemptRunner runner(link);
        handshake(peer);
        EXPECT_EQ(kqlink_connected_address(), kReceiveAddress);
        peer.hangUp();
        ASSERT_TRUE(eventually([&] { return runner.done(); }));
    }
    EXPECT_FALSE(connected.load());
    EXPECT_EQ(kqlink_connected_address(), "");
    EXPECT_EQ(kqlink_connected_address_id(), "AABB");
    EXPECT_EQ(takePauses().back(), 1000u);

    // The next attempt goes to the same address again.
    {
        AttemptRunner runner(link);
        handshake(peer);
        peer.hangUp();
        ASSERT_TRUE(eventually([&] { return runner.done(); }));
    }
}

TEST_F(ReceiveTest, ADropAndAReconnectionCountAsANewConnectionThoughTheFlagIsUpAgain) {
    // The UI thread looks at `connected` once a turn; a drop and a reconnection can both fall
    // between two looks, and only the count of connections tells it.
    kqlink_set_connect_address(kReceiveAddress);
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    uint32_t first = 0;
    {
        AttemptRunner runner(link);
        handshake(peer);
        first = kqlink_connection_count();
        peer.hangUp();
        ASSERT_TRUE(eventually([&] { return runner.done(); }));
    }
    EXPECT_FALSE(connected.load());
    EXPECT_EQ(kqlink_connection_count(), first);
    {
        AttemptRunner runner(link);
        handshake(peer);
        EXPECT_TRUE(connected.load());
        EXPECT_EQ(kqlink_connection_count(), first + 1);
        peer.hangUp();
        ASSERT_TRUE(eventually([&] { return runner.done(); }));
    }
}

TEST_F(ReceiveTest, ASilentLinkIsDroppedAfterTenSeconds) {
    kqlink_set_connect_address(kReceiveAddress);
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    {
        AttemptRunner runner(link);
        handshake(peer);
        advance(BluetoothLinkThread::kSilenceLimitMs - 1);
        ::usleep(300000);
        EXPECT_TRUE(connected.load()) << "dropped before the silence limit";
        EXPECT_EQ(peer.drain(10), "") << "no PING while the device is silent";
        advance(1);
        ASSERT_TRUE(eventually([&] { return runner.done(); }));
    }
    EXPECT_THAT(capture.text(),
                HasSubstr("Got bluetooth exception No data from the device for 10 s\n"));
    EXPECT_FALSE(connected.load());
}

}  // namespace
