#pragma once
// A program of the mirror following the simulated device, the way a screen's end-to-end test and
// the gallery start them: for a relay program the simulator is the relay, on free ports; for a
// loopback build of a Bluetooth program (its name ends in "_loopback") it is the serial peer on
// the loopback kit. The simulator plays the shared screen script (tests/e2e/screens.devsim), which holds what the device sends to show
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

// The variants of screen `code` in the shared screen script (its "[screen CODE VARIANT]"
// sections) that a device of this kind shows: the one-channel device's variants end in "-1ch".
// When the screen has a "[screen CODE]" section too, the empty variant (that section) comes
// first; a screen without variants yields none.
std::vector<std::string> screenVariants(int code, bool oneChannel);

// Plays one script line on a simulator started with its standard input piped and --control, and
// waits until the simulator reports it played; false after `timeout`.
bool playControlLine(Process& device, const std::string& line,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Starts the simulator as the relay on `port` (0: free ports of its choosing), playing the script
// at `scriptPath` and telling the device's state every 100 ms, and waits until it publishes;
// throws std::runtime_error with its output when it does not start.
std::unique_ptr<Process> startRelaySimulator(int port, const std::string& scriptPath);

class DeviceRun {
public:
    // Starts the simulator with `devsimArgs` after the script (its standard input piped when
    // `control`), then the program against it, and waits for the window and until the mirror
    // follows the device (waitForMirrorToFollow), so that a test can act at once; throws
    // std::runtime_error with both programs' output when one does not come.
    DeviceRun(const XDisplay& display, const std::string& program, const std::vector<std::string>& devsimArgs = {},
              bool control = false);

    Process& device() { return *device_; }
    MirrorRun& mirror() { return *mirror_; }

    // Plays one control line (a simulator started with `control`) and waits until the simulator
    // reports it played; false after `timeout`.
    bool play(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The first screenshot that `shows` accepts within `timeout`.
    std::optional<Screenshot> waitForScreen(const std::function<bool(const Screenshot&)>& shows,
                                            std::chrono::milliseconds timeout);

private:
    std::unique_ptr<Process> device_;
    std::unique_ptr<MirrorRun> mirror_;
};

}  // namespace e2e
