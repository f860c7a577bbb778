// The mirror following a simulated device, for both transports: the relay build against the
// simulator as relay, and the Bluetooth build on the loopback kit against the simulator as the
// device's serial peer. No device at first: the no-connection screen. The device connects: the
// synchronisation is asked for and answered. Change-screen records: the mirror switches to a
// registered screen and names a missing one. The device goes: the no-connection screen again.
// q ends the program with status 1. Garbage and a flood on the link do not hold up the device's
// next record, and the screen in the device's synchronisation answer is shown. A device that
// never answers the synchronisation is followed all the same.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <functional>
#include <string>
#include <thread>

#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/ports.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;

constexpr uint16_t DEVICE_BACKGROUND = 0x2104;

// A probe screen after its fade, on the dark background of a connected device.
std::function<bool(const Screenshot&)> showsProbeOnDeviceBackground(uint16_t colour) {
    return [colour](const Screenshot& shot) {
        return showsProbe(colour)(shot) && shot.count565(0, 0, 1280, 170, DEVICE_BACKGROUND) == 1280 * 170;
    };
}

// The port the simulator printed in its banner.
std::string relayPort(const Process& sim) {
    const std::string out = sim.output();
    return std::to_string(std::strtol(out.c_str() + out.find("127.0.0.1:") + 10, nullptr, 10));
}

// The device's part after it has connected, one step after the other as the window shows the
// one before: two probe screens with a missing one between them, then it goes away.
void followTheDevice(MirrorRun& mirror, Process& sim) {
    Process& run = mirror.process();
    auto play = [&sim](const std::string& line) { return playControlLine(sim, line); };
    ASSERT_TRUE(play("screen 19")) << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsProbeOnDeviceBackground(SETTINGS_PROBE), 20s)) << run.output() << sim.output();
    ASSERT_TRUE(play("screen 8")) << sim.output();
    ASSERT_TRUE(run.waitForOutput("missing screen: aboutscreen\n", 10s)) << run.output();
    // A missing screen leaves the one on show.
    EXPECT_TRUE(showsProbeOnDeviceBackground(SETTINGS_PROBE)(mirror.screenshot()));
    ASSERT_TRUE(play("screen 14")) << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsProbeOnDeviceBackground(MAIN_PROBE), 10s)) << run.output();
    ASSERT_TRUE(play("disconnect")) << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 10s)) << run.output() << sim.output();
}

void quitWithQ(XDisplay& display, MirrorRun& mirror, const WindowInfo& window) {
    display.mouseMove(window.x + window.width / 2, window.y + window.height / 2);
    display.key("q");
    const auto status = mirror.process().waitForExit(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
}

// The simulator playing the lines the test gives it, as a relay on `port` whose device is away
// until the test connects it.
Process relayDeviceAway(int port, const std::string& script) {
    return Process(programPath("tools/devsim/devsim"),
                   {"--relay", "--port", std::to_string(port), "--disconnected", "--control", "--script", script}, {}, "",
                   true);
}

TEST(MirrorFollowsDevice, RelayBuild) {
    XDisplay display;
    const int port = freeRelayPort();
    const std::string script = writeScript("[play]\n");
    Process sim = relayDeviceAway(port, script);
    ASSERT_TRUE(sim.waitForOutput("devsim: relay publishing", 10s)) << sim.output();

    MirrorRun mirror(display, "e2e_mirror_probe_zmq", {"--zmq-port", std::to_string(port)});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 30s)) << run.output();
    const auto window = mirror.waitForWindow(10s);
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 10s)) << run.output();
    EXPECT_EQ(run.output().find("Initial sync finished"), std::string::npos) << run.output();

    // The device connects: synchronised from the turn, then followed.
    ASSERT_TRUE(playControlLine(sim, "connect")) << sim.output();
    ASSERT_TRUE(waitForMirrorToFollow(run)) << run.output() << sim.output();
    followTheDevice(mirror, sim);
    quitWithQ(display, mirror, *window);
    std::remove(script.c_str());
}

