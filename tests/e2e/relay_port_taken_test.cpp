// Another program holds the relay's ports. The relay program, finding something there that does
// not answer as a relay, says so in one line within seconds (not only "waiting for the relay"),
// naming the port, keeps trying, and follows the simulator once the other program is gone and the
// simulator there. A relay that was followed and then stops answering is told as such, not as
// another program. The simulator, finding its ports taken, names both and the option that chooses
// others.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <zmq.hpp>

#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/ports.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

// The link gives a connection 3 s for the relay's handshake; the rest is the start.
constexpr auto kToldWithin = 10s;

TEST(RelayPortTaken, TheMirrorSaysSoAndFollowsTheSimulatorOnceThePortIsFree) {
    XDisplay display;
    const int port = freeRelayPort();
    const std::string endpoint = "tcp://127.0.0.1:" + std::to_string(port);
    const std::string waiting = "waiting for the relay at " + endpoint + "\n";
    const std::string notARelay =
        endpoint + " answers, but not as a relay: is another program using the port? (--zmq-port chooses another)\n";
    const std::string reached = "relay reached at " + endpoint + "\n";
    const std::string script = writeScript("[sync]\nscreen 14\n", "relay-port-taken");

    auto other = std::make_unique<HeldPort>(port);
    MirrorRun mirror(display, "e2e_mirror_probe_zmq", {"--zmq-port", std::to_string(port)});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput(notARelay, kToldWithin)) << run.output();
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());
    EXPECT_TRUE(waitForScreen(mirror, showsNoConnection, 20s)) << run.output();

    other.reset();
    Process sim(programPath("tools/devsim/devsim"),
                {"--relay", "--port", std::to_string(port), "--state-period", "100", "--script", script});
    ASSERT_TRUE(sim.waitForOutput("devsim: relay publishing on " + endpoint, 10s)) << sim.output();
    ASSERT_TRUE(run.waitForOutput("Initial sync finished (in ", 20s)) << run.output() << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsProbe(MAIN_PROBE), 20s)) << run.output() << sim.output();
    const std::string out = run.output();
    for (const std::string& line : {waiting, notARelay, reached}) {
        EXPECT_EQ(countLines(out, line), 1) << line << out;
    }
    EXPECT_LT(out.find(waiting), out.find(notARelay)) << out;
    EXPECT_LT(out.find(notARelay), out.find(reached)) << out;
    std::remove(script.c_str());
}

// A ZeroMQ program of a kind the link cannot talk to (a publisher, where the relay's command port
// takes subscribers) holds the command port, or both ports, for 8 s while the relay program
// starts. ZeroMQ gives up on such a peer; the link names the command port once, keeps connecting,
// and synchronises with the simulator soon after it starts there.
class RelayPortsHeldByAPublisher : public testing::TestWithParam<bool> {};

TEST_P(RelayPortsHeldByAPublisher, TheCommandPortIsNamedAndTheSimulatorFollowedOnceThePublisherIsGone) {
    const bool bothPorts = GetParam();
    constexpr auto kHeld = 8s;
    constexpr auto kSynchronisedWithin = 8s;
    XDisplay display;
    const int port = freeRelayPort();
    const std::string endpoint = "tcp://127.0.0.1:" + std::to_string(port);
    const std::string commands = "tcp://127.0.0.1:" + std::to_string(port + 1000);
    const std::string notTheCommandPort = commands +
                                          " answers, but not as the relay's command port: is another program using "
                                          "it? (--zmq-port chooses other ports)\n";
    const std::string script = writeScript("[sync]\nscreen 14\n", "relay-command-port-held");

    auto context = std::make_unique<zmq::context_t>();
    std::vector<zmq::socket_t> publishers;
    for (const std::string& held : bothPorts ? std::vector{endpoint, commands} : std::vector{commands}) {
        publishers.emplace_back(*context, zmq::socket_type::pub);
        publishers.back().set(zmq::sockopt::linger, 0);
        publishers.back().bind(held);
    }
    const Clock::time_point heldSince = Clock::now();
    MirrorRun mirror(display, "e2e_mirror_probe_zmq", {"--zmq-port", std::to_string(port)});
    Process& run = mirror.process();
    const bool toldWhileHeld = run.waitForOutput(notTheCommandPort, kHeld);
    std::this_thread::sleep_until(heldSince + kHeld);
    // Closing the context closes the sockets' listeners too.
    publishers.clear();
    context.reset();
    ASSERT_TRUE(toldWhileHeld) << run.output();

    const size_t mark = run.output().size();
    std::unique_ptr<Process> sim = startRelaySimulator(port, script);
    EXPECT_TRUE(waitForMirrorToFollow(run, kSynchronisedWithin, mark)) << run.output() << sim->output();
    const std::string out = run.output();
    EXPECT_EQ(countLines(out, notTheCommandPort), 1) << out;
    EXPECT_EQ(out.find(" answers, but not as a relay"), std::string::npos) << out;
    EXPECT_LT(out.find(notTheCommandPort), mark) << out;
    std::remove(script.c_str());
}

