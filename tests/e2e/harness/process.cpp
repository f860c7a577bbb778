/*
 * Starts and watches child processes for the tests. The constructor forks, resets the child's
 * signals, sends its standard output and error into a pipe (or to the descriptors in ChildOutputs)
 * and execs the program with the merged environment. A reader thread appends everything from the
 * pipe to output_ and wakes the waiters on outputChanged. waitForExit polls waitpid, then briefly
 * waits for the reader to reach the pipe's end, so output() is complete; kill and the destructor
 * rely on it. The free functions run a command to its end and read a process's memory and
 * processor time from /proc.
 */
#include "tests/e2e/harness/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

// The extra entries overwrite inherited ones of the same key, and the result comes out sorted by
// key; an inherited entry without '=' is dropped.
std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        const size_t eq = text.find('=');
        if (eq != std::string::npos) {
            merged[text.substr(0, eq)] = text.substr(eq + 1);
        }
    }
    for (const auto& [key, value] : extra) {
        merged[key] = value;
    }
    std::vector<std::string> out;
    for (const auto& [key, value] : merged) {
        out.push_back(key + "=" + value);
    }
    return out;
}

// The pointers point into `strings`, which must outlive the result unchanged; the trailing null
// ends the list as execve expects.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) {
        out.push_back(s.data());
    }
    out.push_back(nullptr);
    return out;
}

// Follows the shell convention: a child killed by SIGKILL (9) gives 137; -1 is for a status that
// is neither an exit nor a signal.
int decodeStatus(int raw) {
    if (WIFEXITED(raw)) {
        return WEXITSTATUS(raw);
    }
    if (WIFSIGNALED(raw)) {
        return 128 + WTERMSIG(raw);
    }
    return -1;
}

}  // namespace

