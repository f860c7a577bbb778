// The relay link against a relay on 127.0.0.1: messages in, commands out, clean start and stop;
// another program on either of the relay's ports is told, and the relay followed once it is
// there; a relay that stops answering is told as such.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "fake_relay.h"
#include "foreign_listener.h"
#include "link/link_address.h"
#include "link/link_state.h"
#include "link/relay/relay_link.h"
#include "tests/link/bluetooth/stdout_capture.h"

namespace {

template <typename Condition>
bool eventually(Condition condition, int timeoutMs = 3000) {
    for (int waited = 0; waited < timeoutMs; ++waited) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

std::string takeQueue() {
    const std::vector<uint8_t> bytes = q.takeAll();
    return std::string(bytes.begin(), bytes.end());
}

class RelayLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        connected.store(false);
        kqlink_publish_connected_address("00:00:00:00:00:00");
        takeQueue();
    }

    // Publishes the connection state until the link has seen it: PUB drops what it publishes
    // before the subscriber is connected.
    static bool join(FakeRelay& relay) {
        return eventually([&] {
            relay.publish({"device/connected", "true"});
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return connected.load();
        });
    }

    // Sends commands until one reaches the relay.
    static bool commandReaches(RelayLink& link, FakeRelay& relay, int timeoutMs = 3000) {
        for (int waited = 0; waited < timeoutMs; waited += 20) {
            link.sendCommand("SYNC");
            if (std::optional<std::vector<std::string>> command = relay.nextCommand(20)) {
                return *command == std::vector<std::string>{"command", "SYNC"};
            }
        }
        return false;
    }
};

TEST_F(RelayLinkTest, PublishedBytesReachTheQueueInOrder) {
    FakeRelay relay;
    RelayLink link;
    link.setTarget(relay.endpoint());
    link.start();
    ASSERT_TRUE(join(relay));

    std::string sent;
    for (int i = 0; i < 300; ++i) {
        std::string chunk;
        for (int j = 0; j <= i % 17; ++j) {
            chunk += char((i * 31 + j) & 0xFF);
        }
        relay.publish({"raw", chunk});
        sent += chunk;
        if (i % 50 == 0) {
            relay.publish({"status", "ignored"});
        }
    }
    relay.publish({"device/address", "0011223344AB"});
    ASSERT_TRUE(eventually([] { return kqlink_connected_address() == "00:11:22:33:44:AB"; }));
    EXPECT_EQ(takeQueue(), sent);
    EXPECT_EQ(kqlink_connected_address_id(), "44AB");

    relay.publish({"device/connected", "false"});
    EXPECT_TRUE(eventually([] { return !connected.load(); }));
}

TEST_F(RelayLinkTest, MessagesOfOneOrThreeFramesDoNotShiftTheNextTopic) {
    FakeRelay relay;
    RelayLink link;
    link.setTarget(relay.endpoint());
    link.start();
    ASSERT_TRUE(join(relay));
    relay.publish({"raw"});
    relay.publish({"raw", "ab", "extra"});
    relay.publish({"raw", "cd"});
    relay.publish({"device/connected", "false"});
    ASSERT_TRUE(eventually([] { return !connected.load(); }));
    EXPECT_EQ(takeQueue(), "abcd");
}

TEST_F(RelayLinkTest, CommandsGoToThePort1000Higher) {
    FakeRelay relay;
    RelayLink link;
    link.setTarget(relay.endpoint());
    EXPECT_EQ(link.requestTarget(), "tcp://127.0.0.1:" + std::to_string(relay.port() + 1000));
    link.start();
    std::optional<std::vector<std::string>> command;
    for (int i = 0; i < 100 && !command; ++i) {
        link.sendCommand("SYNC");
        command = relay.nextCommand(20);
    }
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(*command, (std::vector<std::string>{"command", "SYNC"}));
}

