// The handshake: HELO, "PINREQ", the PIN, "PINACC", each answer awaited for 200 ms at most.

#include <gmock/gmock.h>

#include "link/bluetooth/bt_link_state.h"
#include "link/link_address.h"
#include "link/link_state.h"
#include "link/link_status.h"
#include "link_test_fixture.h"
#include "loopback_peer.h"
#include "stdout_capture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kAddress = "00:11:22:33:AA:BB";

// One scripted device: the chunks it sends at each step, whether the link must end up connected,
// and a line that must appear in the printed output.
struct HandshakeCase {
    const char* name;
    std::vector<std::string> pinRequestChunks;  // what the device sends after HELO
    std::vector<std::string> pinAcceptChunks;   // what it sends after the PIN
    bool connects;
    const char* message;  // the line the link prints at the end
};

class HandshakeTest : public LinkTest {
protected:
    // The 20 ms sleep after each chunk lets the link read every chunk on its own. This makes the
    // "split across reads" case deliver "PINREQ" in three separate reads.
    static void sendChunks(LoopbackPeer& peer, const std::vector<std::string>& chunks) {
        for (const std::string& chunk : chunks) {
            peer.send(chunk);
            ::usleep(20000);  // separate reads
        }
    }

    // Runs one attempt on an AttemptRunner thread: accept, check the HELO frame and play the
    // script. State and output are checked after the runner's scope has ended.
    void runCase(const HandshakeCase& c) {
        kqlink_set_connect_address(kAddress);
        LoopbackPeer peer;
        BluetoothLinkThread link;
        StdoutCapture capture;
        {
            AttemptRunner runner(link);
            ASSERT_TRUE(peer.accept());
            // A framed four-character request is 9 bytes, so one read of 9 takes exactly the HELO
            // frame.
            EXPECT_EQ(peer.read(9), framedRequest("HELO"));
            sendChunks(peer, c.pinRequestChunks);
            std::string pinRequest;
            for (const std::string& chunk : c.pinRequestChunks) {
                pinRequest += chunk;
            }
            // The link answers with the PIN only after it has seen "PINREQ" in what it read. So a
            // PIN frame is expected only when the joined chunks contain it; after "PINREJ" nothing
            // more is read.
            if (pinRequest.find("PINREQ") != std::string::npos) {
                EXPECT_EQ(peer.read(9), framedRequest("4711"));
                sendChunks(peer, c.pinAcceptChunks);
            }
            if (c.connects) {
                ASSERT_TRUE(eventually([] { return connected.load(); }));
                EXPECT_EQ(bluetooth_status(), BTSTATUS_CONNECTED);
                EXPECT_EQ(kqlink_connected_address(), kAddress);
                // The id is the address's last two bytes without their colon: "AA:BB" gives
                // "AABB".
                EXPECT_EQ(kqlink_connected_address_id(), "AABB");
            } else {
                ::usleep(50000);
                // Time comes from the fixture's clock, not from real time. After 50 ms of real
                // sleep the link must still be waiting, and only advance(201), one past the 200 ms
                // answer limit, may end the attempt.
                EXPECT_FALSE(runner.done()) << "gave up before the deadline";
                advance(201);
                ASSERT_TRUE(eventually([&] { return runner.done(); }));
            }
            // The peer hangs up after success as well, so the receive loop ends and the runner can
            // finish.
            peer.hangUp();
        }
        const std::string printed = capture.text();
        EXPECT_THAT(printed, HasSubstr(std::string("Connecting to ") + kAddress + "\n"));
        EXPECT_THAT(printed, HasSubstr(c.message));
        // 4711 is the PIN sent on the wire, and it must not show up in the printed text.
        EXPECT_THAT(printed, Not(HasSubstr("4711"))) << "the PIN is never printed";
        EXPECT_FALSE(connected.load());
        EXPECT_EQ(bluetooth_status(), BTSTATUS_DISCONNECTED);
        // Every outcome, including a connection that has ended, leaves a 1000 ms pause before the
        // next attempt.
        EXPECT_EQ(takePauses().back(), 1000u) << "a new attempt follows a second after the error";
        // Clears bytes queued during this case, since all cases share one fixture instance.
        takeQueue();
    }
};

