// The relay program with its standard output, its standard error or both going to a pipe that is
// full and that nobody reads (a supervising script that stopped draining it, a paused pager):
// the window still follows the device to another screen, and SIGTERM, SIGINT and q end the
// program with status 1 as at any other time: SIGTERM within 2 s, SIGINT and q within a second.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/mirror.h"

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

// A pipe whose buffer is full to its last byte; the test holds both ends and never reads. The
// write end the program gets is blocking, as a parent's output descriptor is.
class FullPipe {
public:
    FullPipe() {
        if (pipe2(ends_, O_CLOEXEC) != 0) {
            return;
        }
        const int flags = fcntl(ends_[1], F_GETFL);
        fcntl(ends_[1], F_SETFL, flags | O_NONBLOCK);
        const std::string block(4096, 'x');
        for (size_t size : {block.size(), size_t(1)}) {
            while (write(ends_[1], block.data(), size) > 0) {
            }
        }
        full_ = errno == EAGAIN;
        fcntl(ends_[1], F_SETFL, flags);
    }
    ~FullPipe() {
        for (int fd : ends_) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    FullPipe(const FullPipe&) = delete;
    FullPipe& operator=(const FullPipe&) = delete;

    bool full() const { return full_; }
    int writeEnd() const { return ends_[1]; }

private:
    int ends_[2] = {-1, -1};
    bool full_ = false;
};

struct Case {
    const char* name;
    bool standardOutput;  // goes to the full pipe
    bool standardError;   // goes to the full pipe
    std::function<void(const XDisplay&, MirrorRun&)> end;
    std::chrono::milliseconds within;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

void sendSignal(MirrorRun& mirror, int number) {
    ::kill(mirror.process().pid(), number);
}

class UnreadOutput : public testing::TestWithParam<Case> {};

TEST_P(UnreadOutput, TheWindowFollowsTheDeviceAndTheProgramEndsAtOnce) {
    const Case& c = GetParam();
    FullPipe unread;
    ASSERT_TRUE(unread.full());
    XDisplay display;
    Process device(programPath("tools/devsim/devsim"),
                   {"--relay", "--port", "0", "--state-period", "100", "--script", screenScriptPath(), "--control"},
                   {}, "", true);
    const std::string banner = "devsim: relay publishing on tcp://127.0.0.1:";
    ASSERT_TRUE(device.waitForOutput(banner, 10s)) << device.output();
    const std::string out = device.output();
    const std::string port = std::to_string(std::atoi(out.c_str() + out.find(banner) + banner.size()));

    // The argument that is no option makes the program warn on standard error before it opens
    // its window; the link and the display print on standard output.
    MirrorRun mirror(display, "mirror_vyn_4_zmq", {"--zmq-port", port, "unread"}, {},
                     ChildOutputs{c.standardOutput ? unread.writeEnd() : -1, c.standardError ? unread.writeEnd() : -1});
    const auto window = mirror.waitForWindow(30s);
    ASSERT_TRUE(window.has_value()) << mirror.process().output();
    ASSERT_TRUE(waitForTurnsSync(device)) << mirror.process().output() << device.output();
    // The open battery door: the unit's frame white, the background left of the picture.
    ASSERT_TRUE(playControlLine(device, "screen 34")) << device.output();
    ASSERT_TRUE(waitForScreen(
        mirror, [](const Screenshot& s) { return s.rgb565At(150, 420) == WHITE && s.rgb565At(50, 480) == BACKGROUND; },
        20s))
        << mirror.process().output() << device.output();

    // Without a window manager, keys go to the window under the pointer.
    display.mouseMove(window->x + window->width / 2, window->y + window->height / 2);
    const auto asked = Clock::now();
    c.end(display, mirror);
    const auto status = mirror.process().waitForExit(10s);
    const auto took = Clock::now() - asked;
    ASSERT_TRUE(status.has_value()) << "still running 10 s after it was asked to end";
    EXPECT_EQ(*status, 1);
    EXPECT_LT(took, scaled(c.within)) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

INSTANTIATE_TEST_SUITE_P(
    ToAFullPipe, UnreadOutput,
    testing::Values(
        Case{"StandardOutputThenSigterm", true, false,
             [](const XDisplay&, MirrorRun& mirror) { sendSignal(mirror, SIGTERM); }, 2s},
        Case{"StandardErrorThenSigterm", false, true,
             [](const XDisplay&, MirrorRun& mirror) { sendSignal(mirror, SIGTERM); }, 2s},
        Case{"BothThenSigint", true, true, [](const XDisplay&, MirrorRun& mirror) { sendSignal(mirror, SIGINT); }, 1s},
        Case{"BothThenKeyQ", true, true, [](const XDisplay& display, MirrorRun&) { display.key("q"); }, 1s}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
