// The one write path: frames on the wire, failures reported, and no send through a port that
// the link thread is replacing.

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "link/bluetooth/bt_link_state.h"
#include "link/bluetooth/link_send.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link_test_fixture.h"
#include "loopback_peer.h"
#include "stdout_capture.h"

namespace {

class SendTest : public LinkTest {
protected:
    // Connects a fresh loopback port and hands its ownership to serialPort, the object the send
    // functions write through.
    void installPort(LoopbackPeer& peer) {
        auto port = BTSerialPortBinding::Create("00:11:22:33:44:55", 1);
        port->Connect();
        ASSERT_TRUE(peer.accept());
        serialPort.replace(std::move(port));
    }
};

TEST_F(SendTest, RequestsGoOutAsNineByteFrames) {
    LoopbackPeer peer;
    installPort(peer);
    // Each packet of type 0x64 with four payload bytes and length 5 must go out exactly as
    // framedRequest frames it. This includes a payload that repeats the 0xF8 byte the frame itself
    // starts with.
    for (const char* text : {"HELO", "PING", "SYNC", "4711", "\xF8\x00\xF8\x00"}) {
        const kqdev_packet packet{0x64, {text[0], text[1], text[2], text[3]}};
        kqlink_send_no_check(&packet, 5);
        EXPECT_EQ(peer.read(9), framedRequest(std::string(text, 4))) << text;
    }
    const kqdev_packet helo = kqlink_helo_packet();
    kqlink_send_no_check(&helo, 5);
    // Spells the HELO frame out byte for byte, so a fault shared by framedRequest and the sender
    // is still caught.
    EXPECT_EQ(peer.read(9), std::string("\xF8\x05\x64HELO\x52\x7C", 9));
}

TEST_F(SendTest, NothingGoesOutWithoutAPortOrForAPartialPacket) {
    LoopbackPeer peer;
    const kqdev_packet ping = kqlink_ping_packet();
    StdoutCapture capture;
    // Without a port the send does nothing and prints nothing.
    kqlink_send_no_check(&ping, 5);
    installPort(peer);
    // Lengths other than 5 send nothing and print nothing.
    kqlink_send_no_check(&ping, 4);
    kqlink_send_no_check(&ping, 6);
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(peer.drain(20), "");
}

TEST_F(SendTest, AFailedWriteIsReportedOncePerPacket) {
    LoopbackPeer peer;
    installPort(peer);
    // The port stays installed but is closed, so every send fails and prints one "Cannot write!".
    serialPort.owned()->Close();
    const kqdev_packet ping = kqlink_ping_packet();
    StdoutCapture capture;
    kqlink_send_no_check(&ping, 5);
    kqlink_send_no_check(&ping, 5);
    EXPECT_EQ(capture.text(), "Cannot write!\nCannot write!\n");
}

TEST_F(SendTest, WholeFramesGoOutOnlyWhileConnected) {
    LoopbackPeer peer;
    installPort(peer);
    const std::string frame = "\xF8\x0A" "0123456789" "\x01\x02";
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.data());
    // Before connected is set, kqlink_send_frame drops the frame silently.
    kqlink_send_frame(bytes, frame.size());
    EXPECT_EQ(peer.drain(20), "");
    connected.store(true);
    kqlink_send_frame(bytes, frame.size());
    EXPECT_EQ(peer.read(frame.size()), frame);
}

TEST_F(SendTest, SendsNeverUseAPortBeingReplaced) {
    // Ports that never connected: every write fails, but each must find a live port object.
    std::atomic<bool> stop{false};
    // This thread swaps a never-connected port in and out as fast as it can while the test thread
    // sends for 500 ms. Each send must find either no port or a live one.
    std::thread linkThread([&] {
        while (!stop.load()) {
            serialPort.replace(BTSerialPortBinding::Create("00:11:22:33:44:55", 1));
            serialPort.replace(nullptr);
        }
    });
    connected.store(true);
    const kqdev_packet sync = kqlink_sync_packet();
    const uint8_t frame[4] = {0xF8, 0x02, 0x00, 0x00};
    StdoutCapture capture;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < end) {
        kqlink_send_no_check(&sync, 5);
        kqlink_send_frame(frame, sizeof frame);
    }
    stop.store(true);
    linkThread.join();
    const std::string printed = capture.text();
    // find_first_not_of treats its argument as a set of characters. The check passes when every
    // printed character occurs in "Cannot write!\n".
    EXPECT_EQ(printed.find_first_not_of("Cannot write!\n"), std::string::npos);
}

}  // namespace
