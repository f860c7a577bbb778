#include "tools/devsim/control_input.h"

#include <unistd.h>

#include <cerrno>
#include <thread>

ControlInput::ControlInput() : queue_(std::make_shared<Queue>()) {
    std::thread([queue = queue_] {
        std::string pending;
        char buffer[1024];
        for (;;) {
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return;  // the driver closed its end: no more commands
            }
            pending.append(buffer, size_t(n));
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                std::lock_guard<std::mutex> guard(queue->lock);
                queue->lines.push_back(std::move(line));
            }
        }
    }).detach();
}

std::optional<std::string> ControlInput::next() {
    std::lock_guard<std::mutex> guard(queue_->lock);
    if (queue_->lines.empty()) {
        return std::nullopt;
    }
    std::string line = std::move(queue_->lines.front());
    queue_->lines.pop_front();
    return line;
}
