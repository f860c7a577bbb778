// When the simulated device plays its script: a device that starts away (--disconnected) plays it
// at once, since it answers no synchronisation until its script connects it; a present device
// waits for its first synchronisation answer.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tools/devsim/device_script.h"
#include "tools/devsim/scripted_device.h"

namespace {

using namespace std::chrono_literals;

const char* kComesAndGoes = "[sync]\nstate 0\n[play]\nclock now\nwait 20\nconnect\nwait 20\ndisconnect\n";

// The kinds of the steps the device hands out within `within`, and whether it sent a
// synchronisation answer.
struct Played {
    std::vector<ScriptStepKind> kinds;
    bool answered = false;
};

Played runFor(ScriptedDevice& device, std::chrono::milliseconds within, size_t enough) {
    Played played;
    const auto end = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < end && played.kinds.size() < enough) {
        device.run(
            [&](const ScriptStep& step) {
                played.kinds.push_back(step.kind);
                return true;
            },
                   [&](const std::vector<uint8_t>&) { played.answered = true; });
        std::this_thread::sleep_for(2ms);
    }
    return played;
}

TEST(ScriptedDevice, ADeviceThatStartsAwayPlaysItsScriptAtOnce) {
    const DeviceScript script = devsim_parse_script(kComesAndGoes);
    SimOptions away;
    away.startConnected = false;
    ScriptedDevice device(away, script);
    device.begin();
    const Played played = runFor(device, 10s, 3);
    // `clock now` goes out as the clock record of the moment.
    EXPECT_EQ(played.kinds, (std::vector<ScriptStepKind>{ScriptStepKind::bytes, ScriptStepKind::connect,
                                                         ScriptStepKind::disconnect}));
    EXPECT_FALSE(played.answered);
}

TEST(ScriptedDevice, APresentDevicePlaysAfterItsFirstSynchronisationAnswer) {
    const DeviceScript script = devsim_parse_script(kComesAndGoes);
    const SimOptions present;
    ScriptedDevice device(present, script);
    device.begin();
    EXPECT_TRUE(runFor(device, 200ms, 1).kinds.empty());
    device.syncRequested(true);
    const Played played = runFor(device, 10s, 4);
    EXPECT_TRUE(played.answered);
    EXPECT_EQ(played.kinds, (std::vector<ScriptStepKind>{ScriptStepKind::bytes, ScriptStepKind::bytes,
                                                         ScriptStepKind::connect, ScriptStepKind::disconnect}));
}

}  // namespace
