// Both transports end to end: the device simulator (relay, or serial peer behind the loopback
// kit) against a program that runs a build's link start. The bytes the simulator sends reach the
// byte queue in order; SYNC is repeated on its period until answered; the start-up wait ends
// when the answer arrives or at the transport's limit.

#include <gmock/gmock.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>

#include "tests/e2e/harness/ports.h"
#include "tests/e2e/harness/process.h"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using Clock = std::chrono::steady_clock;

const std::string kBinaryDir = MIRROR_BINARY_DIR;
const std::string kDevsim = kBinaryDir + "/tools/devsim/devsim";
const std::string kRelayProbe = kBinaryDir + "/tests/link/end_to_end/link_probe_zmq";
const std::string kSerialProbe = kBinaryDir + "/tests/link/end_to_end/link_probe_bt_loopback";

// A script whose [play] section streams numbered chunks; `expectedQueue` gets their bytes in hex.
std::string writeScript(const std::string& name, std::string& expectedQueue) {
    std::string script = "[sync]\nclock 43200\n[play]\n";
    for (int i = 0; i < 120; ++i) {
        std::string line = "raw";
        for (int j = 0; j <= i % 7; ++j) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " %02x", (i * 13 + j * 101) & 0xFF);
            line += hex;
            expectedQueue += hex + 1;
        }
        script += line + "\n";
        if (i % 10 == 9) {
            script += "wait 5\n";
        }
    }
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << script;
    return path;
}

// The number after `prefix` in the output, or -1.
long numberAfter(const std::string& output, const std::string& prefix) {
    const size_t at = output.find(prefix);
    return at == std::string::npos ? -1 : std::strtol(output.c_str() + at + prefix.size(), nullptr, 10);
}

std::string queueOf(const std::string& probeOutput) {
    std::smatch match;
    const std::regex line("probe: queue ([0-9a-f]*)");
    return std::regex_search(probeOutput, match, line) ? match[1].str() : "<none>";
}

// When each "devsim: SYNC request n" line appeared, watched as the output grows.
std::vector<Clock::time_point> watchRequests(const e2e::Process& sim, e2e::Process& probe, size_t most) {
    std::vector<Clock::time_point> seen;
    const Clock::time_point end = Clock::now() + e2e::scaled(40s);
    while (Clock::now() < end && seen.size() < most) {
        const std::string output = sim.output();
        while (seen.size() < most &&
               output.find("devsim: SYNC request " + std::to_string(seen.size() + 1) + "\n") != std::string::npos) {
            seen.push_back(Clock::now());
        }
        if (!probe.running() && sim.output() == output) {
            break;
        }
        std::this_thread::sleep_for(2ms);
    }
    return seen;
}

// How late a time may be on a loaded machine: `ms`, stretched as the harness's deadlines are
// (MIRROR_E2E_SLOWDOWN).
long lateness(long ms) {
    return long(e2e::scaled(std::chrono::milliseconds(ms)).count());
}

// The start-up wait ended at the limit: not before it, and soon after it. A sanitizer build on a
// loaded machine has been seen to overrun by almost 400 ms; an unbounded wait overruns by seconds.
void expectLimit(const std::string& probeOutput, long limitMs) {
    const long waited = numberAfter(probeOutput, "start-up wait ended after ");
    EXPECT_GE(waited, limitMs);
    EXPECT_LT(waited, limitMs + lateness(std::max(limitMs / 10, 600L)));
}

// The start-up wait of a Bluetooth build ended when the device answered its `answered`-th
// request. A request goes out when the wait begins, if the link is up by then, and every 2 s
// after, if the link is up at that moment: so when the first one went out depends on when the
// link came up, which the probe reports on the wait's clock (the machine's load decides it).
// Within a few milliseconds of a moment a request falls due, either moment may have been the
// first.
void expectWaitEndedAtAnswer(const std::string& probeOutput, int answered) {
    std::smatch match;
    const std::regex report("probe: the wait began after ([0-9]+) ms, the link came up after (-?[0-9]+) ms");
    ASSERT_TRUE(std::regex_search(probeOutput, match, report)) << probeOutput;
    const long began = std::stol(match[1].str());
    const long linkUp = std::stol(match[2].str());
    ASSERT_GE(linkUp, 0) << probeOutput;
    constexpr long kRepeatMs = 2000;
    constexpr long kMargin = 5;  // the probe looks at the link every millisecond
    const auto firstRequest = [&](long up) {
        return up <= began ? began : began + (up - began + kRepeatMs - 1) / kRepeatMs * kRepeatMs;
    };
    const long ended = numberAfter(probeOutput, "start-up wait ended after ");
    const auto near = [&](long up) {
        return std::abs(ended - (firstRequest(up) + (answered - 1) * kRepeatMs)) <= lateness(400);
    };
    EXPECT_TRUE(near(linkUp - kMargin) || near(linkUp + kMargin)) << probeOutput;
}

long millisecondsBetween(Clock::time_point a, Clock::time_point b) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
}