INSTANTIATE_TEST_SUITE_P(CommandPortOrBoth, RelayPortsHeldByAPublisher, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BothPorts" : "CommandPort");
                         });

// The simulator, followed, is stopped for 8 s: its ports still take connections but nothing
// answers there. That is the relay not answering, not another program; once it goes on, the
// mirror follows it again and synchronises within 5 s.
TEST(RelayStopped, IsToldAsTheRelayNotAnsweringAndFollowedAgainWhenItGoesOn) {
    constexpr auto kStopped = 8s;
    constexpr auto kToldAfterStop = 10s;  // heartbeats lost after 2.5-3.5 s, then 3 s of handshake
    constexpr auto kSynchronisedWithin = 5s;
    XDisplay display;
    const int port = freeRelayPort();
    const std::string endpoint = "tcp://127.0.0.1:" + std::to_string(port);
    const std::string stopped = "the relay at " + endpoint + " does not answer (is it stopped?)\n";
    const std::string script = writeScript("[sync]\nscreen 14\n", "relay-stopped");
    std::unique_ptr<Process> sim = startRelaySimulator(port, script);
    MirrorRun mirror(display, "e2e_mirror_probe_zmq", {"--zmq-port", std::to_string(port)});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 30s)) << run.output();
    ASSERT_TRUE(waitForMirrorToFollow(run)) << run.output() << sim->output();

    size_t mark = run.output().size();
    ASSERT_EQ(::kill(sim->pid(), SIGSTOP), 0);
    const Clock::time_point stoppedAt = Clock::now();
    const bool told = waitForOutputAfter(run, mark, stopped, kToldAfterStop);
    std::this_thread::sleep_until(stoppedAt + kStopped);
    mark = run.output().size();
    ASSERT_EQ(::kill(sim->pid(), SIGCONT), 0);
    EXPECT_TRUE(told) << run.output();
    EXPECT_TRUE(waitForMirrorToFollow(run, kSynchronisedWithin, mark)) << run.output() << sim->output();
    const std::string out = run.output();
    EXPECT_EQ(countLines(out, stopped), 1) << out;
    EXPECT_EQ(out.find("another program"), std::string::npos) << out;
    std::remove(script.c_str());
}

TEST(RelayPortTaken, TheSimulatorNamesBothPortsAndTheOptionThatChoosesOthers) {
    // Either port can be the taken one; the second is bound after the first is already held.
    for (const int taken : {0, 1000}) {
        SCOPED_TRACE(taken == 0 ? "publishing port taken" : "command port taken");
        const int port = freeRelayPort();
        const HeldPort other(port + taken);
        Process sim(programPath("tools/devsim/devsim"), {"--relay", "--port", std::to_string(port)});
        const std::optional<int> status = sim.waitForExit(10s);
        ASSERT_TRUE(status.has_value()) << sim.output();
        EXPECT_EQ(*status, 1);
        const std::string line = "devsim: cannot bind the relay ports " + std::to_string(port) + " and " +
                                 std::to_string(port + 1000) +
                                 ": Address already in use (another program is using them? --port chooses others)\n";
        EXPECT_EQ(sim.output(), line);
    }
}

}  // namespace
