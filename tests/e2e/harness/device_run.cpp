#include "tests/e2e/harness/device_run.h"

#include <stdexcept>
#include <thread>

namespace e2e {

std::string screenScriptPath() {
    return std::string(MIRROR_SOURCE_DIR) + "/tests/e2e/screens.devsim";
}

DeviceRun::DeviceRun(const XDisplay& display, const std::string& program, const std::vector<std::string>& devsimArgs,
                     bool control) {
    std::vector<std::string> args = {"--relay", "--port", "0", "--state-period", "100", "--script", screenScriptPath()};
    if (control) {
        args.push_back("--control");
    }
    args.insert(args.end(), devsimArgs.begin(), devsimArgs.end());
    device_ = std::make_unique<Process>(programPath("tools/devsim/devsim"), args, std::map<std::string, std::string>{},
                                        "", control);
    const std::string banner = "devsim: relay publishing on tcp://127.0.0.1:";
    if (!device_->waitForOutput(banner, 10s)) {
        throw std::runtime_error("the device simulator did not start:\n" + device_->output());
    }
    const std::string output = device_->output();
    const std::string port = std::to_string(std::stoi(output.substr(output.find(banner) + banner.size())));

    mirror_ = std::make_unique<MirrorRun>(display, program, std::vector<std::string>{"--zmq-port", port});
    if (!mirror_->process().waitForOutput("Initialized\n", 30s) || !mirror_->waitForWindow(10s)) {
        throw std::runtime_error(program + " did not open its window:\n" + mirror_->process().output());
    }
    if (!device_->waitForOutput("devsim: SYNC answered", 15s)) {
        throw std::runtime_error("the mirror did not synchronise:\n" + mirror_->process().output() + device_->output());
    }
}

bool DeviceRun::waitForTurnsSync() {
    const std::string answered = "devsim: SYNC answered";
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < end) {
        const std::string out = device_->output();
        const size_t first = out.find(answered);
        if (first != std::string::npos && out.find(answered, first + 1) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

std::optional<Screenshot> DeviceRun::waitForScreen(const std::function<bool(const Screenshot&)>& shows,
                                                   std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        Screenshot shot = mirror_->screenshot();
        if (!shot.empty() && shows(shot)) {
            return shot;
        }
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

}  // namespace e2e
