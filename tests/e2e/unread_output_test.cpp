// The relay program with its standard output, its standard error or both going to a pipe that is
// full and that nobody reads (a supervising script that stopped draining it, a paused pager):
// the window still follows the device to another screen, and SIGTERM, SIGINT and q end the
// program with status 1 as at any other time: SIGTERM within 2 s, SIGINT and q within a second.
// Standard output handed over non-blocking (as some parents hand theirs on) is waited for like a
// blocking one: once read, it gives what waited, whole lines, with one line that counts what
// found no room.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/screen_samples.h"
#include "tests/support/read_until.h"

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

// A pipe whose buffer is full to its last byte; the test holds both ends and does not read until
// it says so. The write end the program gets is blocking, as a parent's output descriptor
// mostly is, or non-blocking, as some parents hand theirs on.
class FullPipe {
public:
    explicit FullPipe(bool nonBlocking = false) {
        if (pipe2(ends_, O_CLOEXEC) != 0) {
            return;
        }
        const int flags = fcntl(ends_[1], F_GETFL);
        fcntl(ends_[1], F_SETFL, flags | O_NONBLOCK);
        const std::string block(4096, 'x');
        for (size_t size : {block.size(), size_t(1)}) {
            for (ssize_t n; (n = write(ends_[1], block.data(), size)) > 0;) {
                filled_ += size_t(n);
            }
        }
        full_ = errno == EAGAIN;
        if (!nonBlocking) {
            fcntl(ends_[1], F_SETFL, flags);
        }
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
    size_t filled() const { return filled_; }
    int writeEnd() const { return ends_[1]; }
    // Once the program has its own: then the end of what it writes is the end of the pipe.
    void closeWriteEnd() {
        close(ends_[1]);
        ends_[1] = -1;
    }

    // What the pipe gives until it has given `text` (with an empty `text`: until every writer
    // has closed it), or until the stretched `timeout` has passed.
    std::string readUntil(const std::string& text, std::chrono::milliseconds timeout) const {
        return testsupport::readUntil(ends_[0], text, Clock::now() + scaled(timeout));
    }

private:
    int ends_[2] = {-1, -1};
    size_t filled_ = 0;
    bool full_ = false;
};

// The relay simulator and the relay program against it, its standard output and error going to
// `outputs`, with the window showing the open battery door.
class UnreadOutputRun : public testing::Test {
protected:
    void followTheDevice(ChildOutputs outputs) {
        device_ = std::make_unique<Process>(
            programPath("tools/devsim/devsim"),
            std::vector<std::string>{"--relay", "--port", "0", "--state-period", "100", "--script",
                                     screenScriptPath(), "--control"},
            std::map<std::string, std::string>{}, "", true);
        const std::string banner = "devsim: relay publishing on tcp://127.0.0.1:";
        ASSERT_TRUE(device_->waitForOutput(banner, 10s)) << device_->output();
        const std::string out = device_->output();
        const std::string port = std::to_string(std::atoi(out.c_str() + out.find(banner) + banner.size()));

        // The argument that is no option makes the program warn on standard error before it
        // opens its window; the link and the display print on standard output.
        mirror_ = std::make_unique<MirrorRun>(display_, "mirror_vyn_4_zmq",
                                              std::vector<std::string>{"--zmq-port", port, "unread"},
                                              std::map<std::string, std::string>{}, outputs);
        window_ = mirror_->waitForWindow(30s);
        ASSERT_TRUE(window_.has_value()) << mirror_->process().output();
        ASSERT_TRUE(waitForTurnsSync(*device_)) << mirror_->process().output() << device_->output();
        ASSERT_TRUE(showBatteryDoor()) << mirror_->process().output() << device_->output();
    }

    // The device shows the open battery door, asked for until the window shows it. A screen asked
    // for before the program follows the device is lost, and the program's own lines, which say
    // when it does, go where nobody reads them; the simulator's second answer is not always the
    // first turn's (on a slow machine it answers both copies of a start-up request sent again).
    bool showBatteryDoor() {
        for (const auto end = Clock::now() + scaled(20s); Clock::now() < end;) {
            if (!playControlLine(*device_, "screen 34")) {
                return false;
            }
            if (waitForScreen(*mirror_, showsBatteryDoor, 3s)) {
                return true;
            }
        }
        return false;
    }

    // The open battery door: the unit's frame white, the background left of the picture.
    static bool showsBatteryDoor(const Screenshot& s) {
        return s.rgb565At(150, 420) == WHITE && s.rgb565At(50, 480) == BACKGROUND;
    }

