// What each relay message changes, and the command endpoint derived from the publishing one.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "link/link_address.h"
#include "link/link_state.h"
#include "link/relay/relay_messages.h"
#include "tests/link/bluetooth/stdout_capture.h"

namespace {

// Each case pairs a publishing endpoint with the expected command endpoint, or nullopt where no
// whole number follows the last colon; 2500 gives 3500 and 0 gives 1000, and a bracketed IPv6 host
// keeps its own colons.
TEST(RelayRequestTarget, IsThePublishingEndpointWithThePortPlus1000) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"tcp://127.0.0.1:2500", "tcp://127.0.0.1:3500"},
        {"tcp://127.0.0.1:4000", "tcp://127.0.0.1:5000"},
        {"tcp://relay.local:0", "tcp://relay.local:1000"},
        {"tcp://[::1]:2500", "tcp://[::1]:3500"},
        {"tcp://127.0.0.1", std::nullopt},
        {"tcp://127.0.0.1:", std::nullopt},
        {"tcp://127.0.0.1:25x0", std::nullopt},
        {"no colon", std::nullopt},
    };
    for (const auto& [target, request] : cases) {
        EXPECT_EQ(relay_request_target(target), request) << target;
    }
}

// Each tuple holds the host and port given, the endpoint expected, the host read back from that
// endpoint and whether it counts as IPv6; a host already in brackets is not bracketed twice, and a
// zone after % stays.
TEST(RelayEndpoint, AnIpv6AddressGoesInBrackets) {
    const std::vector<std::tuple<std::string, int, std::string, std::string, bool>> cases = {
        // host, port: endpoint, its host, IPv6
        {"127.0.0.1", 2500, "tcp://127.0.0.1:2500", "127.0.0.1", false},
        {"relay.local", 4000, "tcp://relay.local:4000", "relay.local", false},
        {"::1", 2500, "tcp://[::1]:2500", "::1", true},
        {"[::1]", 2500, "tcp://[::1]:2500", "::1", true},
        {"fe80::1%eth0", 2600, "tcp://[fe80::1%eth0]:2600", "fe80::1%eth0", true},
    };
    for (const auto& [host, port, endpoint, endpointHost, ipv6] : cases) {
        EXPECT_EQ(relay_endpoint(host, port), endpoint) << host;
        EXPECT_EQ(relay_endpoint_host(endpoint), endpointHost) << host;
        EXPECT_EQ(relay_endpoint_is_ipv6(endpoint), ipv6) << host;
    }
    // Without a port or without the scheme, no host is read back.
    for (const char* target : {"tcp://127.0.0.1", "127.0.0.1:2500", ""}) {
        EXPECT_EQ(relay_endpoint_host(target), "") << target;
    }
}

// Twelve characters get a colon after every pair; exactly seventeen pass unchanged even when they
// are no address; 11 or 18 characters, or none, give the reset address.
TEST(RelayAddress, TwelveDigitsGetColonsSeventeenStayAnythingElseIsZero) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AABBCCDDEEFF", "AA:BB:CC:DD:EE:FF"},
        {"00:11:22:33:AA:BB", "00:11:22:33:AA:BB"},
        {"any 17 character.", "any 17 character."},
        {"", "00:00:00:00:00:00"},
        {"AABBCCDDEEF", "00:00:00:00:00:00"},
        {"00:11:22:33:AA:BB:", "00:00:00:00:00:00"},
    };
    for (const auto& [payload, address] : cases) {
        EXPECT_EQ(relay_normalise_address(payload), address) << payload;
    }
}

class RelayMessageTest : public ::testing::Test {
protected:
    // connected, the published address and q are globals that outlast each test, so every test
    // starts them over.
    void SetUp() override {
        connected.store(false);
        kqlink_publish_connected_address("00:00:00:00:00:00");
        q.restart();
    }
    static std::string queue() {
        const std::vector<uint8_t> bytes = q.takeAll();
        q.push(bytes.data(), bytes.size());
        return std::string(bytes.begin(), bytes.end());
    }
    // Passes the fixture's reports, so relay_reached and relay_lost state carries across the
    // handle calls of one test.
    void handle(const std::string& topic, const std::string& payload) { relay_handle_message(topic, payload, reports); }

