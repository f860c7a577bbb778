#pragma once
// One mirror program running on a private X server, as the end-to-end tests start it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/display.h"
#include "tests/e2e/harness/process.h"

namespace e2e {

// The window title, with its double quotes.
extern const char* const mirrorTitle;

// The path of a program of the build tree.
std::string programPath(const std::string& program);
// The data directory the programs run in.
std::string dataDirectory();

class MirrorRun {
public:
    MirrorRun(const XDisplay& display, const std::string& program, const std::vector<std::string>& args = {},
              const std::map<std::string, std::string>& env = {}, ChildOutputs outputs = {});
    ~MirrorRun();
    MirrorRun(const MirrorRun&) = delete;
    MirrorRun& operator=(const MirrorRun&) = delete;

    // The program's working directory: the data directory's files linked into a directory of
    // this run's own, so that what the program writes there (lastbt.conf) is not another
    // test's, whichever tests run at the same time.
    const std::string& workingDirectory() const { return workingDirectory_; }

    Process& process() { return *process_; }
    // Waits for the mirror's window and gives its geometry.
    std::optional<WindowInfo> waitForWindow(std::chrono::milliseconds timeout);
    // A screenshot of the window's 1280x960 content (empty when there is no window).
    Screenshot screenshot();
    // The first screenshot that `shows` accepts within `timeout`.
    std::optional<Screenshot> waitForScreen(const std::function<bool(const Screenshot&)>& shows,
                                            std::chrono::milliseconds timeout);

private:
    const XDisplay& display_;
    std::string workingDirectory_;
    std::unique_ptr<Process> process_;
    std::optional<WindowInfo> window_;
};

// Polls screenshots of the mirror's window until `shows` accepts one; false after `timeout`.
bool waitForScreen(MirrorRun& mirror, const std::function<bool(const Screenshot&)>& shows,
                   std::chrono::milliseconds timeout);

// Waits until the mirror follows the device, as its output tells: it has told the device
// connected ("device ADDRESS connected") and answered that connection's synchronisation
// ("Initial sync finished") in its turn. Records the device sends before then may be taken as
// the device's state, or dropped with a connection the mirror has not met yet, and never reach
// the screens; a test acts after it. From the start (`from` 0), the first synchronisation
// answered or given up is the start-up's, which never follows the device: the turn's comes after
// it. With `from`, only the output from there on counts (a connection that comes after it).
// False after `timeout`.
bool waitForMirrorToFollow(const Process& mirror, std::chrono::milliseconds timeout = std::chrono::seconds(20),
                           size_t from = 0);

// Writes a device script for the simulator into a file of this test process; `name` tells the
// scripts of one process apart. Gives the file's path.
std::string writeScript(const std::string& text, const std::string& name = "script");

}  // namespace e2e
