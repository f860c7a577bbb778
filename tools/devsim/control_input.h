#pragma once
// Commands typed on the simulator's standard input while it runs (--control): script lines that
// it plays as soon as they arrive, so that a driver (the gallery, a test) can show one screen
// after another at its own pace, and lines sent a few milliseconds apart ("disconnect", then
// "connect") keep those milliseconds between them.
//
// Threads: a reader thread owns the input and appends whole lines to the shared queue under its
// lock, raising the queue's signal; the role's loop polls the signal together with its sockets
// and takes the lines under the same lock. The thread is detached: it may stay blocked in its
// read until the process ends, and the queue lives as long as either side holds it.

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <unistd.h>

class ControlInput {
public:
    // Reads lines from `input` (standard input unless a test gives another descriptor).
    explicit ControlInput(int input = STDIN_FILENO);

    // The oldest line not taken yet.
    std::optional<std::string> next();

    // A descriptor that is readable exactly while a line waits to be taken, for the role's loop
    // to wake on; -1 when none could be made (the loop then finds the lines when it wakes anyway).
    int signal() const { return queue_->signal; }

private:
    struct Queue {
        Queue();
        ~Queue();
        Queue(const Queue&) = delete;
        Queue& operator=(const Queue&) = delete;

        std::mutex lock;
        std::deque<std::string> lines;
        int signal;  // eventfd: raised with every line queued, lowered when the queue runs empty
    };
    std::shared_ptr<Queue> queue_;
};