    // gtest builds a new fixture for each test, so each test starts with fresh reports.
    RelayReports reports;
};

// Only "true" in any letter case counts; "1", "yes" and a trailing space do not.
TEST_F(RelayMessageTest, ConnectionStateIsTrueInAnyCaseAndFalseForEverythingElse) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"true", true}, {"TRUE", true}, {"True", true}, {"false", false},
        {"1", false},   {"yes", false}, {"", false},    {"true ", false},
    };
    for (const auto& [payload, expected] : cases) {
        // The flag starts opposite to the expected value, so each case proves the handler wrote
        // it.
        connected.store(!expected);
        handle("device/connected", payload);
        EXPECT_EQ(connected.load(), expected) << payload;
    }
}

TEST_F(RelayMessageTest, ANewConnectionStartsTheByteQueueAfresh) {
    uint8_t buffer[16];
    // Bytes before the relay's first report belong to the connection it reports.
    handle("raw", "first");
    handle("device/connected", "true");
    EXPECT_EQ(queue(), "first");
    // A take of zero bytes, used only for its restarted flag.
    EXPECT_FALSE(q.take(buffer, 0).restarted);
    // A connection that goes on is not a new one.
    handle("device/connected", "true");
    EXPECT_EQ(queue(), "first");
    // The device goes; what is left, and anything sent while it is away, is not the next one's.
    handle("device/connected", "false");
    handle("raw", "stray");
    handle("device/connected", "false");
    handle("device/connected", "TRUE");
    // "stray" and the earlier "first" are gone: the change from false to true emptied the queue.
    EXPECT_EQ(q.size(), 0u);
    handle("raw", "new");
    // The first take after the new connection reports the restart to the reader.
    EXPECT_TRUE(q.take(buffer, 0).restarted);
    EXPECT_EQ(queue(), "new");
}

TEST_F(RelayMessageTest, EveryConnectionIsCountedThoughTheFlagEndsAsItWas) {
    // The mirror's turn looks at the flag now and then; what it cannot see there, the count shows.
    StdoutCapture capture;
    // SetUp does not reset the count, so it is read relative to its value at the start.
    const uint32_t start = kqlink_connection_count();
    // The count rises only on a change from false to true: true, true gives 1; false, true gives
    // 2; FALSE, false, True gives 3.
    const std::vector<std::pair<std::string, uint32_t>> steps = {
        {"true", 1},  {"true", 1},  // a report repeated is the same connection
        {"false", 1}, {"true", 2},  // gone and back before anyone looked
        {"FALSE", 2}, {"false", 2}, {"True", 3},
    };
    for (const auto& [payload, connections] : steps) {
        handle("device/connected", payload);
        EXPECT_EQ(kqlink_connection_count() - start, connections) << payload;
    }
    EXPECT_TRUE(connected.load());
    // A lost relay is a drop too; its return with the device connected is a new connection.
    relay_reached(reports, "tcp://127.0.0.1:4100");
    relay_lost(reports, "tcp://127.0.0.1:4100");
    relay_reached(reports, "tcp://127.0.0.1:4100");
    handle("device/connected", "true");
    EXPECT_TRUE(connected.load());
    EXPECT_EQ(kqlink_connection_count() - start, 4u);
}

