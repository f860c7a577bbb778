/*
 * Moves lines from a blocking descriptor into a mutex-guarded queue shared with the role's loop. A
 * detached thread splits what it reads at newlines and posts each line with an eventfd tick.
 * next() hands the lines out oldest first and clears the eventfd once the queue drains.
 */
#include "tools/devsim/control_input.h"

#include <sys/eventfd.h>

#include <cerrno>
#include <cstdint>
#include <thread>

// The eventfd is non-blocking, so the drain in next() cannot stall. If eventfd fails, signal is -1
// and lines are still queued.
ControlInput::Queue::Queue() : signal(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

ControlInput::Queue::~Queue() {
    if (signal >= 0) {
        ::close(signal);
    }
}

ControlInput::ControlInput(int input) : queue_(std::make_shared<Queue>()) {
    // The thread captures its own shared_ptr to the queue, so the queue outlives the ControlInput
    // while the thread is still blocked in read.
    std::thread([queue = queue_, input] {
        std::string pending;
        char buffer[1024];
        for (;;) {
            const ssize_t n = read(input, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return;  // the driver closed its end: no more commands
            }
            // A partial line waits in pending until its newline arrives; text after the last
            // newline is discarded when the input closes.
            pending.append(buffer, size_t(n));
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                // Raised under the lock that next() lowers it under: the signal never stays down
                // while a line waits.
                std::lock_guard<std::mutex> guard(queue->lock);
                queue->lines.push_back(std::move(line));
                if (queue->signal >= 0) {
                    const uint64_t one = 1;
                    (void)!::write(queue->signal, &one, sizeof one);
                }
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
    if (queue_->lines.empty() && queue_->signal >= 0) {
        uint64_t raised;
        (void)!::read(queue_->signal, &raised, sizeof raised);
    }
    return line;
}