TEST_F(HandshakeTest, AnswersDecideTheOutcome) {
    const std::vector<HandshakeCase> cases = {
        {"both answers", {"PINREQ"}, {"PINACC"}, true, "Connected\n"},
        {"answers among other bytes", {"\x01\x02PINREQ\x03"}, {"..PINACC.."}, true, "Connected\n"},
        {"answers split across reads", {"xxPI", "NR", "EQ"}, {"P", "INACC"}, true, "Connected\n"},
        {"wrong first answer", {"PINREJ"}, {}, false, "Got bluetooth exception Connection negotiation failed\n"},
        {"wrong second answer", {"PINREQ"}, {"PINBAD"}, false, "Got bluetooth exception Connection negotiation failed\n"},
        {"no second answer", {"PINREQ"}, {}, false, "Got bluetooth exception Connection negotiation failed\n"},
    };
    for (const HandshakeCase& c : cases) {
        // Labels each failure with the case name, because the loop runs all cases inside one test.
        SCOPED_TRACE(c.name);
        runCase(c);
    }
}

TEST_F(HandshakeTest, TheDeadlineHoldsWhileTheDeviceKeepsSendingOtherBytes) {
    kqlink_set_connect_address(kAddress);
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    // Many reads' worth of other bytes with the answer behind them: a link that looked at its
    // deadline only while nothing was waiting would read on to the answer and send the PIN.
    const std::string late = std::string(8 * 1024, 'n') + "PINREQ";
    // Holding the link at its first pause lets the whole 8 KiB plus "PINREQ" arrive before the
    // link reads any of it.
    holdLinkAtNextPause();
    {
        AttemptRunner runner(link);
        ASSERT_TRUE(peer.accept());
        EXPECT_EQ(peer.read(9), framedRequest("HELO"));
        // The link's first pause is in the wait for "PINREQ", after it has set its deadline.
        ASSERT_TRUE(linkHeld());
        peer.send(late);
        // Waiting until every byte sits on the port makes sure the answer is already there when
        // the link resumes.
        ASSERT_TRUE(eventually([&] { return serialPort.owned()->BytesAvailable() == int(late.size()); }))
            << "every byte waits on the port before the link looks again";
        // The deadline passes while the link is held, so on release the answer is present but
        // late.
        advance(201);
        releaseLink();
        // No 9-byte frame within 500 ms of real time means no PIN was sent.
        EXPECT_EQ(peer.read(9, 500), "") << "the PIN went out after the deadline had passed";
        ASSERT_TRUE(eventually([&] { return runner.done(); }, 1000));
        peer.hangUp();
    }
    EXPECT_THAT(capture.text(), HasSubstr("Got bluetooth exception Connection negotiation failed\n"));
}

TEST_F(HandshakeTest, ADeviceThatHangsUpEndsTheWaitAtOnce) {
    kqlink_set_connect_address(kAddress);
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    {
        AttemptRunner runner(link);
        ASSERT_TRUE(peer.accept());
        EXPECT_EQ(peer.read(9), framedRequest("HELO"));
        // Hanging up right after HELO must end the attempt without any clock advance, that is,
        // well before the 200 ms deadline, and it reports the closed connection.
        peer.hangUp();
        EXPECT_TRUE(eventually([&] { return runner.done(); }, 1000));
    }
    EXPECT_THAT(capture.text(),
                HasSubstr("Got bluetooth exception connection has been closed\n"));
}