TEST_F(RelayLinkTest, TheFirstCommandWaitsForTheRelaysSubscriptionAndIsNotLost) {
    for (int run = 0; run < 5; ++run) {
        FakeRelay relay;
        // A relay listens for commands all the time; its socket subscribes as it does.
        std::optional<std::vector<std::string>> command;
        std::thread listening([&] { command = relay.nextCommand(3000); });
        RelayLink link;
        link.setTarget(relay.endpoint());
        link.start();
        link.sendCommand("SYNC");
        listening.join();
        ASSERT_TRUE(command.has_value()) << "run " << run;
        EXPECT_EQ(*command, (std::vector<std::string>{"command", "SYNC"}));
    }
}

TEST_F(RelayLinkTest, WithoutARelayOnlyTheFirstCommandWaitsAndNotForLong) {
    FakeRelay relay;  // holds the ports, so nothing else listens on the command port
    const std::string absent = "tcp://127.0.0.1:" + std::to_string(relay.port() + 1);
    RelayLink link;
    link.setTarget(absent);
    link.start();
    auto timed = [&link] {
        const auto start = std::chrono::steady_clock::now();
        link.sendCommand("SYNC");
        return std::chrono::steady_clock::now() - start;
    };
    EXPECT_LT(timed(), RelayLink::kSubscriberWait + std::chrono::milliseconds(1500));
    EXPECT_LT(timed(), std::chrono::milliseconds(300));
}

// The relay's command port is reached late, long after the first command's wait ran out: the next
// command waits for the relay's subscription again (a command published before it is lost), here
// from a peer that never subscribes.
TEST_F(RelayLinkTest, ACommandPortReachedLateIsWaitedForItsSubscriptionAgain) {
    const int port = FakeRelay().port();
    RelayLink link;
    link.setTarget("tcp://127.0.0.1:" + std::to_string(port));
    link.start();
    auto timed = [&link] {
        const auto start = std::chrono::steady_clock::now();
        link.sendCommand("SYNC");
        return std::chrono::steady_clock::now() - start;
    };
    (void)timed();  // the first command's wait, with nothing there
    zmq::context_t context;
    zmq::socket_t silentSubscriber(context, zmq::socket_type::xsub);
    silentSubscriber.set(zmq::sockopt::linger, 0);
    silentSubscriber.bind("tcp://127.0.0.1:" + std::to_string(port + 1000));
    // Commands go out at once until the link has taken the new connection; then one waits.
    EXPECT_TRUE(eventually([&] { return timed() >= RelayLink::kSubscriberWait / 2; }, 3000));
}

// The relay that goes (its connection closes) takes the device with it; when it is back on its
// ports, its report decides again and commands reach it again.
TEST_F(RelayLinkTest, ARelayThatGoesTakesTheDeviceWithItUntilItIsBack) {
    auto relay = std::make_unique<FakeRelay>();
    const int port = relay->port();
    const std::string endpoint = relay->endpoint();
    StdoutCapture capture;
    RelayLink link;
    link.setTarget(endpoint);
    link.start();
    ASSERT_TRUE(join(*relay));
    relay.reset();
    EXPECT_TRUE(eventually([] { return !connected.load(); }));

    relay = std::make_unique<FakeRelay>(port);
    ASSERT_TRUE(join(*relay));
    EXPECT_TRUE(commandReaches(link, *relay));
    // What is told of the device is the messages' business (relay_messages_test); here, the relay.
    const std::string printed = capture.text();
    const std::string waiting = "waiting for the relay at " + endpoint + "\n";
    const std::string reached = "relay reached at " + endpoint + "\n";
    const size_t firstWait = printed.find(waiting);
    const size_t firstReach = printed.find(reached);
    const size_t secondWait = printed.find(waiting, firstWait + 1);
    const size_t secondReach = printed.find(reached, firstReach + 1);
    EXPECT_EQ(firstWait, 0u) << printed;
    EXPECT_LT(firstReach, secondWait) << printed;
    EXPECT_LT(secondWait, secondReach) << printed;
    EXPECT_NE(secondReach, std::string::npos) << printed;
    EXPECT_EQ(printed.find(waiting, secondWait + 1), std::string::npos) << printed;
    EXPECT_EQ(printed.find(reached, secondReach + 1), std::string::npos) << printed;
}

