#pragma once
// The root object of the UI and its endless main loop: each turn waits for the next point of a
// 10 ms grid, processes the children (the screen manager draws and publishes there), then runs
// the due timers. UI thread only.

#include <cstdint>

#include "ecpp/object.h"

namespace ecpp {

class Application : public Object {
public:
    Application();
    ~Application() override;

    // One turn.
    virtual void process();
    // Turns for ever.
    [[noreturn]] virtual void run();

    int fps = 100;
    // Clock time at which the next turn may start; 0 switches the pacing off.
    uint32_t nextFrame = 0;

protected:
    // Waits `ms` milliseconds; tests replace it to move their own clock.
    virtual void sleepFor(uint32_t ms);
};

// The application that exists, or null.
extern Application* ecppApp;

}  // namespace ecpp