// A failure that repeats attempt after attempt is told when it first happens and again only when
// it changes; a PIN that the device asked for and did not take is called refused. Whatever
// failed before, a connection is told, and so is the device going away.
TEST_F(HandshakeTest, ARepeatedFailureIsToldOnceAndAgainWhenItChanges) {
    kqlink_set_connect_address(kAddress);
    ::setenv("KQLINK_LOOPBACK_PORT", std::to_string(LoopbackPeer().port()).c_str(), 1);  // nobody listens
    BluetoothLinkThread link;
    StdoutCapture capture;
    // Three attempts against a port with no listener. The expected text below holds only one
    // "Connecting to" line and one "Connection refused" line for all three.
    for (int i = 0; i < 3; ++i) {
        link.runAttempt();
    }
    // The device is in reach now: it asks for the PIN and does not take it, twice; then it does.
    LoopbackPeer peer;
    for (int i = 0; i < 3; ++i) {
        // The first two rounds refuse the PIN, and the third accepts it.
        const bool accepts = i == 2;
        AttemptRunner runner(link);
        ASSERT_TRUE(peer.accept());
        EXPECT_EQ(peer.read(9), framedRequest("HELO"));
        peer.send("PINREQ");
        EXPECT_EQ(peer.read(9), framedRequest("4711"));
        if (accepts) {
            peer.send("PINACC");
            ASSERT_TRUE(eventually([] { return connected.load(); }));
            peer.hangUp();
        } else {
            ::usleep(50000);
            // Passing the deadline without "PINACC" after the PIN is what makes the PIN count as
            // refused.
            advance(201);
        }
        ASSERT_TRUE(eventually([&] { return runner.done(); }));
    }
    const std::string address = kAddress;
    // In order: one refusal line for three refused connects; the negotiation failure and the
    // refused-PIN line once for two refused PINs; then the connection, its end by hang-up, and
    // "device away".
    EXPECT_EQ(capture.text(), "Connecting to " + address +
                                  "\n"
                                  "Got bluetooth exception Cannot connect: Connection refused\n"
                                  "Got bluetooth exception Connection negotiation failed\n"
                                  "the device " + address + " refused the link PIN (KQLINK_PIN)\n"
                                  "Connected\n"
                                  "device " + address + " connected\n"
                                  "Got bluetooth exception Connection closed by the device\n"
                                  "device away\n");
}

// pin set to nullptr removes KQLINK_PIN, and listening decides whether a peer waits for the link
// at all.
struct RefusalCase {
    const char* name;
    const char* pin;  // nullptr: unset
    const char* address;
    bool listening;
    const char* message;
};

TEST_F(HandshakeTest, AttemptsThatCannotStartReportWhy) {
    const std::vector<RefusalCase> cases = {
        {"no PIN setting", nullptr, kAddress, true, "Got bluetooth exception KQLINK_PIN is not set"},
        {"PIN of three digits", "471", kAddress, true, "Got bluetooth exception KQLINK_PIN must be exactly four decimal digits\n"},
        {"PIN with a letter", "47a1", kAddress, true, "KQLINK_PIN must be exactly four"},
        {"malformed address", "4711", "00:11:22:33:AA", true, "Got bluetooth exception Cannot connect: Invalid address\n"},
        {"overlong address", "4711", "00:11:22:33:AA:BB:00:11:22:33:AA:BB:00:11", true, "Got bluetooth exception Address length is invalid\n"},
        {"nobody listening", "4711", kAddress, false, "Got bluetooth exception Cannot connect: Connection refused\n"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pin != nullptr) {
            ::setenv("KQLINK_PIN", c.pin, 1);
        } else {
            ::unsetenv("KQLINK_PIN");
        }
        kqlink_set_connect_address(c.address);
        // The optional leaves the not-listening case with no peer. That case points
        // KQLINK_LOOPBACK_PORT at the port of a LoopbackPeer that has already been destroyed.
        std::optional<LoopbackPeer> peer;
        if (c.listening) {
            peer.emplace();
        } else {
            ::setenv("KQLINK_LOOPBACK_PORT", std::to_string(LoopbackPeer().port()).c_str(), 1);
        }
        BluetoothLinkThread link;
        StdoutCapture capture;
        // Each case fails before any handshake, so the attempt runs directly on the test thread.
        link.runAttempt();
        const std::string printed = capture.text();
        EXPECT_THAT(printed, HasSubstr(c.message));
        EXPECT_EQ(takePauses().back(), 1000u);
        EXPECT_FALSE(connected.load());
        if (peer) {
            // accept(0) returns at once. False means the link never opened a connection for a bad
            // PIN or address.
            EXPECT_FALSE(peer->accept(0)) << "no connection without a usable PIN and address";
        }
    }
}

}  // namespace
