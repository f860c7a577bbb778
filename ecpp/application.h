#pragma once
// The root object of the UI and its endless main loop: each turn waits for the next point of a
// 10 ms grid, processes the children (the screen manager draws and publishes there), then runs
// the due timers.
//
// An application that waits for work (waitsForWork) also learns in each turn whether anything
// happened (noteChange, noteWork, wakeBy: the framework notes timers, events, input and
// animations; the application its own sources): after a turn in which nothing did, it waits for
// the next timer, a frame's slot or a wake-up from another thread (host/ui_wake.h) instead of
// turning on every grid point. UI thread only.

#include <cstdint>

#include "ecpp/object.h"

namespace ecpp {

class Application : public Object {
public:
    Application();
    ~Application() override;

    // One turn: waitForTurn, then runTurn.
    virtual void process();
    // Turns for ever.
    [[noreturn]] virtual void run();

    // Something a frame shows may have changed (a device record, input, a timer, an event, an
    // animation): the screen manager draws its next frame, and the next turn comes on the grid.
    void noteChange() {
        ++changes_;
        busy_ = true;
    }
    // Something wants another turn soon, though no frame shows it yet (an event on its way).
    void noteWork() { busy_ = true; }
    // The next turn must start by clock time `ticks` (a frame waiting for its slot).
    void wakeBy(uint32_t ticks);
    // The changes noted so far.
    uint64_t changeCount() const { return changes_; }

    int fps = 100;
    // Clock time at which the next turn may start; 0 switches the pacing off (and the wait for
    // work with it).
    uint32_t nextFrame = 0;
    // After a turn in which nothing happened, wait for work instead of turning on the next grid
    // point. Off unless the application asks for it.
    bool waitsForWork = false;

    // The longest wait for work: a turn comes at least this often.
    static constexpr uint32_t LONGEST_WAIT_MS = 1000;

protected:
    // The first part of a turn: the pacing, then, when nothing happened in the last turn, the
    // wait for work.
    void waitForTurn();
    // The rest of it: the children's processing (drawing among it), then the timers.
    void runTurn();
    // Waits `ms` milliseconds; tests replace it to move their own clock.
    virtual void sleepFor(uint32_t ms);
    // Waits at most `ms` milliseconds for a wake-up from another thread; tests replace it.
    virtual void waitForWork(uint32_t ms);

private:
    uint64_t changes_ = 0;
    bool busy_ = true;
    bool wakeSet_ = false;
    uint32_t wakeAt_ = 0;
};

// The application that exists, or null.
extern Application* ecppApp;

}  // namespace ecpp
