#pragma once
// A relay program of the mirror following the simulated device, the way a screen's end-to-end
// test and the gallery start them: the simulator is the relay, on free ports, and plays the
// shared screen script (tests/e2e/screens.devsim), which holds what the device sends to show
// each screen. A test shows its screen with the simulator option {"--show", "CODE"} and waits
// for the window to show it:
//
//     XDisplay display;
//     DeviceRun run(display, "mirror_vyn_4_zmq", {"--show", "19"});
//     const auto shot = run.waitForScreen([](const Screenshot& s) { return s.rgb565At(x, y) == c; }, 20s);

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/display.h"
#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/process.h"

namespace e2e {

// The shared screen script of the source tree.
std::string screenScriptPath();

class DeviceRun {
public:
    // Starts the simulator with `devsimArgs` after the script (its standard input piped when
    // `control`), then the program against it, and waits for the window and the first answered
    // synchronisation; throws std::runtime_error with both programs' output when one does not
    // come.
    DeviceRun(const XDisplay& display, const std::string& program, const std::vector<std::string>& devsimArgs = {},
              bool control = false);

    Process& device() { return *device_; }
    MirrorRun& mirror() { return *mirror_; }

    // Waits until the mirror's first turn has synchronised too (the simulator's second answer):
    // records the device sends before that are taken by the synchronisation and never reach the
    // screens, so a test that plays lines with `control` waits for it first. False after 15 s.
    bool waitForTurnsSync();

    // The first screenshot that `shows` accepts within `timeout`.
    std::optional<Screenshot> waitForScreen(const std::function<bool(const Screenshot&)>& shows,
                                            std::chrono::milliseconds timeout);

private:
    std::unique_ptr<Process> device_;
    std::unique_ptr<MirrorRun> mirror_;
};

}  // namespace e2e
