/*
 * Decides whether OpenGL is worth using by starting this same executable again as a child, with a
 * marker variable set. The child makes a hidden window and an OpenGL renderer, prints one line of
 * "unavailable", "processor" or "usable" with a detail, and exits. The parent reads that line
 * through a pipe within a time limit, kills a child that stays silent, reaps it, and parses the
 * line into a GlVerdict. Processor rendering is recognised by matching the current context's
 * GL_RENDERER string against the names of processor rasterisers.
 */
#include "host/gl_check.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_opengl.h>

extern char** environ;

namespace {

using GetString = const GLubyte*(APIENTRY*)(GLenum);

// The environment variable that starts the program as the child that answers.
constexpr const char* kChildVariable = "KQ_GL_CHECK_CHILD";
// How long the child may take: starting a program and making an OpenGL context.
constexpr int kAnswerMs = 5000;

// A line of its own: an error text with its line ends taken out.
std::string oneLine(const char* text) {
    std::string line = text != nullptr ? text : "";
    // The parent parses only up to the first newline, so an error text with line breaks would
    // otherwise lose its rest.
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// Reads the child's output until it ends or the time is up; false when the time ran out.
bool readAnswer(int fd, std::string& out) {
    // One deadline covers the whole read: each poll waits only for the time left, so many small
    // chunks cannot stretch the wait past kAnswerMs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
    char buffer[256];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, int(left));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (ready == 0) {
            return false;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file means the child closed its output and the answer is complete; a read error
        // other than an interruption also ends the read as answered.
        if (n <= 0) {
            return true;
        }
        out.append(buffer, size_t(n));
    }
}

}  // namespace

std::string host_glRendererName() {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return {};
    }
    const GLubyte* name = getString(GL_RENDERER);
    return name == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(name));
}

bool host_isProcessorGlName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Matched case-insensitively as substrings, so a name such as "Mesa llvmpipe" counts as a
    // processor rasteriser.
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (lower.find(rasteriser) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool host_rendersOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Only renderers whose name starts with "opengl" go on to query OpenGL; because strncmp
    // compares six characters, "opengles2" also passes.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    return host_isProcessorGlName(host_glRendererName());
}

GlVerdict host_glVerdictOf(const std::string& answer) {
    GlVerdict verdict;
    // For example, "processor llvmpipe" gives processor with detail "llvmpipe", and a bare
    // "usable" gives an empty detail; any other first word leaves unknown with no detail.
    const std::string line = answer.substr(0, answer.find('\n'));
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string detail = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (word == "unavailable") {
        verdict.kind = GlVerdict::unavailable;
    } else if (word == "processor") {
        verdict.kind = GlVerdict::processor;
    } else if (word == "usable") {
        verdict.kind = GlVerdict::usable;
    } else {
        return verdict;
    }
    verdict.detail = detail;
    return verdict;
}

GlVerdict host_askOpenGl() {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child; the dup2 action still installs the write
    // end as its stdout, because the duplicate does not carry the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        // A marker the parent inherited is dropped and then set afresh to 1, so the child sees it
        // exactly once.
        if (std::strncmp(*v, kChildVariable, std::strlen(kChildVariable)) != 0) {
            variables.emplace_back(*v);
        }
    }
    variables.push_back(std::string(kChildVariable) + "=1");
    std::vector<char*> envp;
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* argv[] = {program, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end is closed before reading, so the child's exit yields end of file
    // rather than a wait until the deadline.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return {};
    }
    std::string answer;
    const bool answered = readAnswer(fds[0], answer);
    close(fds[0]);
    if (!answered) {
        kill(child, SIGKILL);  // hung in a driver: the display does without OpenGL's answer
    }
    int status = 0;
    // The child is reaped in every case, also after the kill; an interrupted wait is retried.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return answered ? host_glVerdictOf(answer) : GlVerdict{};
}

bool host_isGlCheckChild() {
    const char* value = std::getenv(kChildVariable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void host_glCheckMain() {
    std::string answer;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        answer = "unavailable " + oneLine(SDL_GetError());
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                              SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer =
            window == nullptr ? nullptr
                              : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer == nullptr) {
            answer = "unavailable " + oneLine(SDL_GetError());
        } else if (host_rendersOnTheProcessor(renderer)) {
            answer = "processor " + oneLine(host_glRendererName().c_str());
        } else {
            answer = "usable";
        }
    }
    // Stdout is the pipe the parent reads.
    std::printf("%s\n", answer.c_str());
    std::fflush(stdout);
    // Nothing of the process is needed any more: no window to close, no destructors to run.
    std::_Exit(0);
}