    XDisplay display_;  // first made, last gone: the programs end before their display
    std::unique_ptr<Process> device_;
    std::unique_ptr<MirrorRun> mirror_;
    std::optional<WindowInfo> window_;
};

struct Case {
    const char* name;
    bool standardOutput;  // goes to the full pipe
    bool standardError;   // goes to the full pipe
    bool nonBlocking;     // the full pipe's write end is non-blocking
    std::function<void(const XDisplay&, MirrorRun&)> end;
    std::chrono::milliseconds within;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

void sendSignal(MirrorRun& mirror, int number) {
    ::kill(mirror.process().pid(), number);
}

class UnreadOutput : public UnreadOutputRun, public testing::WithParamInterface<Case> {};

TEST_P(UnreadOutput, TheWindowFollowsTheDeviceAndTheProgramEndsAtOnce) {
    const Case& c = GetParam();
    FullPipe unread(c.nonBlocking);
    ASSERT_TRUE(unread.full());
    ASSERT_NO_FATAL_FAILURE(followTheDevice(
        ChildOutputs{c.standardOutput ? unread.writeEnd() : -1, c.standardError ? unread.writeEnd() : -1}));

    // Without a window manager, keys go to the window under the pointer.
    display_.mouseMove(window_->x + window_->width / 2, window_->y + window_->height / 2);
    const auto asked = Clock::now();
    c.end(display_, *mirror_);
    const auto status = mirror_->process().waitForExit(10s);
    const auto took = Clock::now() - asked;
    ASSERT_TRUE(status.has_value()) << "still running 10 s after it was asked to end";
    EXPECT_EQ(*status, 1);
    EXPECT_LT(took, scaled(c.within)) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

INSTANTIATE_TEST_SUITE_P(
    ToAFullPipe, UnreadOutput,
    testing::Values(
        Case{"StandardOutputThenSigterm", true, false, false,
             [](const XDisplay&, MirrorRun& mirror) { sendSignal(mirror, SIGTERM); }, 2s},
        Case{"NonBlockingStandardOutputThenSigterm", true, false, true,
             [](const XDisplay&, MirrorRun& mirror) { sendSignal(mirror, SIGTERM); }, 2s},
        Case{"StandardErrorThenSigterm", false, true, false,
             [](const XDisplay&, MirrorRun& mirror) { sendSignal(mirror, SIGTERM); }, 2s},
        Case{"BothThenSigint", true, true, false,
             [](const XDisplay&, MirrorRun& mirror) { sendSignal(mirror, SIGINT); }, 1s},
        Case{"BothThenKeyQ", true, true, false, [](const XDisplay& display, MirrorRun&) { display.key("q"); }, 1s}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// What the device's comings and goings make the program print, one line each.
const std::string kAway = "device away\n";
const std::string kConnected = "device 00:11:22:33:AA:BB connected\n";
const std::string kDroppedEnd = " lines of output were dropped while nobody read them\n";

// The device comes and goes some thousands of times while nobody reads the program's standard
// output, which it was handed non-blocking: some 470 kB of lines, more than the program keeps.
// Once the reader is back it gets what waited, more than 200 kB of whole lines, then one line
// that counts the lines that found no room.
TEST_F(UnreadOutputRun, StandardOutputHandedOverNonBlockingWaitsForItsReader) {
    constexpr int kComingsAndGoings = 10'000;
    FullPipe unread(true);
    ASSERT_TRUE(unread.full());
    ASSERT_NO_FATAL_FAILURE(followTheDevice(ChildOutputs{unread.writeEnd(), -1}));
    unread.closeWriteEnd();

    std::string flaps;
    for (int i = 0; i < kComingsAndGoings; ++i) {
        flaps += "disconnect\nconnect\n";
    }
    const size_t mark = device_->output().size();
    ASSERT_TRUE(device_->send(flaps + "wait 1\n"));
    ASSERT_TRUE(waitForOutputAfter(*device_, mark, "devsim: played wait 1\n", 20s));
    // The mirror has taken every coming and going, and printed its lines, once it follows the
    // device to a screen again: the device asks for it after them. The first of them took the
    // window to the no-connection screen; a screen asked for while the mirror synchronises
    // after the last is taken by the synchronisation, so it is asked for until it shows.
    ASSERT_TRUE(waitForScreen(*mirror_, showsNoConnection, 20s)) << device_->output();
    ASSERT_TRUE(showBatteryDoor()) << device_->output();

    // The reader is back; once the count has come, the program ends.
    std::string all = unread.readUntil(kDroppedEnd, 10s);
    sendSignal(*mirror_, SIGTERM);
    ASSERT_EQ(mirror_->process().waitForExit(10s), std::optional<int>(1));
    all += unread.readUntil("", 10s);

    ASSERT_EQ(all.substr(0, unread.filled()), std::string(unread.filled(), 'x'));
    const std::string lines = all.substr(unread.filled());
    const size_t count = lines.find(kDroppedEnd);
    ASSERT_NE(count, std::string::npos) << "no count of dropped lines";
    EXPECT_GT(count, 200'000u);
    // Whole lines, and one count.
    int ofTheDevice = 0;
    int dropped = 0;
    int counts = 0;
    for (size_t at = 0; at < lines.size();) {
        const size_t end = lines.find('\n', at);
        ASSERT_NE(end, std::string::npos) << "a line without its end: " << lines.substr(at, 200);
        const std::string line = lines.substr(at, end + 1 - at);
        at = end + 1;
        if (line.find("device") != std::string::npos) {
            ASSERT_TRUE(line == kAway || line == kConnected) << "a line cut or run together: " << line;
            ++ofTheDevice;
        } else if (line.find(" dropped ") != std::string::npos) {
            ASSERT_EQ(std::sscanf(line.c_str(), "%d lines", &dropped), 1) << line;
            ASSERT_EQ(line, std::to_string(dropped) + kDroppedEnd);
            ++counts;
        }
    }
    EXPECT_EQ(counts, 1);
    // Every line the device's comings and goings made is there or counted: the first
    // connection, then two for each coming and going.
    EXPECT_GE(ofTheDevice + dropped, 1 + 2 * kComingsAndGoings);
}

}  // namespace