class RelayEndToEnd : public ::testing::Test {
protected:
    // Starts the simulator as the relay on free ports and returns its publishing port.
    int startRelay(std::vector<std::string> args) {
        args.insert(args.begin(), {"--relay", "--port", "0"});
        sim_.emplace(kDevsim, args);
        EXPECT_TRUE(sim_->waitForOutput("devsim: relay publishing on tcp://127.0.0.1:", 5s)) << sim_->output();
        return int(numberAfter(sim_->output(), "tcp://127.0.0.1:"));
    }
    std::optional<e2e::Process> sim_;
};

TEST_F(RelayEndToEnd, AnAnsweringRelayEndsTheWaitAndItsBytesReachTheQueueInOrder) {
    std::string expectedQueue;
    const std::string script = writeScript("relay_play.txt", expectedQueue);
    const int port = startRelay({"--script", script});
    e2e::Process probe(kRelayProbe, {"--zmq-port", std::to_string(port)});
    ASSERT_EQ(probe.waitForExit(20s), 0) << probe.output();
    const std::string printed = probe.output();
    EXPECT_THAT(printed, HasSubstr("Initial sync finished (in "));
    // The first request goes out once the relay has subscribed and is answered: the wait ends
    // before the first repetition could have gone out.
    const long waited = numberAfter(printed, "start-up wait ended after ");
    EXPECT_GE(waited, 0);
    EXPECT_LT(waited, lateness(1000));
    EXPECT_EQ(queueOf(printed), expectedQueue);
    EXPECT_THAT(printed, HasSubstr("probe: connected 1"));
    EXPECT_THAT(sim_->output(), HasSubstr("devsim: SYNC answered"));
}

// Times are taken from the probe's own report, on its clock: the test's view of the simulator's
// output lags by however long a loaded machine takes to pass it on.
TEST_F(RelayEndToEnd, SyncIsRepeatedEverySecondUntilAnswered) {
    const int port = startRelay({"--sync-answer-after", "2"});
    e2e::Process probe(kRelayProbe, {"--zmq-port", std::to_string(port)});
    ASSERT_EQ(probe.waitForExit(20s), 0) << probe.output();
    // The first request reached the relay, and the repetition a second later was answered:
    // not before the repetition, and long before the one after it.
    const long finished = numberAfter(probe.output(), "Initial sync finished (in ");
    EXPECT_GE(finished, 1000) << probe.output();
    EXPECT_LT(finished, 1000 + lateness(900)) << probe.output();
    EXPECT_THAT(sim_->output(), HasSubstr("devsim: SYNC request 1\ndevsim: SYNC request 2\ndevsim: SYNC answered\n"));
}

TEST_F(RelayEndToEnd, AnUnansweredWaitEndsAfterTwoAndAHalfSeconds) {
    const int port = startRelay({"--sync-answer-after", "0"});
    e2e::Process probe(kRelayProbe, {"--zmq-port", std::to_string(port)});
    ASSERT_EQ(probe.waitForExit(20s), 0) << probe.output();
    EXPECT_THAT(probe.output(), HasSubstr("Sync timeout reached\n"));
    expectLimit(probe.output(), 2500);
    // Sent at 0, 1 and 2 s, all three received.
    EXPECT_TRUE(sim_->waitForOutput("devsim: SYNC request 3\n", 5s)) << sim_->output();
    EXPECT_THAT(sim_->output(), ::testing::Not(HasSubstr("devsim: SYNC request 4\n")));
}

TEST(RelayEndToEndStart, WithoutARelayTheWaitSaysWhereAndEndsAfterTwoAndAHalfSeconds) {
    // Ports nobody listens on: nothing answers. An IPv6 address is taken as one.
    const std::string port = std::to_string(e2e::freeRelayPort());
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--zmq-port", port}, "waiting for the relay at tcp://127.0.0.1:" + port + "\n"},
        {{"-t", "::1", "-p", port}, "waiting for the relay at tcp://[::1]:" + port + "\n"},
    };
    for (const auto& [args, waiting] : cases) {
        SCOPED_TRACE(args.front());
        e2e::Process probe(kRelayProbe, args);
        ASSERT_EQ(probe.waitForExit(20s), 0) << probe.output();
        EXPECT_THAT(probe.output(), HasSubstr(waiting + "Sync timeout reached\n"));
        expectLimit(probe.output(), 2500);
        EXPECT_THAT(probe.output(), HasSubstr("probe: queue \n"));
    }
}

TEST(RelayEndToEndStart, BadOptionsEndTheStartWithAMessage) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bluetooth"}, "probe: --bluetooth and --connect options disabled in ZeroMQ build\n"},
        {{"--connect", "00:11:22:33:44:55", "--zmq"}, "probe: --bluetooth and --connect options disabled in ZeroMQ build\n"},
        {{"-t", "bad host"}, "probe: Cannot use the relay at 'tcp://bad host:2500': Invalid argument\n"},
        {{"-p", "64536"}, "probe: Option 'zmq-port' must be between 1 and 64535\n"},
        {{"-p", "0"}, "probe: Option 'zmq-port' must be between 1 and 64535\n"},
        {{"-t", ""}, "probe: Option 'zmq-target' must not be empty\n"},
        {{"--zmq-target="}, "probe: Option 'zmq-target' must not be empty\n"},
    };
    for (const auto& [args, message] : cases) {
        e2e::Process probe(kRelayProbe, args);
        EXPECT_EQ(probe.waitForExit(10s), 255) << args.front();
        EXPECT_EQ(probe.output(), message);
    }
}