TEST(MirrorFollowsDevice, BluetoothBuildOnTheLoopbackKit) {
    XDisplay display;
    const int port = freePort();
    const std::string pin = "4711";
    const std::map<std::string, std::string> env = {{"KQLINK_LOOPBACK_PORT", std::to_string(port)},
                                                    {"KQLINK_PIN", pin}};
    // No device in reach: the start-up waits its full 30 s for the synchronisation.
    MirrorRun mirror(display, "e2e_mirror_probe_bt_loopback", {"--connect", "00:11:22:33:AA:BB"}, env);
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Sync timeout reached\n", 40s)) << run.output();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 10s)) << run.output();
    const auto window = mirror.waitForWindow(10s);
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 10s)) << run.output();

    // The device comes into reach.
    const std::string script = writeScript("[play]\n");
    Process sim(programPath("tools/devsim/devsim"),
                {"--serial", "--port", std::to_string(port), "--pin", pin, "--control", "--script", script}, {}, "", true);
    ASSERT_TRUE(waitForMirrorToFollow(run)) << run.output() << sim.output();
    followTheDevice(mirror, sim);
    quitWithQ(display, mirror, *window);
    std::remove(script.c_str());
}

// The relay program as shipped: no device, then the device comes (synchronised) and goes.
TEST(MirrorFollowsDevice, RelayProgramWithoutScreensOfItsOwn) {
    XDisplay display;
    const int port = freeRelayPort();
    const std::string script = writeScript("[play]\n");
    Process sim = relayDeviceAway(port, script);
    ASSERT_TRUE(sim.waitForOutput("devsim: relay publishing", 10s)) << sim.output();
    MirrorRun mirror(display, "mirror_vyn_4_zmq", {"--zmq-port", std::to_string(port)});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 30s)) << run.output();
    const auto window = mirror.waitForWindow(10s);
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 10s)) << run.output();
    ASSERT_TRUE(playControlLine(sim, "connect")) << sim.output();
    ASSERT_TRUE(waitForMirrorToFollow(run)) << run.output() << sim.output();
    ASSERT_TRUE(playControlLine(sim, "disconnect")) << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 10s)) << run.output();
    quitWithQ(display, mirror, *window);
    std::remove(script.c_str());
}

// The relay program and the simulator's demonstration: stopped with Ctrl-C, the simulator takes
// the device away (the no-connection screen); started again, it is synchronised with and followed.
TEST(MirrorFollowsDevice, RelayProgramFollowsTheSimulatorStoppedAndStartedAgain) {
    XDisplay display;
    const std::string port = std::to_string(freeRelayPort());
    auto startSimulator = [&] {
        auto sim = std::make_unique<Process>(programPath("tools/devsim/devsim"), std::vector<std::string>{"--port", port});
        EXPECT_TRUE(sim->waitForOutput("devsim: relay publishing", 10s)) << sim->output();
        return sim;
    };
    auto leftNoConnection = [](const Screenshot& shot) { return !shot.empty() && !showsNoConnection(shot); };
    std::unique_ptr<Process> sim = startSimulator();
    MirrorRun mirror(display, "mirror_vyn_4_zmq", {"--zmq-port", port});
    Process& run = mirror.process();
    ASSERT_TRUE(mirror.waitForWindow(30s).has_value()) << run.output();
    ASSERT_TRUE(waitForScreen(mirror, leftNoConnection, 20s)) << run.output() << sim->output();

    ::kill(sim->pid(), SIGINT);
    ASSERT_EQ(sim->waitForExit(10s), 0) << sim->output();
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 10s)) << run.output() << sim->output();

    const size_t back = run.output().size();
    sim = startSimulator();
    ASSERT_TRUE(waitForMirrorToFollow(run, 20s, back)) << sim->output() << run.output();
    EXPECT_TRUE(waitForScreen(mirror, leftNoConnection, 20s)) << run.output() << sim->output();
}