// How often `line` stands in `text`.
int countOf(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) {
        ++n;
    }
    return n;
}

std::string notARelayLine(const std::string& endpoint) {
    return endpoint + " answers, but not as a relay: is another program using the port? (--zmq-port chooses another)\n";
}

std::string notTheCommandPortLine(const std::string& commands) {
    return commands +
           " answers, but not as the relay's command port: is another program using it? (--zmq-port chooses other "
           "ports)\n";
}

std::string stoppedLine(const std::string& endpoint) {
    return "the relay at " + endpoint + " does not answer (is it stopped?)\n";
}

// Another program on one of the relay's ports, answering in one way.
struct Peer {
    int portOffset;  // 0: the publishing port, 1000: the command port
    ForeignListener::Answer answer;
    int connections;  // that it sees before it goes: the link tried again
};

void PrintTo(const Peer& peer, std::ostream* os) {
    *os << foreign_answer_name(peer.answer) << (peer.portOffset == 0 ? " on the publishing port" : " on the command port");
}

class AnotherProgramOnAPort : public RelayLinkTest, public ::testing::WithParamInterface<Peer> {};

// Another program holds one of the relay's ports: the link says so once, naming the port, however
// often it tries again, keeps trying (also where ZeroMQ itself gives up), and follows the relay
// once the program is gone and the relay there.
TEST_P(AnotherProgramOnAPort, IsToldOnceAndTheRelayFollowedWhenItIsThere) {
    const Peer& peer = GetParam();
    const int port = FakeRelay().port();
    const std::string endpoint = "tcp://127.0.0.1:" + std::to_string(port);
    const std::string commands = "tcp://127.0.0.1:" + std::to_string(port + 1000);
    auto foreign = std::make_unique<ForeignListener>(port + peer.portOffset, peer.answer);
    StdoutCapture capture;
    RelayLink link;
    link.setTarget(endpoint);
    link.start();
    const int handshakeMs = int(RelayLink::kHandshakeTimeout.count());
    const bool triedAgain =
        eventually([&] { return foreign->accepted() >= peer.connections; }, peer.connections * handshakeMs + 2000);
    foreign.reset();
    FakeRelay relay(port);
    const bool followed = join(relay);
    const bool commandsGo = commandReaches(link, relay);
    const std::string printed = capture.text();
    ASSERT_TRUE(triedAgain) << printed;
    EXPECT_TRUE(followed) << printed;
    EXPECT_TRUE(commandsGo) << printed;
    const std::string told = peer.portOffset == 0 ? notARelayLine(endpoint) : notTheCommandPortLine(commands);
    const std::string untold = peer.portOffset == 0 ? notTheCommandPortLine(commands) : notARelayLine(endpoint);
    const std::string reached = "relay reached at " + endpoint + "\n";
    EXPECT_EQ(printed.find("waiting for the relay at " + endpoint + "\n"), 0u) << printed;
    EXPECT_EQ(countOf(printed, told), 1) << printed;
    EXPECT_EQ(countOf(printed, untold), 0) << printed;
    EXPECT_EQ(countOf(printed, stoppedLine(endpoint)), 0) << printed;
    EXPECT_EQ(countOf(printed, reached), 1) << printed;
    EXPECT_LT(printed.find(told), printed.find(reached)) << printed;
}

