// devsim: the device simulator. Acts as the relay (--relay, the default) or as the device's
// serial peer behind the loopback kit (--serial), and plays a script of device records.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <cxxopts.hpp>

#include "tools/devsim/demo_script.h"
#include "tools/devsim/device_script.h"
#include "tools/devsim/screen_script.h"
#include "tools/devsim/sim_roles.h"

namespace {

// Set by the signal handler and read by the running role's loop, which ends when it sees the flag.
std::atomic<bool> stopRequested{false};

// Only stores the atomic flag; it is installed for SIGINT and SIGTERM just before a role starts.
void requestStop(int) {
    stopRequested.store(true);
}

// Exactly four ASCII digits: "0042" passes, while "42", "12a4" and the empty string fail.
bool isPin(const std::string& text) {
    return text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos;
}

// "home, emg-programmes, ..."
std::string sceneList() {
    // Skips the separator before the first name, so the list has no leading comma.
    std::string list;
    for (const std::string& name : devsim_demo_scenes()) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    // Line-buffers stdout so that each reported line appears at once even when the output goes to
    // a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    cxxopts::Options options("devsim", "Device simulator for the mirror: relay or serial peer on 127.0.0.1");
    options.add_options()
        ("relay", "Act as the relay (default)")
        ("serial", "Act as the device's serial peer for the loopback kit")
        ("port", "Relay: publishing port (commands on port + 1000); serial: TCP port; 0 picks a free one",
         cxxopts::value<int>()->default_value("2500"))
        ("script", "Script of device records (default: the built-in screen script, tests/e2e/screens.devsim, "
                   "and unless --show or --control is given the demonstration that shows its screens)",
         cxxopts::value<std::string>())
        ("play-at-start", "Play the script at once instead of after the first answered SYNC")
        ("sync-answer-after", "Answer the n-th SYNC request and every later one (0: never)",
         cxxopts::value<int>()->default_value("1"))
        ("address", "Relay: the device address it publishes", cxxopts::value<std::string>()->default_value("00:11:22:33:AA:BB"))
        ("disconnected", "Relay: start with the device disconnected and play the script at once (its "
                         "'connect' brings the device)")
        ("state-period", "Relay: milliseconds between connection-state messages", cxxopts::value<int>()->default_value("500"))
        ("pin", "Serial: the link PIN the device accepts (default: KQLINK_PIN)", cxxopts::value<std::string>())
        ("show", "After every synchronisation answer, show these screens (N or N/VARIANT), each from its "
                 "[screen N] or [screen N VARIANT] section of the script (without --script: of the built-in "
                 "screen script)",
         cxxopts::value<std::vector<std::string>>())
        ("control", "Also play the script lines given on standard input, one after the other")
        ("demo-from", "Start the demonstration at this scene: " + sceneList(), cxxopts::value<std::string>())
        ("verbose", "Also report every keep-alive")
        ("h,help", "Show this help");

    // Every option error is raised as a cxxopts exception, so the single handler below prints the
    // message with the help text and exits with 2.
    SimOptions sim;
    bool serial = false;
    std::string scriptText;
    std::string scriptName = DEVSIM_SCREEN_SCRIPT_NAME;
    std::vector<std::pair<int, std::string>> shows;
    try {
        const cxxopts::ParseResult result = options.parse(argc, argv);
        if (result.count("help") > 0) {
            std::printf("%s\n", options.help().c_str());
            return 0;
        }
        serial = result.count("serial") > 0;
        // --relay only serves this conflict check; the relay is the role whenever --serial is
        // absent.
        if (serial && result.count("relay") > 0) {
            throw cxxopts::exceptions::exception("--relay and --serial exclude each other");
        }
        sim.port = result["port"].as<int>();
        // The relay's limit is 64535 because its command port, port + 1000, must still fit in
        // 65535. The check runs on the given value before the role's default replaces it.
        if (sim.port < 0 || sim.port > (serial ? 65535 : 64535)) {
            throw cxxopts::exceptions::exception("--port is out of range");
        }
        // Without --port on the command line, the relay keeps 2500 and the serial peer gets 0,
        // which lets a free port be picked.
        if (!serial && result.count("port") == 0) {
            sim.port = 2500;
        } else if (serial && result.count("port") == 0) {
            sim.port = 0;
        }
        sim.playAtStart = result.count("play-at-start") > 0;
        sim.syncAnswerAfter = result["sync-answer-after"].as<int>();
        sim.address = result["address"].as<std::string>();
        // The serial peer always starts connected; --disconnected has an effect only on the relay.
        sim.startConnected = serial || result.count("disconnected") == 0;
        // The floor of 10 also keeps the value positive for the unsigned cast: --state-period 0 or
        // -5 both give 10.
        sim.statePeriodMs = uint32_t(std::max(10, result["state-period"].as<int>()));
        sim.verbose = result.count("verbose") > 0;
        sim.control = result.count("control") > 0;
        if (result.count("show") > 0) {
            for (const std::string& name : result["show"].as<std::vector<std::string>>()) {
                // A malformed screen name is rethrown as an option error, so it is reported
                // together with the help text.
                try {
                    shows.push_back(devsim_parse_screen_name(name));
                } catch (const std::runtime_error& error) {
                    throw cxxopts::exceptions::exception(std::string("--show: ") + error.what());
                }
            }
        }
        if (serial) {
            const char* fromEnvironment = std::getenv("KQLINK_PIN");
            // --pin takes precedence over KQLINK_PIN. With neither, the PIN is empty and is
            // rejected just below.
            sim.pin = result.count("pin") > 0 ? result["pin"].as<std::string>() : (fromEnvironment ? fromEnvironment : "");
            if (!isPin(sim.pin)) {
                throw cxxopts::exceptions::exception("the serial peer needs the link PIN (four digits) from --pin or KQLINK_PIN");
            }
        }
        // The whole file is read into memory, and scriptName switches to the file's path for later
        // error messages.
        if (result.count("script") > 0) {
            std::ifstream file(result["script"].as<std::string>());
            if (!file) {
                throw cxxopts::exceptions::exception("cannot read the script " + result["script"].as<std::string>());
            }
            std::stringstream content;
            content << file.rdbuf();
            scriptText = content.str();
            scriptName = "the script " + result["script"].as<std::string>();
        }
        // The demonstration plays only when none of --script, --show and --control is given.
        const bool demonstration = result.count("script") == 0 && shows.empty() && !sim.control;
        std::string firstScene;
        if (result.count("demo-from") > 0) {
            if (!demonstration) {
                throw cxxopts::exceptions::exception(
                    "--demo-from plays the demonstration: it takes no --script, --show or --control");
            }
            firstScene = result["demo-from"].as<std::string>();
            const std::vector<std::string> scenes = devsim_demo_scenes();
            if (std::find(scenes.begin(), scenes.end(), firstScene) == scenes.end()) {
                throw cxxopts::exceptions::exception("--demo-from: no scene '" + firstScene +
                                                     "' (the scenes: " + sceneList() + ")");
            }
        }
        // firstScene stays empty when --demo-from is absent.
        if (result.count("script") == 0) {
            scriptText = devsim_builtin_script(demonstration, firstScene);
        }
    } catch (const cxxopts::exceptions::exception& error) {
        std::printf("devsim: %s\n\n%s\n", error.what(), options.help().c_str());
        return 2;
    }

    DeviceScript script;
    try {
        // Any std::exception from parsing is reported with the script's name and ends the program
        // with exit code 2, without the help text.
        script = devsim_parse_script(scriptText);
    } catch (const std::exception& error) {
        std::printf("devsim: %s: %s\n", scriptName.c_str(), error.what());
        return 2;
    }
    try {
        // Each --show screen's steps are appended to afterSync in command-line order, so --show 3
        // --show 5/B plays screen 3's steps before those of variant B of screen 5.
        for (const auto& [code, variant] : shows) {
            for (const ScriptStep& step : devsim_show_screen(script, code, variant)) {
                script.afterSync.push_back(step);
            }
        }
    } catch (const std::runtime_error& error) {
        std::printf("devsim: --show: %s in %s\n", error.what(), scriptName.c_str());
        return 2;
    }

    // The handlers are installed only after setup, so an interrupt during option or script parsing
    // still takes the default action.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    return serial ? devsim_run_serial_peer(sim, script, stopRequested) : devsim_run_relay(sim, script, stopRequested);
}
