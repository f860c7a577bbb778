// The relay program follows a relay that goes away and comes back: the simulator as the relay is
// killed and started again on the same ports, or frozen (SIGSTOP) and thawed (SIGCONT). The
// mirror takes the device for away within 4 s of the loss and shows the no-connection screen, and
// it synchronises with the device again within 3 s of the relay's return, as on a first
// connection, and shows its screen; each change of the link's state is told in one line, once.
// The times are those of the lines, which the mirror prints when it acts; the screens follow
// within a frame and a fade, whose time a busy machine's screenshots cannot measure closely.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

constexpr auto kLossNoticedWithin = 4s;
constexpr auto kFollowedWithin = 3s;
const std::string kDeviceAddress = "00:11:22:33:AA:BB";


int portOf(const Process& sim) {
    const std::string out = sim.output();
    const std::string banner = "devsim: relay publishing on tcp://127.0.0.1:";
    return std::stoi(out.substr(out.find(banner) + banner.size()));
}

// One way for the relay to go and come back.
struct Absence {
    const char* name;
    std::function<void(std::unique_ptr<Process>& sim)> go;
    std::function<void(std::unique_ptr<Process>& sim, int port, const std::string& script)> comeBack;
};

void PrintTo(const Absence& absence, std::ostream* os) {
    *os << absence.name;
}

class RelayLoss : public testing::TestWithParam<Absence> {};

TEST_P(RelayLoss, TheMirrorShowsTheLossAndFollowsTheRelayAgainWhenItIsBack) {
    const Absence& absence = GetParam();
    XDisplay display;
    const std::string script = writeScript("[sync]\nscreen 14\n", "relay-loss");
    std::unique_ptr<Process> sim = startRelaySimulator(0, script);
    const int port = portOf(*sim);
    const std::string endpoint = "tcp://127.0.0.1:" + std::to_string(port);
    const std::string waiting = "waiting for the relay at " + endpoint + "\n";
    const std::string reached = "relay reached at " + endpoint + "\n";
    const std::string deviceConnected = "device " + kDeviceAddress + " connected\n";
    const std::string synchronised = "Initial sync finished (in ";

    MirrorRun mirror(display, "e2e_mirror_probe_zmq", {"--zmq-port", std::to_string(port)});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 30s)) << run.output();
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());
    ASSERT_TRUE(waitForScreen(mirror, showsProbe(MAIN_PROBE), 20s)) << run.output() << sim->output();
    std::string out = run.output();
    for (const std::string& line : {waiting, reached, deviceConnected}) {
        EXPECT_EQ(countLines(out, line), 1) << line << out;
    }
    EXPECT_LT(out.find(waiting), out.find(reached));
    EXPECT_LT(out.find(reached), out.find(deviceConnected));

    // The relay goes: the device counts as away.
    size_t mark = run.output().size();
    const Clock::time_point gone = Clock::now();
    absence.go(sim);
    ASSERT_TRUE(waitForOutputAfter(run, mark, "device away\n", 20s)) << run.output();
    EXPECT_LT(Clock::now() - gone, scaled(kLossNoticedWithin));
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 20s)) << run.output();
    ASSERT_TRUE(waitForOutputAfter(run, mark, waiting, 5s));
    out = run.output();
    EXPECT_EQ(countLines(out, "device away\n", mark), 1) << out.substr(mark);
    EXPECT_EQ(countLines(out, waiting, mark), 1) << out.substr(mark);
    EXPECT_LT(out.find("device away\n", mark), out.find(waiting, mark)) << out.substr(mark);

    // The relay is back: its report of the device decides, and the mirror synchronises as on a
    // first connection and follows the device again.
    mark = run.output().size();
    absence.comeBack(sim, port, script);
    const Clock::time_point back = Clock::now();
    ASSERT_TRUE(waitForOutputAfter(run, mark, synchronised, 20s)) << run.output() << sim->output();
    EXPECT_LT(Clock::now() - back, scaled(kFollowedWithin));
    ASSERT_TRUE(waitForScreen(mirror, showsProbe(MAIN_PROBE), 20s)) << run.output() << sim->output();
    out = run.output();
    for (const std::string& line : {reached, deviceConnected, synchronised}) {
        EXPECT_EQ(countLines(out, line, mark), 1) << line << out.substr(mark);
    }
    EXPECT_EQ(countLines(out, "device away\n", mark), 0) << out.substr(mark);
    EXPECT_EQ(countLines(out, waiting, mark), 0) << out.substr(mark);
    EXPECT_TRUE(run.running());
    std::remove(script.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    KilledOrFrozen, RelayLoss,
    testing::Values(
        Absence{"KilledAndStartedAgain", [](std::unique_ptr<Process>& sim) { sim.reset(); },
                [](std::unique_ptr<Process>& sim, int port, const std::string& script) {
                    sim = startRelaySimulator(port, script);
                }},
        Absence{"FrozenAndThawed", [](std::unique_ptr<Process>& sim) { ::kill(sim->pid(), SIGSTOP); },
                [](std::unique_ptr<Process>& sim, int, const std::string&) { ::kill(sim->pid(), SIGCONT); }}),
    [](const testing::TestParamInfo<Absence>& info) { return std::string(info.param.name); });

}  // namespace
