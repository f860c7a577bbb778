/*
 * Starts the device simulator and a mirror program against it for end-to-end tests, and reads the
 * shared screen script. The DeviceRun constructor picks serial-peer or relay mode from the
 * program's name and starts the simulator on port 0. It reads the port the simulator chose back
 * from its banner, starts the mirror with that port, then waits for the window and for the mirror
 * to follow the device. play and waitForScreen hand on to the simulator and the mirror it holds,
 * and screenVariants scans the script's section headers line by line.
 */
#include "tests/e2e/harness/device_run.h"

#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

namespace e2e {

std::string screenScriptPath() {
    return std::string(MIRROR_SOURCE_DIR) + "/tests/e2e/screens.devsim";
}

// Reads the script on each call, and a file that cannot be opened yields no lines and so no
// variants. For code 12 the prefix is "[screen 12 ", so "[screen 12 one-set]" gives "one-set",
// while "[screen 120 x]" fails because the space must follow the code.
std::vector<std::string> screenVariants(int code, bool oneChannel) {
    std::ifstream file(screenScriptPath());
    const std::string plainHeader = "[screen " + std::to_string(code) + "]";
    const std::string header = "[screen " + std::to_string(code) + " ";
    const std::string oneChannelSuffix = "-1ch";
    std::vector<std::string> variants;
    bool plain = false;
    for (std::string line; std::getline(file, line);) {
        // A plain "[screen 12]" header fails the variant prefix anyway, since no space follows the
        // code; this test only records that the plain section exists.
        if (line.rfind(plainHeader, 0) == 0) {
            plain = true;
            continue;
        }
        if (line.rfind(header, 0) != 0 || line.find(']') == std::string::npos) {
            continue;
        }
        const std::string variant = line.substr(header.size(), line.find(']') - header.size());
        // The suffix must be shorter than the name, so a variant named exactly "-1ch" counts as a
        // two-channel one.
        const bool forOneChannel = variant.size() > oneChannelSuffix.size() &&
                                   variant.compare(variant.size() - oneChannelSuffix.size(), std::string::npos,
                                                   oneChannelSuffix) == 0;
        if (forOneChannel == oneChannel) {
            variants.push_back(variant);
        }
    }
    // A screen with a section of its own besides its variants shows that first.
    if (plain && !variants.empty()) {
        // The empty string stands for the plain section, and a plain section without variants
        // still yields an empty list.
        variants.insert(variants.begin(), std::string());
    }
    return variants;
}

bool playControlLine(Process& device, const std::string& line, std::chrono::milliseconds timeout) {
    // Only output after this point counts, so an earlier report of the same line cannot end the
    // wait.
    const size_t from = device.output().size();
    return device.send(line + "\n") && waitForOutputAfter(device, from, "devsim: played " + line + "\n", timeout);
}

namespace {

// The name must be longer than the suffix, so "_loopback" alone is not a loopback build.
bool isLoopbackBuild(const std::string& program) {
    const std::string suffix = "_loopback";
    return program.size() > suffix.size() && program.compare(program.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The port the simulator printed after `banner`.
std::string portAfter(const Process& device, const std::string& banner) {
    const std::string output = device.output();
    // stoi reads the digits after the banner and stops at the first non-digit, so "...:40123\n"
    // gives "40123".
    return std::to_string(std::stoi(output.substr(output.find(banner) + banner.size())));
}

}  // namespace

std::unique_ptr<Process> startRelaySimulator(int port, const std::string& scriptPath) {
    auto sim = std::make_unique<Process>(programPath("tools/devsim/devsim"),
                                         std::vector<std::string>{"--relay", "--port", std::to_string(port),
                                                                  "--state-period", "100", "--script", scriptPath});
    if (!sim->waitForOutput("devsim: relay publishing on tcp://127.0.0.1:", 10s)) {
        throw std::runtime_error("the device simulator did not start:\n" + sim->output());
    }
    return sim;
}

DeviceRun::DeviceRun(const XDisplay& display, const std::string& program, const std::vector<std::string>& devsimArgs,
                     bool control) {
    // Loopback builds get the serial peer with a PIN and relay programs get the relay; both use
    // port 0, so the simulator picks a free port that is read back below.
    const bool serial = isLoopbackBuild(program);
    const std::string pin = "1357";
    std::vector<std::string> args = {serial ? "--serial" : "--relay", "--port", "0"};
    if (serial) {
        args.insert(args.end(), {"--pin", pin});
    }
    // devsimArgs come after the script, so a test's options such as --show are added last.
    args.insert(args.end(), {"--state-period", "100", "--script", screenScriptPath()});
    if (control) {
        args.push_back("--control");
    }
    args.insert(args.end(), devsimArgs.begin(), devsimArgs.end());
    // The last argument asks for piped standard input only when `control` is set, which play
    // needs.
    device_ = std::make_unique<Process>(programPath("tools/devsim/devsim"), args, std::map<std::string, std::string>{},
                                        "", control);
    const std::string banner = serial ? "devsim: serial peer on 127.0.0.1:" : "devsim: relay publishing on tcp://127.0.0.1:";
    if (!device_->waitForOutput(banner, 10s)) {
        throw std::runtime_error("the device simulator did not start:\n" + device_->output());
    }
    const std::string port = portAfter(*device_, banner);
    if (serial) {
        // The loopback build finds the simulator through environment variables holding the port
        // and the same PIN, and the address given to --connect is fixed.
        mirror_ = std::make_unique<MirrorRun>(display, program, std::vector<std::string>{"--connect", "00:11:22:33:AA:BB"},
                                              std::map<std::string, std::string>{{"KQLINK_LOOPBACK_PORT", port},
                                                                                 {"KQLINK_PIN", pin}});
    } else {
        mirror_ = std::make_unique<MirrorRun>(display, program, std::vector<std::string>{"--zmq-port", port});
    }
    // Waits up to 30 s for the start-up line, then up to 10 s for the window.
    if (!mirror_->process().waitForOutput("Initialized\n", 30s) || !mirror_->waitForWindow(10s)) {
        // Whether it hangs or has ended tells where to look.
        const std::optional<int> status = mirror_->process().waitForExit(0ms);
        throw std::runtime_error(program + " did not open its window (" +
                                 (status ? "it ended with status " + std::to_string(*status) : "it still runs") +
                                 "):\n" + mirror_->process().output());
    }
    // Waits until the mirror has finished its initial sync and reported the device connected, so a
    // test's first step is not lost.
    if (!waitForMirrorToFollow(mirror_->process())) {
        throw std::runtime_error("the mirror does not follow the device:\n" + mirror_->process().output() +
                                 device_->output());
    }
}

bool DeviceRun::play(const std::string& line, std::chrono::milliseconds timeout) {
    return playControlLine(*device_, line, timeout);
}

std::optional<Screenshot> DeviceRun::waitForScreen(const std::function<bool(const Screenshot&)>& shows,
                                                   std::chrono::milliseconds timeout) {
    return mirror_->waitForScreen(shows, timeout);
}

}  // namespace e2e
