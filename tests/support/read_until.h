#pragma once
// Reading what a pipe gives, for tests that watch a program's output through one.

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace testsupport {

// What `fd` gives until it has given `text` (with an empty `text`: until every writer has closed
// it), or until `end` has passed.
inline std::string readUntil(int fd, const std::string& text, std::chrono::steady_clock::time_point end) {
    std::string all;
    char buffer[65536];
    while (text.empty() || all.find(text) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        pollfd source{fd, POLLIN, 0};
        if (left <= 0 || poll(&source, 1, int(left)) == 0) {
            break;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        all.append(buffer, size_t(n));
    }
    return all;
}

}  // namespace testsupport
