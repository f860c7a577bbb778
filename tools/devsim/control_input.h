#pragma once
// Commands typed on the simulator's standard input while it runs (--control): script lines that
// it plays at once, so that a driver (the gallery) can show one screen after another at its own
// pace.
//
// Threads: a reader thread owns standard input and appends whole lines to the shared queue
// under its lock; the role's loop takes them under the same lock. The thread is detached: it
// may stay blocked in its read until the process ends, and the queue lives as long as either
// side holds it.

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class ControlInput {
public:
    ControlInput();

    // The oldest line not taken yet.
    std::optional<std::string> next();

private:
    struct Queue {
        std::mutex lock;
        std::deque<std::string> lines;
    };
    std::shared_ptr<Queue> queue_;
};
