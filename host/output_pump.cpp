// Threads: one reader drains every stream's pipe; one writer per stream writes its lines to the
// stream's original descriptor. Both run with every signal blocked, so that no signal meant for
// the program ends a wait of theirs and a reader that went away leaves the writer an error
// (EPIPE) instead of ending the process. A stream's `lines` and `writing` are guarded by its
// `lock`; `reading` orders the reader and a finishing thread that both drain the pipe.

#include "host/output_pump.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "host/output_lines.h"

// The sanitizers' runtime, there only in a build with them. Its reports go to the standard error
// the program was given, so that a report is never left in the pump by the process it ends; and
// before it ends the process, the lines printed before the report are written out.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

// What one stream holds while nobody reads it: some thousands of the program's lines.
constexpr size_t kQueuedBytes = 256 * 1024;
// How long a way out of the process waits for what is queued to be written where nobody reads.
constexpr std::chrono::milliseconds kDeliveryTime{250};
constexpr long kDeliveryStepNs = 5'000'000;
// While the destination still takes what is written, the wait goes on after kDeliveryTime, up to
// this: then it is the process that is behind, not a reader that is away (a busy or paused
// machine that let its writing thread wait its turn), and what it printed is not cut for that.
constexpr std::chrono::milliseconds kBehindDeliveryTime{5000};
constexpr std::chrono::milliseconds kBehindStep{10};

// Called by a stream's writer before it writes a line, when set (tests: a writer held up).
std::atomic<void (*)()> writeHook{nullptr};

struct Stream {
    int readEnd = -1;   // the private pipe's read end: the pump's alone, non-blocking
    int original = -1;  // the descriptor the program was given, its flags as they were
    std::mutex reading;
    std::mutex lock;
    std::condition_variable changed;  // a line queued, or one written
    OutputLines lines{kQueuedBytes};
    bool writing = false;  // a line taken and not yet written
    // For awaitDelivery, which takes no lock: bytes read from the pipe are in hand and may not
    // be in `lines` yet; nothing waits in `lines` and nothing is being written.
    std::atomic<bool> inHand{false};
    std::atomic<bool> idle{true};
};

struct Pump {
    Stream streams[2];
    int count = 0;
};

// Constructed before main and never destroyed: the pump's threads run until the process ends,
// past the static destructors.
union PumpStorage {
    Pump pump;
    PumpStorage() : pump() {}
    ~PumpStorage() {}
};
PumpStorage pumpStorage;

// Set once, when the threads run.
Pump* pump = nullptr;

// Under the stream's lock.
void noteIdle(Stream& stream) {
    stream.idle.store(stream.lines.empty() && !stream.writing);
}

// Moves what the pipe holds into the lines; false once every writer has closed it.
bool drain(Stream& stream) {
    std::lock_guard<std::mutex> guard(stream.reading);
    stream.inHand.store(true);
    bool open = true;
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(stream.readEnd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            open = n < 0;
            break;
        }
        {
            std::lock_guard<std::mutex> lines(stream.lock);
            stream.lines.add(buffer, size_t(n));
            noteIdle(stream);
        }
        stream.changed.notify_all();
    }
    stream.inHand.store(false);
    return open;
}

[[noreturn]] void readStreams(Pump* p) {
    pollfd sources[2];
    for (int i = 0; i < p->count; ++i) {
        sources[i] = {p->streams[i].readEnd, POLLIN, 0};
    }
    for (;;) {
        if (poll(sources, nfds_t(p->count), -1) <= 0) {
            continue;
        }
        for (int i = 0; i < p->count; ++i) {
            if (sources[i].revents != 0 && !drain(p->streams[i])) {
                sources[i].fd = -1;  // nothing can be written to it any more
            }
        }
    }
}

// Writes all of `line`, however long the reader takes. A descriptor the program was handed
// non-blocking says EAGAIN while its reader is behind: that reader is waited for like any other,
// and the line goes on where it stopped, so that the lines meanwhile wait (and are dropped and
// counted) in the queue. The descriptor's flags stay as the parent set them: it may share them.
void writeLine(int fd, const std::string& line) {
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd destination{fd, POLLOUT, 0};
            if (poll(&destination, 1, -1) < 0 && errno != EINTR) {
                return;  // cannot be waited on: the line is lost, as on any other failure
            }
            // Writable, or an error or a reader that went away: the next write tells which.
            continue;
        }
        if (n <= 0) {
            return;  // closed by the reader, or never writable: the line is lost as it was before
        }
        done += size_t(n);
    }
}

[[noreturn]] void writeStream(Stream* stream) {
    std::string line;
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(stream->lock);
            stream->changed.wait(guard, [stream] { return !stream->lines.empty(); });
            stream->lines.take(line);
            stream->writing = true;
            noteIdle(*stream);
        }
        if (void (*hook)() = writeHook.load()) {
            hook();
        }
        writeLine(stream->original, line);
        {
            std::lock_guard<std::mutex> guard(stream->lock);
            stream->writing = false;
            noteIdle(*stream);
        }
        stream->changed.notify_all();
    }
}

// Everything written to the pipes has been written on. The order of the questions matters:
// bytes gone from a pipe are in hand until they are in the lines.
bool delivered(Pump& p) {
    for (int i = 0; i < p.count; ++i) {
        Stream& stream = p.streams[i];
        int unread = 0;
        if (ioctl(stream.readEnd, FIONREAD, &unread) != 0 || unread > 0 || stream.inHand.load() ||
            !stream.idle.load()) {
            return false;
        }
    }
    return true;
}

