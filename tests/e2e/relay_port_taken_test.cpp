// Another program holds the relay's ports. The relay program, finding something there that does
// not answer as a relay, says so in one line within seconds (not only "waiting for the relay"),
// keeps trying, and follows the simulator once the other program is gone and the simulator there.
// The simulator, finding its ports taken, names both and the option that chooses others.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/ports.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;

// The link gives a connection 3 s for the relay's handshake; the rest is the start.
constexpr auto kToldWithin = 10s;

int countLines(const std::string& output, const std::string& line) {
    int n = 0;
    for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + line.size())) {
        ++n;
    }
    return n;
}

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
