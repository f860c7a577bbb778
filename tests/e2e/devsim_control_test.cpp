// The device simulator's control input in both roles (relay and serial peer): a line is played as
// soon as it arrives, not when the simulator's loop next wakes on its own, so that lines sent a
// few milliseconds apart ("disconnect", "connect") reach the mirror that far apart; and a line
// waiting behind one that is still playing costs no processor time.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/process.h"

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

struct Role {
    const char* name;
    std::vector<std::string> args;
    const char* banner;
};

void PrintTo(const Role& role, std::ostream* os) {
    *os << role.name;
}

class DevsimControl : public testing::TestWithParam<Role> {
protected:
    void SetUp() override {
        script_ = writeScript("[play]\n", std::string("devsim-control-") + GetParam().name);
        std::vector<std::string> args = GetParam().args;
        args.insert(args.end(), {"--port", "0", "--control", "--script", script_});
        sim_ = std::make_unique<Process>(programPath("tools/devsim/devsim"), args, std::map<std::string, std::string>{},
                                         "", true);
        ASSERT_TRUE(sim_->waitForOutput(GetParam().banner, 10s)) << sim_->output();
    }

    void TearDown() override { std::remove(script_.c_str()); }

    std::string script_;
    std::unique_ptr<Process> sim_;
};

// The device comes and goes twenty times, each line sent once the one before has played. A
// simulator that finds its lines only when it wakes on its own (every 100 ms) takes two seconds.
TEST_P(DevsimControl, EachLineIsPlayedAsSoonAsItArrives) {
    constexpr int kLines = 20;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kLines; ++i) {
        const std::string line = i % 2 == 0 ? "disconnect" : "connect";
        const size_t from = sim_->output().size();
        ASSERT_TRUE(sim_->send(line + "\n"));
        ASSERT_TRUE(waitForOutputAfter(*sim_, from, "devsim: played " + line + "\n", 5s)) << sim_->output();
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_LT(took, scaled(kLines * 25ms)) << took.count() << " ms for " << kLines << " lines";
}

// A line waits behind one that plays for 400 ms: the simulator sleeps meanwhile, and plays the
// second after the first.
TEST_P(DevsimControl, ALineWaitingBehindOneThatPlaysCostsNoProcessorTime) {
    ASSERT_TRUE(sim_->send("wait 1\n"));
    ASSERT_TRUE(sim_->waitForOutput("devsim: played wait 1\n", 5s)) << sim_->output();
    const long before = processorMs(sim_->pid());
    ASSERT_GE(before, 0);
    const Clock::time_point start = Clock::now();
    const size_t from = sim_->output().size();
    ASSERT_TRUE(sim_->send("wait 400\nwait 2\n"));
    ASSERT_TRUE(waitForOutputAfter(*sim_, from, "devsim: played wait 2\n", 5s)) << sim_->output();
    EXPECT_GE(Clock::now() - start, 400ms);
    const std::string out = sim_->output().substr(from);
    EXPECT_LT(out.find("devsim: played wait 400\n"), out.find("devsim: played wait 2\n")) << out;
    // A loop that polled the waiting line over and over would use most of the 400 ms.
    EXPECT_LT(processorMs(sim_->pid()) - before, 100) << "ms of processor time";
}

INSTANTIATE_TEST_SUITE_P(
    Roles, DevsimControl,
    testing::Values(Role{"Relay", {"--relay"}, "devsim: relay publishing on tcp://127.0.0.1:"},
                    Role{"SerialPeer", {"--serial", "--pin", "1357"}, "devsim: serial peer on 127.0.0.1:"}),
    [](const testing::TestParamInfo<Role>& info) { return std::string(info.param.name); });

}  // namespace
