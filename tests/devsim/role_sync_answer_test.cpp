// Both roles of the simulator (relay and serial peer) answer a synchronisation with the screen the
// device shows, as a mirror on their channel receives it: the first answer is the [sync] section
// with its own screen; after the device has shown another screen, gone away, changed screen
// while away (which no mirror saw) and come back, the answer names the screen it showed before
// going, with its parameters and arguments.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <zmq.hpp>

#include "tests/devsim/mirror_decoding.h"
#include "tests/e2e/harness/ports.h"
#include "tools/devenc/record_encoder.h"
#include "tools/devsim/device_script.h"
#include "tools/devsim/sim_roles.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char* const kScript =
    "[sync]\nstate 0\nscreen 14\n"
    "[play]\nscreen 25 1 2 args 3 4\ndisconnect\nscreen 19\nconnect\n";
const std::vector<std::string> kFirstAnswer = {"66", "76 0E 00 00 00 00 00 00 00 00 00 00", "63"};
const std::vector<std::string> kAnswerAfterTheReturn = {"66", "76 19 03 04 00 00 01 02 00 00 00 00", "63"};

// The records of `bytes` up to the first "done" (see devsim_test::recordTexts); empty while no
// "done" has come.
std::vector<std::string> answerIn(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> records = devsim_test::recordTexts(bytes);
    const auto done = std::find(records.begin(), records.end(), "63");
    if (done == records.end()) {
        return {};
    }
    records.erase(done + 1, records.end());
    return records;
}

// A mirror on the role's channel.
class Mirror {
public:
    virtual ~Mirror() = default;
    // Asks for a synchronisation until the answer has come; its records.
    virtual std::vector<std::string> synchronise() = 0;
    // Waits for the device to go away and come back, and meets it again.
    virtual bool followTheReturn() = 0;
};

class RelayMirror : public Mirror {
public:
    explicit RelayMirror(int port) {
        raw_.set(zmq::sockopt::subscribe, "");
        raw_.set(zmq::sockopt::linger, 0);
        commands_.set(zmq::sockopt::linger, 0);
        raw_.connect("tcp://127.0.0.1:" + std::to_string(port));
        commands_.connect("tcp://127.0.0.1:" + std::to_string(port + 1000));
    }

    std::vector<std::string> synchronise() override {
        bytes_.clear();
        const Clock::time_point end = Clock::now() + 10s;
        std::vector<std::string> answer;
        // Until both connections are up, a request can be lost: asked again, as the mirror does.
        while (answer.empty() && Clock::now() < end) {
            (void)commands_.send(zmq::str_buffer("command"), zmq::send_flags::sndmore);
            (void)commands_.send(zmq::str_buffer("SYNC"), zmq::send_flags::none);
            const Clock::time_point again = Clock::now() + 200ms;
            while (answer.empty() && Clock::now() < again) {
                receive(20ms);
                answer = answerIn(bytes_);
            }
        }
        return answer;
    }

    bool followTheReturn() override {
        const Clock::time_point end = Clock::now() + 10s;
        bool away = false;
        while (Clock::now() < end) {
            const std::string state = receive(100ms);
            away = away || state == "false";
            if (away && state == "true") {
                return true;
            }
        }
        return false;
    }

private:
    // Takes one message within `timeout`: the device's bytes are kept; a connection state is
    // returned.
    std::string receive(std::chrono::milliseconds timeout) {
        zmq::pollitem_t item{raw_.handle(), 0, ZMQ_POLLIN, 0};
        if (zmq::poll(&item, 1, timeout) <= 0) {
            return "";
        }
        zmq::message_t topic;
        zmq::message_t payload;
        (void)raw_.recv(topic);
        (void)raw_.recv(payload);
        if (topic.to_string() == "raw") {
            const auto* data = static_cast<const uint8_t*>(payload.data());
            bytes_.insert(bytes_.end(), data, data + payload.size());
        }
        return topic.to_string() == "device/connected" ? payload.to_string() : "";
    }

    zmq::context_t context_;
    zmq::socket_t raw_{context_, zmq::socket_type::sub};
    zmq::socket_t commands_{context_, zmq::socket_type::pub};
    std::vector<uint8_t> bytes_;
};