Process::Process(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env, const std::string& workDir, bool pipeInput,
                 ChildOutputs outputs) {
    // Both pipes are close-on-exec; the ends that dup2 copies onto 0, 1 and 2 stay open in the
    // child because dup2 clears that flag.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    int input[2] = {-1, -1};
    if (pipeInput && pipe2(input, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = mergedEnvironment(env);
    std::vector<char*> argvPtr = pointers(argv);
    std::vector<char*> envPtr = pointers(envp);

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // The child leads its own process group, so kill() can signal it together with any
        // children it starts.
        setpgid(0, 0);
        // The program starts as from a terminal, every signal at its default and none blocked,
        // whatever this process got or set: a shell's background job ignores SIGINT, and an
        // ignored signal stays ignored across exec (SDL then leaves Ctrl-C alone), and send()
        // below ignores SIGPIPE.
        for (int number = 1; number < NSIG; ++number) {
            signal(number, SIG_DFL);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // With no descriptor given, both streams go to the one pipe, which is why output()
        // interleaves them.
        dup2(outputs.standardOutput >= 0 ? outputs.standardOutput : fds[1], STDOUT_FILENO);
        dup2(outputs.standardError >= 0 ? outputs.standardError : fds[1], STDERR_FILENO);
        if (input[0] >= 0) {
            dup2(input[0], STDIN_FILENO);
        }
        if (!workDir.empty() && chdir(workDir.c_str()) != 0) {
            _exit(126);
        }
        execve(program.c_str(), argvPtr.data(), envPtr.data());
        _exit(127);
    }
    // The parent closes its write end so that the reader sees end of file once every holder of the
    // pipe has gone.
    close(fds[1]);
    if (input[0] >= 0) {
        close(input[0]);
        input_ = input[1];
    }
    reader_ = std::thread([this, fd = fds[0]] { readOutput(fd); });
}

// Closing the input gives a child that reads standard input its end of file; after kill, join
// returns once the reader has reached the pipe's end.
Process::~Process() {
    if (input_ >= 0) {
        close(input_);
    }
    kill();
    if (reader_.joinable()) {
        reader_.join();
    }
}

// Loops because write may take only part of the text: EINTR retries, and any other failure or a
// zero write gives false. SIGPIPE is ignored once, on the first write, for the whole test process.
bool Process::send(const std::string& text) {
    size_t sent = 0;
    while (input_ >= 0 && sent < text.size()) {
        // A child that has gone must not end the test with SIGPIPE.
        static const bool pipeSignalIgnored = [] { return signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
        (void)pipeSignalIgnored;
        const ssize_t n = write(input_, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += size_t(n);
    }
    return input_ >= 0;
}

// Runs on the reader thread: each chunk is appended under the lock before waiters are woken;
// outputClosed_ then tells waitForExit that the output is complete.
void Process::readOutput(int fd) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        {
            std::lock_guard<std::mutex> guard(outputLock);
            output_.append(buffer, size_t(n));
        }
        outputChanged.notify_all();
    }
    close(fd);
    {
        std::lock_guard<std::mutex> guard(outputLock);
        outputClosed_ = true;
    }
    outputChanged.notify_all();
}

std::string Process::output() const {
    std::lock_guard<std::mutex> guard(outputLock);
    return output_;
}

// The predicate is checked under the lock before any wait, so text already printed returns true at
// once.
bool Process::waitForOutput(const std::string& text, std::chrono::milliseconds timeout, size_t from) const {
    std::unique_lock<std::mutex> guard(outputLock);
    return outputChanged.wait_for(guard, scaled(timeout), [&] { return output_.find(text, from) != std::string::npos; });
}

bool Process::waitForOutputThat(const std::function<bool(const std::string&)>& holds,
                                std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> guard(outputLock);
    return outputChanged.wait_for(guard, scaled(timeout), [&] { return holds(output_); });
}

// Polls with WNOHANG every 20 ms, so the deadline holds; a stored status is returned without
// calling waitpid again, and a zero timeout checks only once.
std::optional<int> Process::waitForExit(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + scaled(timeout);
    while (!status_) {
        int raw = 0;
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            status_ = decodeStatus(raw);
            // The reader may not have drained the pipe yet; a child of the process could keep
            // it open, so the wait is bounded.
            std::unique_lock<std::mutex> guard(outputLock);
            outputChanged.wait_for(guard, scaled(2s), [&] { return outputClosed_; });
            break;
        }
        if (std::chrono::steady_clock::now() >= end) {
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
    return status_;
}

bool Process::running() {
    return !waitForExit(0ms).has_value();
}

void Process::kill() {
    if (pid_ > 0 && running()) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        waitForExit(5s);
    }
}

bool waitForOutputAfter(const Process& process, size_t from, const std::string& text,
                        std::chrono::milliseconds timeout) {
    return process.waitForOutput(text, timeout, from);
}

// Counts matches that do not overlap: each search resumes after the last match, so "aa" stands
// once in "aaa".
int countLines(const std::string& output, const std::string& line, size_t from) {
    int n = 0;
    for (size_t at = output.find(line, from); at != std::string::npos; at = output.find(line, at + line.size())) {
        ++n;
    }
    return n;
}

// Blocks until the command closes its standard output, then reaps it; execvpe searches PATH for
// argv[0].
std::string runCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return "";
    }
    std::vector<std::string> args = argv;
    std::vector<std::string> envp = mergedEnvironment(env);
    std::vector<char*> argvPtr = pointers(args);
    std::vector<char*> envPtr = pointers(envp);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDERR_FILENO);
        execvpe(args[0].c_str(), argvPtr.data(), envPtr.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        out.append(buffer, size_t(n));
    }
    close(fds[0]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    return out;
}

// strtol skips the spaces after "VmRSS:" and stops at the "kB" unit.
long residentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

long processorMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) {
        return -1;
    }
    // The command name (field 2) may hold spaces: the fields are counted from its closing
    // parenthesis, after which field 3 stands; utime and stime are fields 14 and 15.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // Reads eleven words, fields 3 to 13, so the next two reads give utime and stime in clock
    // ticks.
    for (int number = 3; number < 14; ++number) {
        fields >> field;
    }
    long user = -1;
    long system = -1;
    fields >> user >> system;
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (!fields || perSecond <= 0) {
        return -1;
    }
    // At 100 ticks per second, 250 ticks give 2500 ms.
    return (user + system) * 1000 / perSecond;
}

}  // namespace e2e
