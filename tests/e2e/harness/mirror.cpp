/*
 * Starts a mirror program on the test's X display in a temporary working directory and watches its
 * window and output. Each MirrorRun links the build tree's data files into a fresh directory and
 * starts the program there, with the display and software rendering in its environment. It removes
 * the directory once the process object is gone. waitForWindow must find the window before
 * screenshot or waitForScreen can give anything. waitForMirrorToFollow reads the program's output
 * for a finished initial sync and a connected device.
 */
#include "tests/e2e/harness/mirror.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace e2e {

// The title the mirror's window carries, quote marks included, which findWindow compares exactly.
const char* const mirrorTitle = "\"Halvorin\u00ae Vuvezu Duziva - v1.9.0\"";

std::string programPath(const std::string& program) {
    return std::string(MIRROR_BINARY_DIR) + "/" + program;
}

std::string dataDirectory() {
    return std::string(MIRROR_BINARY_DIR) + "/data";
}

namespace {

// A fresh directory under /tmp with a link to each entry of the data directory but the files
// the programs write there.
std::string linkedDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mirror-run-XXXXXX").string();
    // When no directory can be made, the program runs in the shared data directory itself, and the
    // destructor then leaves that directory alone.
    if (mkdtemp(pattern.data()) == nullptr) {
        return dataDirectory();
    }
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory())) {
        // lastbt.conf gets no link, so a program that writes it creates its own copy here instead
        // of writing through a link into the shared directory.
        if (entry.path().filename() != "lastbt.conf") {
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(pattern) / entry.path().filename());
        }
    }
    return pattern;
}

}  // namespace

MirrorRun::MirrorRun(const XDisplay& display, const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env, ChildOutputs outputs)
    : display_(display), workingDirectory_(linkedDataDirectory()) {
    // The caller's env entries are applied after these and override them, so a test can replace
    // DISPLAY or the render mode.
    std::map<std::string, std::string> fullEnv = {{"DISPLAY", display.name()}, {"KQ_RENDER_MODE", "software"}};
    for (const auto& [key, value] : env) {
        fullEnv[key] = value;
    }
    process_ = std::make_unique<Process>(programPath(program), args, fullEnv, workingDirectory_, false, outputs);
}

MirrorRun::~MirrorRun() {
    // The process object is destroyed before the directory it runs in is removed.
    process_.reset();
    if (workingDirectory_ != dataDirectory()) {
        std::error_code ignored;
        std::filesystem::remove_all(workingDirectory_, ignored);
    }
}

std::optional<WindowInfo> MirrorRun::waitForWindow(std::chrono::milliseconds timeout) {
    window_ = display_.waitForWindow(mirrorTitle, timeout);
    return window_;
}

Screenshot MirrorRun::screenshot() {
    if (!window_) {
        return {};
    }
    return display_.screenshot(window_->id);
}

std::optional<Screenshot> MirrorRun::waitForScreen(const std::function<bool(const Screenshot&)>& shows,
                                                    std::chrono::milliseconds timeout) {
    std::optional<Screenshot> shown;
    // Empty shots, such as those taken before waitForWindow found the window, are never passed to
    // `shows`, and only the accepted shot is kept.
    waitUntil(
        [&] {
            Screenshot shot = screenshot();
            if (shot.empty() || !shows(shot)) {
                return false;
            }
            shown = std::move(shot);
            return true;
        },
        timeout);
    return shown;
}

bool waitForScreen(MirrorRun& mirror, const std::function<bool(const Screenshot&)>& shows,
                   std::chrono::milliseconds timeout) {
    return mirror.waitForScreen(shows, timeout).has_value();
}

namespace {

// Whether `output` from `from` on has a line "device ADDRESS connected".
bool toldConnected(const std::string& output, size_t from) {
    std::istringstream lines(output.substr(from));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("device ") && line.ends_with(" connected")) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool waitForMirrorToFollow(const Process& mirror, std::chrono::milliseconds timeout, size_t from) {
    const std::string answered = "Initial sync finished";
    return mirror.waitForOutputThat(
        [&](const std::string& output) {
            size_t turns = from;
            // With from 0, the search starts just past the first sync end or sync timeout at
            // start-up, so only a later "Initial sync finished" counts; a start-up line at offset
            // 500 makes it search from 501.
            if (from == 0) {
                const size_t startUp = std::min(output.find(answered), output.find("Sync timeout reached"));
                if (startUp == std::string::npos) {
                    return false;
                }
                turns = startUp + 1;
            }
            // The connected line may stand anywhere in the output from `from` on, before or after
            // the sync line.
            return output.find(answered, turns) != std::string::npos && toldConnected(output, from);
        },
        timeout);
}

std::string writeScript(const std::string& text, const std::string& name) {
    // The process id in the name keeps test processes running at once apart, while the same name
    // within one process overwrites the earlier file.
    const std::string path = "/tmp/mirror-e2e-" + name + "-" + std::to_string(getpid()) + ".txt";
    std::ofstream(path) << text;
    return path;
}

}  // namespace e2e
