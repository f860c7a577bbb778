#include "tests/e2e/harness/mirror.h"

#include <unistd.h>

#include <fstream>

namespace e2e {

const char* const mirrorTitle = "\"Halvorin\u00ae Vuvezu Duziva - v1.9.0\"";

std::string programPath(const std::string& program) {
    return std::string(MIRROR_BINARY_DIR) + "/" + program;
}

std::string dataDirectory() {
    return std::string(MIRROR_BINARY_DIR) + "/data";
}

MirrorRun::MirrorRun(const XDisplay& display, const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env)
    : display_(display) {
    std::map<std::string, std::string> fullEnv = {{"DISPLAY", display.name()}, {"KQ_RENDER_MODE", "software"}};
    for (const auto& [key, value] : env) {
        fullEnv[key] = value;
    }
    process_ = std::make_unique<Process>(programPath(program), args, fullEnv, dataDirectory());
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

std::string writeScript(const std::string& text, const std::string& name) {
    const std::string path = "/tmp/mirror-e2e-" + name + "-" + std::to_string(getpid()) + ".txt";
    std::ofstream(path) << text;
    return path;
}

}  // namespace e2e