// Whether `fd` would take more bytes now, without waiting for its reader.
bool takesMore(int fd) {
    pollfd destination{fd, POLLOUT, 0};
    return poll(&destination, 1, 0) == 1 && destination.revents == POLLOUT;
}

// Waits, taking no lock, until what was written to the pipes has been written on, or the time of
// a way out has passed: for a process that dies, which may hold any lock.
void awaitDelivery() {
    const timespec step{0, kDeliveryStepNs};
    for (long waited = 0; pump != nullptr && waited < kDeliveryTime.count() * 1'000'000 && !delivered(*pump);
         waited += kDeliveryStepNs) {
        nanosleep(&step, nullptr);
    }
}

// A process that aborts has often just said why (an assertion, an exception nobody caught); the
// pump's threads still run while this waits for them to write it out.
void onAbort(int) {
    awaitDelivery();
    raise(SIGABRT);  // the default action again (SA_RESETHAND), once this handler returns
}

// Descriptors 0 to 2 that are closed are opened on /dev/null, so that none of the pump's own
// takes their place.
void openMissingStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int opened = open("/dev/null", O_RDWR);
            if (opened >= 0 && opened != fd) {
                close(opened);
            }
        }
    }
}

bool sameFile(int a, int b) {
    struct stat first {};
    struct stat second {};
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Makes `fd` (and `alsoFd`, which goes to the same place, unless it is -1) write into a pipe of
// `stream`; false, and `fd` as it was, when it cannot.
bool divert(Stream& stream, int fd, int alsoFd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    stream.original = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (stream.original < 0 || fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0 || dup2(ends[1], fd) < 0) {
        if (stream.original >= 0) {
            close(stream.original);
        }
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (alsoFd >= 0) {
        (void)dup2(ends[1], alsoFd);
    }
    close(ends[1]);
    stream.readEnd = ends[0];
    return true;
}

// Starts the threads with every signal blocked (they inherit the mask); false when one could
// not be started.
bool startThreads(Pump* p) {
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    bool started = true;
    try {
        std::thread(readStreams, p).detach();
        for (int i = 0; i < p->count; ++i) {
            std::thread(writeStream, &p->streams[i]).detach();
        }
    } catch (const std::system_error&) {
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return started;
}

}  // namespace

void host_startOutputPump() {
    if (pumpStorage.pump.count != 0) {
        return;  // started, or half started and given up: once is all
    }
    openMissingStandardDescriptors();
    const bool oneDestination = sameFile(STDOUT_FILENO, STDERR_FILENO);
    Pump* p = &pumpStorage.pump;
    // The descriptor each stream stands for (standard error too, for one destination).
    int fds[2] = {STDOUT_FILENO, STDERR_FILENO};
    int errorStream = -1;
    if (oneDestination) {
        if (divert(p->streams[0], STDOUT_FILENO, STDERR_FILENO)) {
            p->count = 1;
            errorStream = 0;
        }
    } else {
        for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
            if (divert(p->streams[p->count], fd, -1)) {
                errorStream = fd == STDERR_FILENO ? p->count : errorStream;
                fds[p->count++] = fd;
            }
        }
    }
    if (p->count == 0) {
        return;
    }
    if (!startThreads(p)) {
        // Nothing may be left writing into a pipe that no thread empties. The threads that did
        // start keep `p`.
        for (int i = 0; i < p->count; ++i) {
            dup2(p->streams[i].original, fds[i]);
        }
        if (oneDestination) {
            dup2(p->streams[0].original, STDERR_FILENO);
        }
        return;
    }
    pump = p;
    if (__sanitizer_set_report_fd != nullptr && errorStream >= 0) {
        __sanitizer_set_report_fd(reinterpret_cast<void*>(intptr_t(p->streams[errorStream].original)));
    }
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(awaitDelivery);
    }
    struct sigaction current {};
    if (sigaction(SIGABRT, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction onAbortAction {};
        onAbortAction.sa_handler = onAbort;
        onAbortAction.sa_flags = SA_RESETHAND;
        sigemptyset(&onAbortAction.sa_mask);
        sigaction(SIGABRT, &onAbortAction, nullptr);
    }
    std::atexit(host_finishOutput);
}

void host_finishOutput() {
    std::fflush(nullptr);
    Pump* p = pump;
    if (p == nullptr) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < p->count; ++i) {
        Stream& stream = p->streams[i];
        drain(stream);
        {
            std::lock_guard<std::mutex> guard(stream.lock);
            stream.lines.end();
            noteIdle(stream);
        }
        stream.changed.notify_all();
    }
    for (int i = 0; i < p->count; ++i) {
        Stream& stream = p->streams[i];
        std::unique_lock<std::mutex> guard(stream.lock);
        const auto written = [&stream] { return stream.lines.empty() && !stream.writing; };
        for (auto deadline = start + kDeliveryTime; !stream.changed.wait_until(guard, deadline, written);) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= start + kBehindDeliveryTime || !takesMore(stream.original)) {
                break;
            }
            deadline = now + kBehindStep;
        }
    }
}

void host_setOutputWriteHook(void (*hook)()) {
    writeHook.store(hook);
}