// One that says nothing is told when the handshake's time has run out, and tried again after
// that; the others at once.
std::vector<Peer> everyPeerOnEitherPort() {
    using Answer = ForeignListener::Answer;
    std::vector<Peer> peers;
    for (int offset : {0, 1000}) {
        for (const auto& [answer, connections] : {std::pair{Answer::silence, 2}, {Answer::closing, 4},
                                                  {Answer::otherProtocol, 4}, {Answer::otherZeroMq, 2},
                                                  {Answer::zeroMqOfAnotherKind, 2}}) {
            peers.push_back(Peer{offset, answer, connections});
        }
    }
    return peers;
}

INSTANTIATE_TEST_SUITE_P(SilentClosingHttpOrZeroMq, AnotherProgramOnAPort, ::testing::ValuesIn(everyPeerOnEitherPort()),
                         [](const ::testing::TestParamInfo<Peer>& info) {
                             return std::string(info.param.portOffset == 0 ? "Publishing_" : "Commands_") +
                                    foreign_answer_name(info.param.answer);
                         });

// Where the relay was reached, a peer that takes the connection and says nothing is the relay
// stopped (a stopped process's connections are still taken), told once for both ports; one that
// closes the connection is another program, told for each port.
TEST_F(RelayLinkTest, ASilentPeerWhereTheRelayWasIsTheRelayStopped) {
    auto relay = std::make_unique<FakeRelay>();
    const int port = relay->port();
    const std::string endpoint = relay->endpoint();
    const std::string commands = "tcp://127.0.0.1:" + std::to_string(port + 1000);
    StdoutCapture capture;
    RelayLink link;
    link.setTarget(endpoint);
    link.start();
    const bool followed = join(*relay) && commandReaches(link, *relay);
    relay.reset();
    // Each listener has seen a second connection once the first one's end was told.
    auto seenTwice = [](ForeignListener& publishing, ForeignListener& commandPort) {
        return eventually([&] { return publishing.accepted() >= 2 && commandPort.accepted() >= 2; },
                          3 * int(RelayLink::kHandshakeTimeout.count()) + 2000);
    };
    auto silentPublishing = std::make_unique<ForeignListener>(port, ForeignListener::Answer::silence);
    auto silentCommands = std::make_unique<ForeignListener>(port + 1000, ForeignListener::Answer::silence);
    const bool silenceTold = seenTwice(*silentPublishing, *silentCommands);
    silentPublishing.reset();
    silentCommands.reset();
    ForeignListener closingPublishing(port, ForeignListener::Answer::closing);
    ForeignListener closingCommands(port + 1000, ForeignListener::Answer::closing);
    const bool closingTold = seenTwice(closingPublishing, closingCommands);
    const std::string printed = capture.text();
    ASSERT_TRUE(followed) << printed;
    ASSERT_TRUE(silenceTold) << printed;
    ASSERT_TRUE(closingTold) << printed;
    const size_t stopped = printed.find(stoppedLine(endpoint));
    EXPECT_EQ(countOf(printed, stoppedLine(endpoint)), 1) << printed;
    EXPECT_LT(printed.find("waiting for the relay at " + endpoint + "\n", 1), stopped) << printed;
    for (const std::string& line : {notARelayLine(endpoint), notTheCommandPortLine(commands)}) {
        EXPECT_EQ(countOf(printed, line), 1) << printed;
        EXPECT_GT(printed.find(line), stopped) << printed;
    }
}

TEST_F(RelayLinkTest, WithoutAnEndpointTheLinkWaitsForOne) {
    FakeRelay relay;
    RelayLink link;
    link.start();
    relay.publish({"device/connected", "true"});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(connected.load());
    link.setTarget(relay.endpoint());
    EXPECT_TRUE(join(relay));
}

TEST_F(RelayLinkTest, AnEndpointZeroMqRejectsIsAnErrorAtStart) {
    for (const char* endpoint : {"tcp://bad host:2500", "tcp://127.0.0.1", "127.0.0.1:2500"}) {
        RelayLink link;
        link.setTarget(endpoint);
        EXPECT_THROW(link.start(), zmq::error_t) << endpoint;
    }
}

}  // namespace