// The Bluetooth program (its loopback test build) with no address given: the picker lists what
// the inquiry finds, a pick connects to that device, the picker goes, and 3 s later the device's
// address is on file.
TEST(MirrorFollowsDevice, BluetoothProgramConnectsToThePickedDevice) {
    XDisplay display;
    const int port = freePort();
    const std::string pin = "2468";
    Process sim(programPath("tools/devsim/devsim"),
                {"--serial", "--port", std::to_string(port), "--pin", pin, "--script", writeScript("[play]\n")});
    const std::map<std::string, std::string> env = {
        {"KQLINK_LOOPBACK_PORT", std::to_string(port)},
        {"KQLINK_PIN", pin},
        {"KQLINK_LOOPBACK_DEVICES", "00:11:22:33:CC:DD,0x240904,;00:11:22:33:AA:BB,0x240904,VynPlus 3F2A"}};
    MirrorRun mirror(display, "mirror_vyn_4_loopback", {}, env);
    Process& run = mirror.process();
    // Nothing to connect to until a device is picked: the start-up waits its full 30 s.
    ASSERT_TRUE(run.waitForOutput("Sync timeout reached\n", 40s)) << run.output();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 10s)) << run.output();
    const auto window = mirror.waitForWindow(10s);
    ASSERT_TRUE(window.has_value());
    // The picker: its light background left of the columns and its column headers.
    ASSERT_TRUE(waitForScreen(
        mirror,
        [](const Screenshot& shot) {
            return shot.count565(0, 300, 40, 600, 0x247D) == 40 * 600 && shot.count565(60, 130, 300, 40, 0x33BB) == 300 * 40;
        },
        10s))
        << run.output();
    EXPECT_EQ(sim.output().find("devsim: connection"), std::string::npos);

    // The pointer over the second row (frame y 344..436) lights its cells; a press and release
    // there picks it.
    display.mouseMove(window->x + 200, window->y + 390);
    ASSERT_TRUE(waitForScreen(
        mirror, [](const Screenshot& shot) { return shot.count565(60, 346, 300, 10, 0x8410) == 300 * 10; }, 5s));
    // The program looks at the button once a turn: a press and release that both fall between
    // two of its turns on a busy machine go unseen, so the pick is repeated until it is taken
    // (a pick of the row already picked does nothing).
    ASSERT_TRUE(waitUntil(
        [&] {
            display.mouseDown();
            std::this_thread::sleep_for(scaled(200ms));
            display.mouseUp();
            return run.waitForOutput("Connecting to 00:11:22:33:AA:BB\n", 2s);
        },
        10s))
        << run.output();
    ASSERT_TRUE(waitForMirrorToFollow(run)) << run.output() << sim.output();
    // Connected: the picker is gone; the no-connection screen stays until the device names its
    // screen, on the dark background that the connect timer restores.
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 10s)) << run.output();
    std::ifstream saved(mirror.workingDirectory() + "/lastbt.conf");
    std::string address;
    std::getline(saved, address, '\0');
    EXPECT_EQ(address, "00:11:22:33:AA:BB");
    quitWithQ(display, mirror, *window);
}