class SerialMirror : public Mirror {
public:
    SerialMirror(int port, std::string pin) : port_(port), pin_(std::move(pin)) {}
    ~SerialMirror() override { hangUp(); }

    std::vector<std::string> synchronise() override {
        if (fd_ < 0 && !meetWithin(10s)) {
            return {};
        }
        bytes_.clear();
        send("SYNC");
        std::vector<std::string> answer;
        const Clock::time_point end = Clock::now() + 10s;
        while (answer.empty() && Clock::now() < end && receive()) {
            answer = answerIn(bytes_);
        }
        return answer;
    }

    // The device hangs up when it goes; it takes a new connection once it is back.
    bool followTheReturn() override {
        const Clock::time_point end = Clock::now() + 10s;
        while (Clock::now() < end && receive()) {
        }
        return meetWithin(10s);
    }

private:
    // Meets the device as soon as it takes a connection (the role may still be starting).
    bool meetWithin(std::chrono::milliseconds timeout) {
        const Clock::time_point end = Clock::now() + timeout;
        while (!meet()) {
            if (Clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    // Connects and goes through the handshake.
    bool meet() {
        hangUp();
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(port_));
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            hangUp();
            return false;
        }
        bytes_.clear();
        send("HELO");
        if (!receiveText("PINREQ")) {
            return false;
        }
        send(pin_);
        return receiveText("PINACC");
    }

    bool receiveText(const std::string& text) {
        const Clock::time_point end = Clock::now() + 5s;
        while (Clock::now() < end && receive()) {
            if (std::search(bytes_.begin(), bytes_.end(), text.begin(), text.end()) != bytes_.end()) {
                bytes_.clear();
                return true;
            }
        }
        hangUp();
        return false;
    }

    void send(const std::string& text) {
        const std::vector<uint8_t> frame =
            devenc::Record(0x64, 1 + text.size()).text(1, text, int(text.size())).framed();
        (void)!::send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL);
    }

    // Reads what comes within 100 ms; false once the device has hung up.
    bool receive() {
        pollfd waiter{fd_, POLLIN, 0};
        if (::poll(&waiter, 1, 100) <= 0) {
            return true;
        }
        uint8_t buffer[1024];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return false;
        }
        bytes_.insert(bytes_.end(), buffer, buffer + got);
        return true;
    }

    void hangUp() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    int port_;
    std::string pin_;
    int fd_ = -1;
    std::vector<uint8_t> bytes_;
};

struct Role {
    const char* name;
    bool relay;
};

void PrintTo(const Role& role, std::ostream* os) {
    *os << role.name;
}

class RoleSyncAnswer : public testing::TestWithParam<Role> {
protected:
    void SetUp() override {
        devsim_test::resetDecoder();
        script_ = devsim_parse_script(kScript);
        const bool relay = GetParam().relay;
        options_.port = relay ? e2e::freeRelayPort() : e2e::freePort();
        options_.statePeriodMs = 20;
        options_.pin = "1357";
        device_ = std::thread([this, relay] {
            status_ = relay ? devsim_run_relay(options_, script_, stop_)
                            : devsim_run_serial_peer(options_, script_, stop_);
        });
        if (relay) {
            mirror_ = std::make_unique<RelayMirror>(options_.port);
        } else {
            mirror_ = std::make_unique<SerialMirror>(options_.port, options_.pin);
        }
    }

    void TearDown() override {
        mirror_.reset();
        stop_ = true;
        device_.join();
        EXPECT_EQ(status_, 0);
    }

    DeviceScript script_;
    SimOptions options_;
    std::atomic<bool> stop_{false};
    int status_ = -1;
    std::thread device_;
    std::unique_ptr<Mirror> mirror_;
};

TEST_P(RoleSyncAnswer, NamesTheScreenTheDeviceShowed) {
    ASSERT_EQ(mirror_->synchronise(), kFirstAnswer);
    ASSERT_TRUE(mirror_->followTheReturn());
    EXPECT_EQ(mirror_->synchronise(), kAnswerAfterTheReturn);
}

INSTANTIATE_TEST_SUITE_P(Roles, RoleSyncAnswer, testing::Values(Role{"Relay", true}, Role{"SerialPeer", false}),
                         [](const testing::TestParamInfo<Role>& info) { return std::string(info.param.name); });

}  // namespace