TEST_F(RelayMessageTest, EachTopicChangesOnlyWhatItNames) {
    handle("device/address", "AABBCCDDEEFF");
    EXPECT_EQ(kqlink_connected_address(), "AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(kqlink_connected_address_id(), "EEFF");

    // The explicit length keeps the embedded zero bytes that the const char* constructor would
    // stop at.
    const std::string raw = std::string("\x00\x63\xF8\x00", 4) + "abcdef";
    handle("raw", raw);
    // An empty payload adds nothing to the queue.
    handle("raw", "");
    handle("raw", "+");
    EXPECT_EQ(queue(), raw + "+");

    // "short" has neither 12 nor 17 characters, so the address resets and its id, the last two
    // pairs without the colon, becomes "0000".
    handle("device/address", "short");
    EXPECT_EQ(kqlink_connected_address(), "00:00:00:00:00:00");
    EXPECT_EQ(kqlink_connected_address_id(), "0000");

    // Topics close to real ones, such as "RAW" or one with an extra level, are ignored, so topics
    // must match exactly.
    for (const char* topic : {"status", "RAW", "device/connected/x", ""}) {
        handle(topic, "true");
    }
    EXPECT_FALSE(connected.load());
    EXPECT_EQ(queue(), raw + "+");
    EXPECT_EQ(kqlink_connected_address(), "00:00:00:00:00:00");
}

// Expects three lines from eleven messages: repeats print nothing, false then FALSE prints one
// "device away", and the second connected line still carries the address set earlier.
TEST_F(RelayMessageTest, EachChangeOfTheDevicesStateIsToldOnceWithItsAddress) {
    StdoutCapture capture;
    // The relay reports the device, then its address: one line, with the address.
    handle("device/connected", "true");
    handle("device/address", "AABBCCDDEEFF");
    // Repeated reports change nothing.
    handle("device/connected", "true");
    handle("device/address", "AABBCCDDEEFF");
    handle("raw", "x");
    handle("device/connected", "false");
    handle("device/connected", "FALSE");
    // A relay that sends no address: the line comes with its next message.
    handle("device/connected", "True");
    handle("raw", "y");
    handle("device/connected", "true");
    EXPECT_EQ(capture.text(),
              "device AA:BB:CC:DD:EE:FF connected\n"
              "device away\n"
              "device AA:BB:CC:DD:EE:FF connected\n");
}

TEST_F(RelayMessageTest, ALostRelayCountsAsTheDeviceGoingAwayUntilTheRelayIsBack) {
    const std::string endpoint = "tcp://127.0.0.1:4100";
    StdoutCapture capture;
    // Reaching the relay twice prints "relay reached" once.
    relay_reached(reports, endpoint);
    relay_reached(reports, endpoint);
    handle("device/connected", "true");
    handle("device/address", "00:11:22:33:AA:BB");
    handle("raw", "before");
    ASSERT_TRUE(connected.load());

    // A loss with the device connected clears the flag and prints "device away" before "waiting
    // for the relay".
    relay_lost(reports, endpoint);
    EXPECT_FALSE(connected.load());
    // What still arrives was sent before the loss: it is not the relay's word any more.
    handle("device/connected", "true");
    handle("raw", "stale");
    EXPECT_FALSE(connected.load());
    EXPECT_EQ(queue(), "before");
    // Nothing is printed, as the expected output shows.
    relay_lost(reports, endpoint);  // only a relay that was reached can be lost

    // Back: its report decides, and the connection is a new one.
    relay_reached(reports, endpoint);
    handle("device/connected", "true");
    EXPECT_TRUE(connected.load());
    // "before" went with the loss, so the new connection starts with an empty queue.
    EXPECT_EQ(q.size(), 0u);
    handle("device/address", "00:11:22:33:AA:BB");
    handle("raw", "after");
    EXPECT_EQ(queue(), "after");

    // Lost while the device was away: nothing to tell of the device.
    handle("device/connected", "false");
    // With the device already away, the loss prints only the waiting line.
    relay_lost(reports, endpoint);
    EXPECT_EQ(capture.text(),
              "relay reached at tcp://127.0.0.1:4100\n"
              "device 00:11:22:33:AA:BB connected\n"
              "device away\n"
              "waiting for the relay at tcp://127.0.0.1:4100\n"
              "relay reached at tcp://127.0.0.1:4100\n"
              "device 00:11:22:33:AA:BB connected\n"
              "device away\n"
              "waiting for the relay at tcp://127.0.0.1:4100\n");
}

// What answers at the relay's ports instead of the relay, and what is told of it: each change
// once.
TEST_F(RelayMessageTest, WhatAnswersInsteadOfTheRelayIsToldOncePerChange) {
    const std::string publishing = "tcp://127.0.0.1:4100";
    const std::string commands = "tcp://127.0.0.1:5100";
    // Each step calls one of relay_reached, relay_commands_reached, relay_lost or
    // relay_handshake_failed, the last with silent true or false for either port.
    enum class Step {
        relayReached,
        commandsReached,
        relayLost,
        closedAtPublishing,
        silentAtPublishing,
        closedAtCommands,
        silentAtCommands,
    };
    const std::string reached = "relay reached at " + publishing + "\n";
    const std::string waiting = "waiting for the relay at " + publishing + "\n";
    const std::string notARelay =
        publishing + " answers, but not as a relay: is another program using the port? (--zmq-port chooses another)\n";
    const std::string notTheCommandPort = commands +
                                          " answers, but not as the relay's command port: is another program using "
                                          "it? (--zmq-port chooses other ports)\n";
    const std::string stopped = "the relay at " + publishing + " does not answer (is it stopped?)\n";
    // name labels a failure; lines are the output expected, in order.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> lines;
    };
    using enum Step;
    // In the first case three failures at the publishing port and two at the command port give one
    // line per port; silence where both ports were reached before reads as the relay stopped, told
    // once, while silence at a command port never reached reads as another program.
    const std::vector<Case> cases = {
        {"another program before any relay",
         {closedAtPublishing, silentAtPublishing, closedAtPublishing, closedAtCommands, silentAtCommands},
         {notARelay, notTheCommandPort}},
        {"a relay that stopped",
         {relayReached, commandsReached, relayLost, silentAtPublishing, silentAtCommands, silentAtPublishing},
         {reached, waiting, stopped}},
        {"a stopped relay is told again after it was back",
         {relayReached, commandsReached, relayLost, silentAtCommands, relayReached, relayLost, silentAtCommands,
          silentAtPublishing},
         {reached, waiting, stopped, reached, waiting, stopped}},
        {"another program that closes where the relay was",
         {relayReached, commandsReached, relayLost, closedAtPublishing, closedAtCommands, closedAtPublishing,
          closedAtCommands},
         {reached, waiting, notARelay, notTheCommandPort}},
        {"the command port silent where only the publishing port was reached",
         {relayReached, silentAtCommands, silentAtCommands},
         {reached, notTheCommandPort}},
        {"another program told again after the relay was reached in between",
         {closedAtPublishing, closedAtCommands, relayReached, commandsReached, relayLost, closedAtPublishing,
          closedAtCommands},
         {notARelay, notTheCommandPort, reached, waiting, notARelay, notTheCommandPort}},
    };
    for (const Case& c : cases) {
        // Fresh reports per case, so what one case has told does not silence the next case's
        // lines.
        RelayReports fresh;
        StdoutCapture capture;
        for (Step step : c.steps) {
            switch (step) {
            case relayReached:
                relay_reached(fresh, publishing);
                break;
            case commandsReached:
                relay_commands_reached(fresh);
                break;
            case relayLost:
                relay_lost(fresh, publishing);
                break;
            case closedAtPublishing:
            case silentAtPublishing:
                relay_handshake_failed(fresh, RelayPort::publishing, step == silentAtPublishing, publishing, commands);
                break;
            case closedAtCommands:
            case silentAtCommands:
                relay_handshake_failed(fresh, RelayPort::commands, step == silentAtCommands, publishing, commands);
                break;
            }
        }
        // Lines are joined and compared whole, so a missing, extra or repeated line fails the
        // case.
        std::string expected;
        for (const std::string& line : c.lines) {
            expected += line;
        }
        EXPECT_EQ(capture.text(), expected) << c.name;
    }
}

}  // namespace