class SerialEndToEnd : public ::testing::Test {
protected:
    // Starts the simulator as the serial peer and returns the environment that points a
    // loopback build at it.
    std::map<std::string, std::string> startPeer(std::vector<std::string> args) {
        args.insert(args.begin(), {"--serial", "--port", "0", "--pin", "4711"});
        sim_.emplace(kDevsim, args);
        EXPECT_TRUE(sim_->waitForOutput("devsim: serial peer on 127.0.0.1:", 5s)) << sim_->output();
        const long port = numberAfter(sim_->output(), "devsim: serial peer on 127.0.0.1:");
        return {{"KQLINK_LOOPBACK_PORT", std::to_string(port)},
                {"KQLINK_ADDRESS", "00:11:22:33:AA:BB"},
                {"KQLINK_PIN", "4711"}};
    }
    std::optional<e2e::Process> sim_;
};

TEST_F(SerialEndToEnd, AnAnsweringDeviceEndsTheWaitAndItsBytesReachTheQueueInOrder) {
    std::string expectedQueue;
    const std::string script = writeScript("serial_play.txt", expectedQueue);
    const auto env = startPeer({"--script", script});
    e2e::Process probe(kSerialProbe, {}, env);
    ASSERT_EQ(probe.waitForExit(20s), 0) << probe.output();
    const std::string printed = probe.output();
    EXPECT_THAT(printed, HasSubstr("Connecting to 00:11:22:33:AA:BB\nConnected\n"));
    EXPECT_THAT(printed, HasSubstr("Initial sync finished (in "));
    // The first request goes out as the wait begins or at the first 2 s repetition after the
    // link came up, and is answered.
    expectWaitEndedAtAnswer(printed, 1);
    EXPECT_EQ(queueOf(printed), expectedQueue);
    EXPECT_THAT(printed, HasSubstr("probe: connected 1"));
    EXPECT_THAT(printed, ::testing::Not(HasSubstr("4711")));
    EXPECT_THAT(sim_->output(), HasSubstr("devsim: HELO\ndevsim: PIN accepted\n"));
    EXPECT_THAT(sim_->output(), ::testing::Not(HasSubstr("4711")));
}

TEST_F(SerialEndToEnd, SyncIsRepeatedEveryTwoSecondsUntilAnswered) {
    const auto env = startPeer({"--sync-answer-after", "2"});
    e2e::Process probe(kSerialProbe, {}, env);
    const std::vector<Clock::time_point> requests = watchRequests(*sim_, probe, 2);
    ASSERT_EQ(probe.waitForExit(20s), 0) << probe.output();
    ASSERT_EQ(requests.size(), 2u) << sim_->output();
    EXPECT_NEAR(millisecondsBetween(requests[0], requests[1]), 2000, lateness(400));
    expectWaitEndedAtAnswer(probe.output(), 2);
}

TEST_F(SerialEndToEnd, AWrongPinKeepsTheLinkDownAndTheWaitEndsAfterThirtySeconds) {
    auto env = startPeer({});
    env["KQLINK_PIN"] = "1234";
    env["LINK_PROBE_CLOCK_SPEED"] = "10";  // 30 s of link time in 3 s
    e2e::Process probe(kSerialProbe, {}, env);
    ASSERT_EQ(probe.waitForExit(20s), 0) << probe.output();
    const std::string printed = probe.output();
    EXPECT_THAT(printed, HasSubstr("Got bluetooth exception Connection negotiation failed\n"));
    EXPECT_THAT(printed, HasSubstr("Sync timeout reached\n"));
    expectLimit(printed, 30000);
    EXPECT_THAT(sim_->output(), HasSubstr("devsim: request refused\n"));
    EXPECT_THAT(sim_->output(), ::testing::Not(HasSubstr("SYNC request"))) << "nothing is sent while not connected";
}

// Ctrl-C (or a termination request) ends the simulator in either role with status 0 and no more
// than its own lines.
TEST(DevsimStop, ASignalEndsEitherRoleCleanly) {
    struct Case {
        std::vector<std::string> args;
        std::string ready;
    };
    const std::vector<Case> roles = {
        {{"--relay", "--port", "0"}, "devsim: relay publishing on"},
        {{"--serial", "--port", "0", "--pin", "4711"}, "devsim: serial peer on"},
    };
    for (const Case& role : roles) {
        for (int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(role.args.front() + " " + std::to_string(signal));
            e2e::Process sim(kDevsim, role.args);
            ASSERT_TRUE(sim.waitForOutput(role.ready, 5s)) << sim.output();
            std::this_thread::sleep_for(200ms);  // inside its wait
            ::kill(sim.pid(), signal);
            EXPECT_EQ(sim.waitForExit(5s), 0) << sim.output();
            EXPECT_THAT(sim.output(), ::testing::Not(HasSubstr("terminate")));
        }
    }
}

}  // namespace