// The device answers the synchronisation with the screen it shows (main) and then, on a link
// that carries ten seconds' worth of bad frames, 100 KB of random bytes and a flood of 64 MiB,
// changes screen: the mirror follows within a second, and its memory does not take the flood.
TEST(MirrorFollowsDevice, ThroughGarbageAndAFlood) {
    XDisplay display;
    constexpr uint64_t kFlood = uint64_t(64) << 20;
    const std::string script = writeScript("[sync]\nscreen 14\n[play]\n");
    Process sim(programPath("tools/devsim/devsim"),
                {"--relay", "--port", "0", "--state-period", "100", "--control", "--script", script}, {}, "", true);
    ASSERT_TRUE(sim.waitForOutput("devsim: relay publishing on tcp://127.0.0.1:", 10s)) << sim.output();
    MirrorRun mirror(display, "e2e_mirror_probe_zmq", {"--zmq-port", relayPort(sim)});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 30s)) << run.output();
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());
    // Nothing but the synchronisation answer names the main screen.
    ASSERT_TRUE(waitForScreen(mirror, showsProbeOnDeviceBackground(MAIN_PROBE), 20s)) << run.output() << sim.output();
    ASSERT_TRUE(waitForMirrorToFollow(run)) << run.output() << sim.output();
    const long before = residentKib(run.pid());

    // Ten seconds' worth of clock frames whose CRC is wrong, random bytes and the flood, right
    // behind them the missing "aboutscreen" (named at once when its record is taken).
    ASSERT_TRUE(sim.send("fill 115200 F8 05 65 00 00 00 00 8B 3B\n"
                         "noise 102400\n"
                         "fill " + std::to_string(kFlood) + " F8 00\n"
                         "screen 8\n"));
    ASSERT_TRUE(sim.waitForOutput("devsim: sent " + std::to_string(kFlood) + " bytes of fill\n", 20s)) << sim.output();
    const auto flooded = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.waitForOutput("missing screen: aboutscreen\n", 10s)) << run.output();
    const auto followed = std::chrono::steady_clock::now();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(followed - flooded).count(), scaled(1000ms).count());
    const long after = residentKib(run.pid());
    EXPECT_LT(after - before, 16 * 1024) << before << " KiB before the flood, " << after << " after";
    EXPECT_NE(run.output().find("Receive queue full: "), std::string::npos) << run.output();

    ASSERT_TRUE(playControlLine(sim, "screen 19")) << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsProbeOnDeviceBackground(SETTINGS_PROBE), 10s)) << run.output();
    std::remove(script.c_str());
}

// A device that the relay reports connected but that never answers the synchronisation: while the
// mirror keeps asking (and giving up after 2.5 s, as before), it follows the device's
// change-screen record: the frame showing the new screen in full is drawn within a second of the
// record being played (timed by the probe's own line: reading the window back costs up to
// 0.7 s on a busy machine), and the window shows it.
TEST(MirrorFollowsDevice, WhileTheSynchronisationGoesUnanswered) {
    XDisplay display;
    const std::string script = writeScript("[play]\n", "unanswered");
    Process sim(programPath("tools/devsim/devsim"),
                {"--relay", "--port", "0", "--state-period", "100", "--sync-answer-after", "0", "--control", "--script",
                 script},
                {}, "", true);
    ASSERT_TRUE(sim.waitForOutput("devsim: relay publishing on tcp://127.0.0.1:", 10s)) << sim.output();
    MirrorRun mirror(display, "e2e_mirror_probe_zmq", {"--zmq-port", relayPort(sim)});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 30s)) << run.output();
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());
    // The start-up's wait and then the turn's own have gone unanswered.
    const std::string timeout = "Sync timeout reached\n";
    ASSERT_TRUE(run.waitForOutput(timeout, 20s)) << run.output();
    ASSERT_TRUE(waitForOutputAfter(run, run.output().find(timeout) + 1, timeout, 20s)) << run.output() << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 10s)) << run.output();

    ASSERT_TRUE(playControlLine(sim, "screen 19")) << sim.output();
    const auto played = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.waitForOutput("probe 19 drawn in full\n", 30s)) << run.output() << sim.output();
    const auto drawn = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitForScreen(mirror, showsProbe(SETTINGS_PROBE), 30s)) << run.output() << sim.output();
    const auto seen = std::chrono::steady_clock::now();
    const auto since = [played](std::chrono::steady_clock::time_point t) {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(t - played).count());
    };
    std::printf("change-screen record drawn in full %lld ms after it was played, seen in the window by %lld ms\n",
                since(drawn), since(seen));
    EXPECT_LT(since(drawn), scaled(1000ms).count());

    // The synchronisation is still owed: asked for again and given up again.
    EXPECT_TRUE(waitForOutputAfter(run, run.output().size(), timeout, 20s)) << run.output();
    EXPECT_EQ(run.output().find("Initial sync finished"), std::string::npos) << run.output();
    std::remove(script.c_str());
}

}  // namespace
