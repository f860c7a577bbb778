#pragma once
// A child process for end-to-end tests: started with its own environment, its standard output
// and error collected by a reader thread, optionally fed on its standard input, killed when the
// object goes away.
//
// Threads: the reader thread appends to the output under `outputLock`; the test thread reads
// copies of it and waits on `outputChanged`.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/harness/wait.h"

namespace e2e {

// Where a child's standard output and error go instead of output(): a descriptor of the test's
// (a pipe it never reads, say), or -1 for output().
struct ChildOutputs {
    int standardOutput = -1;
    int standardError = -1;
};

class Process {
public:
    // `env` entries are added to (or replace) the test's own environment. With `pipeInput` the
    // child reads its standard input from send(); otherwise it shares the test's.
    Process(const std::string& program, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env = {}, const std::string& workDir = "",
            bool pipeInput = false, ChildOutputs outputs = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }

    // Writes `text` to the child's standard input (a process started with `pipeInput`); false
    // when it cannot (no pipe, or the child closed it).
    bool send(const std::string& text);

    // Everything printed so far (standard output and error interleaved).
    std::string output() const;
    // Waits until the output from its byte `from` on contains `text`; false after `timeout`
    // (stretched, as every wait of the harness, by MIRROR_E2E_SLOWDOWN: see wait.h). Returns as
    // soon as the text is read.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout, size_t from = 0) const;
    // Waits until `holds` accepts the output so far, looked at each time it grows; false after
    // `timeout` (stretched alike).
    bool waitForOutputThat(const std::function<bool(const std::string&)>& holds,
                           std::chrono::milliseconds timeout) const;
    // Waits for the process to end; its exit status (or 128 + signal), nothing after `timeout`.
    // Once it has ended, everything it printed is in output().
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool running();
    void kill();

private:
    void readOutput(int fd);

    pid_t pid_ = -1;
    int input_ = -1;  // write end of the child's standard input, or -1
    std::optional<int> status_;
    std::thread reader_;
    mutable std::mutex outputLock;
    mutable std::condition_variable outputChanged;
    std::string output_;
    bool outputClosed_ = false;  // the reader reached the end of the pipe
};

// Waits until the process has printed `text` after its first `from` bytes of output.
bool waitForOutputAfter(const Process& process, size_t from, const std::string& text,
                        std::chrono::milliseconds timeout);

// How often `line` stands in `output` from byte `from` on.
int countLines(const std::string& output, const std::string& line, size_t from = 0);

// Runs a command to its end and returns its standard output (standard error is dropped).
std::string runCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {});

// The resident memory of a process, in KiB; -1 when it cannot be read.
long residentKib(pid_t pid);

// The processor time a process has used so far (user and system), in milliseconds, to the
// system's tick (usually 10 ms); -1 when it cannot be read.
long processorMs(pid_t pid);

}  // namespace e2e
