// The output pump in a child process of the test, whose standard output and error are pipes of
// the test: each way out of the process hands on what was printed (a line longer than a pipe's
// buffer whole, a last line without its line end too); with a full pipe that nobody reads
// (blocking, non-blocking, or with its reader gone) the printing thread goes on and a way out
// ends the process at once; once the reader is back, what waited comes out, and the lines
// dropped meanwhile are counted in one line of their own where they are missing.

#include "host/output_pump.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "host/process_exit.h"
#include "tests/support/read_until.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Runs `body` in a child process with standard output `out` and standard error `err`; `body`
// ends the process.
pid_t startChild(int out, int err, const std::function<void()>& body) {
    std::fflush(nullptr);  // nothing of the test's own buffers goes to the child's pipes
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        host_startOutputPump();
        std::setvbuf(stdout, nullptr, _IOLBF, 0);  // as the programs print
        body();
        _exit(99);
    }
    return pid;
}

// What the read end gives until it has given `text` (with an empty `text`: until every writer
// has closed it), or until `timeout` has passed.
std::string readUntil(int fd, const std::string& text, std::chrono::milliseconds timeout = 10s) {
    return testsupport::readUntil(fd, text, Clock::now() + timeout);
}

// The exit status (128 + signal for a signal); nothing when the child is still running after
// `timeout`, and then it is killed.
std::optional<int> waitForChild(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    int raw = 0;
    while (waitpid(pid, &raw, WNOHANG) != pid) {
        if (Clock::now() >= end) {
            kill(pid, SIGKILL);
            waitpid(pid, &raw, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

// A pipe whose buffer is full to the last byte: the test holds both ends and never reads. The
// write end is blocking again, as a parent's output descriptor mostly is, or left non-blocking,
// as some parents hand theirs on.
struct FullPipe {
    int ends[2] = {-1, -1};
    size_t filled = 0;
    explicit FullPipe(bool nonBlocking = false) {
        if (pipe2(ends, O_CLOEXEC) != 0) {
            return;
        }
        const int flags = fcntl(ends[1], F_GETFL);
        fcntl(ends[1], F_SETFL, flags | O_NONBLOCK);
        const std::string block(4096, 'x');
        for (size_t size : {block.size(), size_t(1)}) {
            for (ssize_t n; (n = write(ends[1], block.data(), size)) > 0;) {
                filled += size_t(n);
            }
        }
        if (!nonBlocking) {
            fcntl(ends[1], F_SETFL, flags);
        }
    }
    ~FullPipe() {
        for (int fd : ends) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
};

struct WayOut {
    const char* name;
    std::function<void()> body;
    std::string printed;  // what reaches the reader, in this order
    int status;
};

const std::string longLine = std::string(100'000, 'L') + "\n";  // a pipe holds 64 KiB

// `text` with the long line named instead of shown.
std::string shortened(std::string text) {
    const size_t at = text.find(longLine);
    return at == std::string::npos ? text : text.replace(at, longLine.size(), "<the long line>\n");
}

void printLines() {
    std::printf("first line\n");
    std::fwrite(longLine.data(), 1, longLine.size(), stdout);
    std::fprintf(stderr, "a line on standard error\n");
    std::printf("the last words");
}

TEST(OutputPump, EveryWayOutHandsOnWhatWasPrinted) {
    const std::string printed = "first line\n" + longLine + "a line on standard error\nthe last words";
    const WayOut waysOut[] = {
        {"host_exit",
         [] {
             printLines();
             host_exit(3);
         },
         printed, 3},
        {"exit",
         [] {
             printLines();
             std::exit(4);
         },
         printed, 4},
        // A machine so busy that the writing thread waits for its turn past the quarter second
        // of a way out: its reader is there, and nothing is cut.
        {"exit, the writer held up",
         [] {
             host_setOutputWriteHook([] {
                 static bool held = false;
                 if (!std::exchange(held, true)) {
                     std::this_thread::sleep_for(600ms);
                 }
             });
             printLines();
             std::exit(5);
         },
         printed, 5},
        // Said just before it aborts, without a flush of its own: an assertion, an exception
        // nobody caught.
        {"abort",
         [] {
             const rlimit noCore{0, 0};
             setrlimit(RLIMIT_CORE, &noCore);
             std::fprintf(stderr, "why it ends\n");
             std::abort();
         },
         "why it ends\n", 128 + SIGABRT},
    };
    for (const WayOut& way : waysOut) {
        SCOPED_TRACE(way.name);
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        const pid_t child = startChild(ends[1], ends[1], way.body);
        close(ends[1]);
        EXPECT_EQ(shortened(readUntil(ends[0], "")), shortened(way.printed));
        close(ends[0]);
        EXPECT_EQ(waitForChild(child, 10s), std::optional<int>(way.status));
    }
}

// Where standard output goes while nobody reads it.
struct Unread {
    const char* name;
    bool nonBlocking;
    bool readerGone;  // the read end closed: writes fail (EPIPE) instead of waiting
};

void PrintTo(const Unread& unread, std::ostream* os) {
    *os << unread.name;
}

const Unread kUnread[] = {
    {"Blocking", false, false},
    {"NonBlocking", true, false},
    {"NonBlockingReaderGone", true, true},
};

class UnreadOutput : public testing::TestWithParam<Unread> {};

TEST_P(UnreadOutput, NeitherThePrintingThreadNorTheWayOutWaits) {
    FullPipe out(GetParam().nonBlocking);
    if (GetParam().readerGone) {
        close(out.ends[0]);
        out.ends[0] = -1;
    }
    int err[2];
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    const auto started = Clock::now();
    const pid_t child = startChild(out.ends[1], err[1], [] {
        for (int i = 0; i < 100; ++i) {
            std::printf("line %d on the full pipe\n", i);
        }
        std::fprintf(stderr, "still printing\n");
        host_exit(1);
    });
    close(err[1]);
    EXPECT_EQ(readUntil(err[0], "still printing\n"), "still printing\n");
    close(err[0]);
    EXPECT_EQ(waitForChild(child, 10s), std::optional<int>(1));
    EXPECT_LT(Clock::now() - started, 1500ms);
}

INSTANTIATE_TEST_SUITE_P(ToAPipe, UnreadOutput, testing::ValuesIn(kUnread),
                         [](const testing::TestParamInfo<Unread>& info) { return std::string(info.param.name); });

// Lines of mixed lengths: every fourth too long for the room a nearly full queue has left, the
// others, of lengths that differ, short enough to fit in it.
std::string floodLine(int number) {
    char line[128];
    std::snprintf(line, sizeof line, "line %05d of the flood ", number);
    const size_t length = number % 4 == 3 ? 1000 + size_t(number % 7) * 100 : 40 + size_t(number % 9) * 10;
    return std::string(line) + std::string(length - std::strlen(line) - 1, '.') + "\n";
}

class ReaderBack : public testing::TestWithParam<Unread> {};

// The lines that reach the reader once it is back: the flood's in their order, up to where the
// queue was full, then one line that counts the gap, then those printed after it.
TEST_P(ReaderBack, LinesDroppedWhileNobodyReadsAreCountedInOneLineWhereTheyWereDropped) {
    FullPipe out(GetParam().nonBlocking);
    int err[2];
    int go[2];
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
    // Some eight times what the pump keeps while nobody reads.
    constexpr int kLines = 6'000;
    const pid_t child = startChild(out.ends[1], err[1], [readEnd = go[0]] {
        for (int i = 0; i < kLines; ++i) {
            std::fputs(floodLine(i).c_str(), stdout);
        }
        std::fprintf(stderr, "flooded\n");
        char byte = 0;
        while (read(readEnd, &byte, 1) < 0 && errno == EINTR) {
        }
        std::printf("after the flood\n");
        std::exit(0);
    });
    close(err[1]);
    close(go[0]);
    close(out.ends[1]);
    out.ends[1] = -1;
    EXPECT_EQ(readUntil(err[0], "flooded\n"), "flooded\n");
    close(err[0]);
    // The reader is back. The program prints again once the count has come, that is once the
    // lines before the gap are written: a line printed sooner may still fall into the gap.
    std::string all = readUntil(out.ends[0], " nobody read them\n");
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    all += readUntil(out.ends[0], "");
    ASSERT_EQ(waitForChild(child, 10s), std::optional<int>(0));

    ASSERT_EQ(all.substr(0, out.filled), std::string(out.filled, 'x'));
    // Then whole lines only. (The end of the flood may still have been in the pump's pipe when
    // the reader came back, and found room then.)
    const std::string lines = all.substr(out.filled);
    int next = 0;
    int counts = 0;
    for (size_t at = 0; at < lines.size();) {
        const size_t end = lines.find('\n', at);
        ASSERT_NE(end, std::string::npos) << "a line without its end: " << lines.substr(at, 200);
        const std::string line = lines.substr(at, end + 1 - at);
        at = end + 1;
        if (line == "after the flood\n") {
            EXPECT_EQ(at, lines.size()) << "lines after the last";
            break;
        }
        int dropped = 0;
        if (std::sscanf(line.c_str(), "%d line", &dropped) == 1) {
            EXPECT_EQ(line, dropped == 1 ? "1 line of output was dropped while nobody read it\n"
                                         : std::to_string(dropped) +
                                               " lines of output were dropped while nobody read them\n");
            next += dropped;
            ++counts;
            continue;
        }
        ASSERT_EQ(line, floodLine(next)) << "after " << counts << " counts";
        ++next;
    }
    EXPECT_EQ(next, kLines);
    EXPECT_EQ(counts, 1);
    // What the queue kept while nobody read came through.
    EXPECT_GT(lines.size(), 200'000u);
}

INSTANTIATE_TEST_SUITE_P(FromAFullPipe, ReaderBack, testing::Values(kUnread[0], kUnread[1]),
                         [](const testing::TestParamInfo<Unread>& info) { return std::string(info.param.name); });

}  // namespace
