// What each relay message changes, and the command endpoint derived from the publishing one.

#include <gtest/gtest.h>

#include "link/link_address.h"
#include "link/link_state.h"
#include "link/relay/relay_messages.h"

namespace {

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
};

TEST_F(RelayMessageTest, ConnectionStateIsTrueInAnyCaseAndFalseForEverythingElse) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"true", true}, {"TRUE", true}, {"True", true}, {"false", false},
        {"1", false},   {"yes", false}, {"", false},    {"true ", false},
    };
    for (const auto& [payload, expected] : cases) {
        connected.store(!expected);
        relay_handle_message("device/connected", payload);
        EXPECT_EQ(connected.load(), expected) << payload;
    }
}

TEST_F(RelayMessageTest, ANewConnectionStartsTheByteQueueAfresh) {
    uint8_t buffer[16];
    relay_handle_message("raw", "left by the last device");
    relay_handle_message("device/connected", "true");
    EXPECT_EQ(q.size(), 0u);
    relay_handle_message("raw", "new");
    EXPECT_TRUE(q.take(buffer, 1).restarted);
    // A connection that goes on is not a new one.
    relay_handle_message("device/connected", "true");
    EXPECT_EQ(queue(), "ew");
    EXPECT_FALSE(q.take(buffer, 0).restarted);
    relay_handle_message("device/connected", "false");
    EXPECT_EQ(queue(), "ew");
}

TEST_F(RelayMessageTest, EachTopicChangesOnlyWhatItNames) {
    relay_handle_message("device/address", "AABBCCDDEEFF");
    EXPECT_EQ(kqlink_connected_address(), "AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(kqlink_connected_address_id(), "EEFF");

    const std::string raw = std::string("\x00\x63\xF8\x00", 4) + "abcdef";
    relay_handle_message("raw", raw);
    relay_handle_message("raw", "");
    relay_handle_message("raw", "+");
    EXPECT_EQ(queue(), raw + "+");

    relay_handle_message("device/address", "short");
    EXPECT_EQ(kqlink_connected_address(), "00:00:00:00:00:00");
    EXPECT_EQ(kqlink_connected_address_id(), "0000");

    for (const char* topic : {"status", "RAW", "device/connected/x", ""}) {
        relay_handle_message(topic, "true");
    }
    EXPECT_FALSE(connected.load());
    EXPECT_EQ(queue(), raw + "+");
    EXPECT_EQ(kqlink_connected_address(), "00:00:00:00:00:00");
}

}  // namespace
