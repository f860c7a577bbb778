// The mirror following a simulated device, for both transports: the relay build against the
// simulator as relay, and the Bluetooth build on the loopback kit against the simulator as the
// device's serial peer. No device at first: the no-connection screen. The device connects: the
// synchronisation is asked for and answered. Change-screen records: the mirror switches to a
// registered screen and names a missing one. The device goes: the no-connection screen again.
// q ends the program with status 1. Garbage and a flood on the link do not hold up the device's
// next record, and the screen in the device's synchronisation answer is shown.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <functional>
#include <string>
#include <thread>

#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;

constexpr uint16_t DEVICE_BACKGROUND = 0x2104;
constexpr uint16_t SETTINGS_PROBE = 0xF800;  // the probe registered as "settings" (code 19)
constexpr uint16_t MAIN_PROBE = 0x001F;      // the probe registered as "main" (code 14)

int freePort() {
    // Ports away from the defaults, different per test process.
    return 21000 + int(getpid() % 3000) * 2;
}

// A probe screen after its fade: the panel's colour inside, the dark background round it.
std::function<bool(const Screenshot&)> showsProbe(uint16_t colour) {
    return [colour](const Screenshot& shot) {
        return shot.count565(300, 240, 680, 480, colour) == 680 * 480 &&
               shot.count565(0, 0, 1280, 170, DEVICE_BACKGROUND) == 1280 * 170;
    };
}

// The device's part after it has connected, one step after the other as the window shows the
// one before: two probe screens with a missing one between them, then it goes away.
void followTheDevice(MirrorRun& mirror, Process& sim) {
    Process& run = mirror.process();
    auto play = [&sim](const std::string& line) { return playControlLine(sim, line); };
    ASSERT_TRUE(play("screen 19")) << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsProbe(SETTINGS_PROBE), 20s)) << run.output() << sim.output();
    ASSERT_TRUE(play("screen 8")) << sim.output();
    ASSERT_TRUE(run.waitForOutput("missing screen: aboutscreen\n", 10s)) << run.output();
    // A missing screen leaves the one on show.
    EXPECT_TRUE(showsProbe(SETTINGS_PROBE)(mirror.screenshot()));
    ASSERT_TRUE(play("screen 14")) << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsProbe(MAIN_PROBE), 10s)) << run.output();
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
    const int port = freePort();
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
    ASSERT_TRUE(run.waitForOutput("Initial sync finished (in ", 15s)) << run.output() << sim.output();
    followTheDevice(mirror, sim);
    quitWithQ(display, mirror, *window);
    std::remove(script.c_str());
}

TEST(MirrorFollowsDevice, BluetoothBuildOnTheLoopbackKit) {
    XDisplay display;
    const int port = freePort() + 1;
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
    ASSERT_TRUE(run.waitForOutput("Initial sync finished (in ", 15s)) << run.output() << sim.output();
    followTheDevice(mirror, sim);
    quitWithQ(display, mirror, *window);
    std::remove(script.c_str());
}

// The relay program as shipped: no device, then the device comes (synchronised) and goes.
TEST(MirrorFollowsDevice, RelayProgramWithoutScreensOfItsOwn) {
    XDisplay display;
    const int port = freePort() + 2;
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
    ASSERT_TRUE(run.waitForOutput("Initial sync finished (in ", 15s)) << run.output() << sim.output();
    ASSERT_TRUE(playControlLine(sim, "disconnect")) << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 10s)) << run.output();
    quitWithQ(display, mirror, *window);
    std::remove(script.c_str());
}

// The Bluetooth program (its loopback test build) with no address given: the picker lists what
// the inquiry finds, a pick connects to that device, the picker goes, and 3 s later the device's
// address is on file.
TEST(MirrorFollowsDevice, BluetoothProgramConnectsToThePickedDevice) {
    XDisplay display;
    const int port = freePort() + 3;
    const std::string pin = "2468";
    Process sim(programPath("tools/devsim/devsim"),
                {"--serial", "--port", std::to_string(port), "--pin", pin, "--script", writeScript("[play]\n")});
    const std::map<std::string, std::string> env = {
        {"KQLINK_LOOPBACK_PORT", std::to_string(port)},
        {"KQLINK_PIN", pin},
        {"KQLINK_LOOPBACK_DEVICES", "00:11:22:33:CC:DD,0x240904,;00:11:22:33:AA:BB,0x240904,VynPlus 3F2A"}};
    std::remove((dataDirectory() + "/lastbt.conf").c_str());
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
    ASSERT_TRUE(run.waitForOutput("Initial sync finished (in ", 15s)) << run.output() << sim.output();
    // Connected: the picker is gone; the no-connection screen stays until the device names its
    // screen, on the dark background that the connect timer restores.
    ASSERT_TRUE(waitForScreen(mirror, showsNoConnection, 10s)) << run.output();
    std::ifstream saved(dataDirectory() + "/lastbt.conf");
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
    const std::string out = sim.output();
    const std::string port = std::to_string(std::strtol(out.c_str() + out.find("127.0.0.1:") + 10, nullptr, 10));

    MirrorRun mirror(display, "e2e_mirror_probe_zmq", {"--zmq-port", port});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 30s)) << run.output();
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());
    // Nothing but the synchronisation answer names the main screen.
    ASSERT_TRUE(waitForScreen(mirror, showsProbe(MAIN_PROBE), 20s)) << run.output() << sim.output();
    ASSERT_TRUE(waitForTurnsSync(sim)) << sim.output();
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
    ASSERT_TRUE(waitForScreen(mirror, showsProbe(SETTINGS_PROBE), 10s)) << run.output();
    std::remove(script.c_str());
}

}  // namespace
