// The programs a test starts meet signals as when started from a terminal, however the test
// program itself was started: a shell's background job ignores SIGINT (an ignored signal stays
// ignored across exec), the harness ignores SIGPIPE once it writes to a child, and a thread may
// block a signal. A child that sends itself the signal ends by it.

#include <gtest/gtest.h>

#include <signal.h>

#include <optional>
#include <string>

#include "tests/e2e/harness/process.h"

namespace {

using namespace e2e;

struct Inherited {
    const char* name;
    int number;
    bool blocked;  // blocked in the starting thread rather than ignored
};

class ChildSignals : public testing::TestWithParam<Inherited> {};

TEST_P(ChildSignals, EndTheChildAsByDefault) {
    const Inherited& c = GetParam();
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before = {};
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, c.number);
    sigset_t mask;
    if (c.blocked) {
        pthread_sigmask(SIG_BLOCK, &only, &mask);
    } else {
        sigaction(c.number, &ignore, &before);
    }
    std::optional<int> status;
    {
        Process child("/bin/sh", {"-c", "kill -" + std::to_string(c.number) + " $$; echo survived"});
        status = child.waitForExit(10s);
        EXPECT_EQ(child.output(), "");
    }
    if (c.blocked) {
        pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    } else {
        sigaction(c.number, &before, nullptr);
    }
    EXPECT_EQ(status, std::optional<int>(128 + c.number));
}

INSTANTIATE_TEST_SUITE_P(IgnoredOrBlockedHere, ChildSignals,
                         testing::Values(Inherited{"IgnoredSigint", SIGINT, false},
                                         Inherited{"IgnoredSigpipe", SIGPIPE, false},
                                         Inherited{"BlockedSigterm", SIGTERM, true}),
                         [](const testing::TestParamInfo<Inherited>& info) { return std::string(info.param.name); });

}  // namespace
