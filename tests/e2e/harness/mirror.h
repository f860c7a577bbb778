#pragma once
// One mirror program running on a private X server, as the end-to-end tests start it.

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
              const std::map<std::string, std::string>& env = {});

    Process& process() { return *process_; }
    // Waits for the mirror's window and gives its geometry.
    std::optional<WindowInfo> waitForWindow(std::chrono::milliseconds timeout);
    // A screenshot of the window's 1280x960 content (empty when there is no window).
    Screenshot screenshot();

private:
    const XDisplay& display_;
    std::unique_ptr<Process> process_;
    std::optional<WindowInfo> window_;
};

}  // namespace e2e
