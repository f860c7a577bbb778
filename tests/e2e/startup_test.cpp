// The six programs start, open the mirror window and, with no device, show what the mirror
// shows then: the relay builds (address fixed) the no-connection screen, the Bluetooth builds
// (no address given) the device picker. The window opens before anything waits for the device.
// A bad command line ends the program before any window opens; the help is printed and ends it
// as well.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/ports.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;

class Startup : public testing::TestWithParam<const char*> {};

bool isRelayBuild(const std::string& program) {
    return program.find("zmq") != std::string::npos;
}

// A relay program finds no relay on a port nothing listens on.
std::vector<std::string> noRelay() {
    return {"-p", std::to_string(freeRelayPort())};
}

// The device picker: its light background left of the columns, the column headers.
bool showsPicker(const Screenshot& shot) {
    return shot.count565(0, 300, 40, 600, 0x247D) == 40 * 600 && shot.count565(60, 130, 300, 40, 0x33BB) == 300 * 40;
}

TEST_P(Startup, OpensTheMirrorWindowOnItsFirstScreen) {
    XDisplay display;
    const bool relay = isRelayBuild(GetParam());
    MirrorRun mirror(display, GetParam(), relay ? noRelay() : std::vector<std::string>{});
    // The window opens at once; the Bluetooth builds then wait up to 30 s for a device before the
    // picker shows.
    ASSERT_TRUE(mirror.process().waitForOutput("Initialized\n", 20s)) << mirror.process().output();
    EXPECT_NE(mirror.process().output().find("SDL RENDERER "), std::string::npos);
    auto window = mirror.waitForWindow(10s);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->width, 1280);
    EXPECT_EQ(window->height, 960);
    EXPECT_EQ(display.windowTitle(window->id), mirrorTitle);

    // The first frames may still be black while the window maps, or white before the first frame.
    const auto shown =
        mirror.waitForScreen([relay](const Screenshot& s) { return relay ? showsNoConnection(s) : showsPicker(s); },
                             relay ? 20s : 60s);
    EXPECT_TRUE(shown.has_value()) << mirror.process().output();
    const Screenshot shot = shown ? *shown : mirror.screenshot();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 960);
    EXPECT_TRUE(relay ? showsNoConnection(shot) : showsPicker(shot)) << std::hex << shot.rgb565At(10, 10);
}

TEST_P(Startup, UnknownOptionEndsWithStatus255AndNoWindow) {
    XDisplay display;
    MirrorRun mirror(display, GetParam(), {"--nonsense"});
    const auto status = mirror.process().waitForExit(20s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 255);
    const std::string out = mirror.process().output();
    EXPECT_EQ(out.rfind("Option 'nonsense' does not exist\n\nUsage:\n  Mirror [OPTION...]\n", 0), 0u) << out;
    EXPECT_FALSE(display.findWindow(mirrorTitle).has_value());
    // A problem goes to standard error: nothing of it on standard output.
    EXPECT_EQ(runCommand({programPath(GetParam()), "--nonsense"}), "");
}

TEST_P(Startup, HelpPrintsTheUsageKeysAndEnvironmentAndEndsWithStatus0) {
    XDisplay display;
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        MirrorRun mirror(display, GetParam(), {help});
        const auto status = mirror.process().waitForExit(20s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0);
        EXPECT_FALSE(display.findWindow(mirrorTitle).has_value());
        // All of it on standard output.
        const std::string out = runCommand({programPath(GetParam()), help});
        EXPECT_EQ(out, mirror.process().output());
        EXPECT_EQ(out.rfind("\nUsage:\n  Mirror [OPTION...]\n", 0), 0u) << out;
        for (const char* text : {"-p, --zmq-port arg", "-h, --help", "\nKeys in the window:\n  q ", "\n  f ",
                                 "\nEnvironment:\n", "KQ_RENDER_MODE", "KQLINK_PIN", "KQLINK_ADDRESS",
                                 "KQ_CLINICIAN_PASSWORD", "KQ_MASTER_KEY", "DISPLAY"}) {
            EXPECT_NE(out.find(text), std::string::npos) << text << " in\n" << out;
        }
    }
}

TEST(StartupRenderer, WithoutAGpuTheDefaultRendererIsTheSoftwareOne) {
    XDisplay display;
    // The default asks for OpenGL, which Xvfb offers only as a rasteriser on the processor (or
    // not at all): either way the program says so and draws with the software renderer.
    MirrorRun mirror(display, "mirror_vyn_4_zmq", noRelay(), {{"KQ_RENDER_MODE", ""}});
    ASSERT_TRUE(mirror.process().waitForOutput("Initialized\n", 30s)) << mirror.process().output();
    const std::string out = mirror.process().output();
    EXPECT_NE(out.find(", using the software renderer\n"), std::string::npos) << out;
    EXPECT_NE(out.find("SDL RENDERER software "), std::string::npos) << out;
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());
    EXPECT_TRUE(mirror.waitForScreen(showsNoConnection, 20s)) << std::hex << mirror.screenshot().rgb565At(10, 10);
}

// With no window system to open the window on, the program says so in one line and ends with
// status 1, instead of running on with no window; and it says so at once and first, before it
// starts the link or waits for any device (the Bluetooth program would wait 30 s for one), and
// before any library's complaint (the Wayland library's about a missing runtime directory).
TEST(StartupWithoutADisplay, SaysSoAtOnceAndEndsWithStatus1) {
    // A display number no server listens on.
    char socket[64];
    char nowhere[32];
    char nowhereMessage[96];
    int unused = 7000 + int(getpid() % 1000);
    do {
        ++unused;
        std::snprintf(socket, sizeof socket, "/tmp/.X11-unix/X%d", unused);
    } while (std::filesystem::exists(socket));
    std::snprintf(nowhere, sizeof nowhere, ":%d", unused);
    std::snprintf(nowhereMessage, sizeof nowhereMessage, "cannot open the display '%s'\n", nowhere);
    struct Case {
        std::string display;
        std::string message;
    };
    struct Program {
        const char* name;
        std::vector<std::string> args;
    };
    // The Bluetooth program's test build, without a device list: a machine without an adapter.
    for (const Program& program : {Program{"mirror_vyn_4_zmq", noRelay()}, Program{"mirror_vyn_4_loopback", {}}}) {
        for (const Case& c : {Case{"", "cannot open the display: DISPLAY is not set\n"}, Case{nowhere, nowhereMessage}}) {
            SCOPED_TRACE(std::string(program.name) + " DISPLAY=" + c.display);
            const auto started = std::chrono::steady_clock::now();
            Process run(programPath(program.name), program.args,
                        {{"DISPLAY", c.display},
                         {"WAYLAND_DISPLAY", ""},
                         {"XDG_RUNTIME_DIR", ""},
                         {"SDL_VIDEODRIVER", ""}},
                        dataDirectory());
            const auto status = run.waitForExit(30s);
            ASSERT_TRUE(status.has_value());
            EXPECT_LT(std::chrono::steady_clock::now() - started, 15s) << "it waited for a device first";
            EXPECT_EQ(*status, 1);
            const std::string out = run.output();
            EXPECT_EQ(out.rfind(c.message, 0), 0u) << "not the first line:\n" << out;
            EXPECT_EQ(out.find("Initialized"), std::string::npos) << out;
            EXPECT_EQ(out.find("Sync timeout reached"), std::string::npos) << out;
        }
    }
}

// A window that cannot be made (SDL told to use a visual the X server does not have) is an error
// like a display that cannot be opened: said on standard error, as the first thing the program
// prints, and the program ends with status 1.
TEST(StartupWithoutAWindow, SaysSoOnStandardErrorFirstAndEndsWithStatus1) {
    XDisplay display;
    std::FILE* standardOutput = std::tmpfile();
    ASSERT_NE(standardOutput, nullptr);
    MirrorRun mirror(display, "mirror_vyn_4_zmq", noRelay(), {{"SDL_VIDEO_X11_WINDOW_VISUALID", "0x7fffffff"}},
                     ChildOutputs{fileno(standardOutput), -1});
    const auto status = mirror.process().waitForExit(30s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
    const std::string errors = mirror.process().output();
    EXPECT_EQ(errors.rfind("Cannot create the window: ", 0), 0u) << errors;
    // With a reason after the colon, whether SDL gives one or not.
    EXPECT_EQ(errors.rfind("Cannot create the window: \n", 0), std::string::npos) << errors;
    std::string printed;
    std::rewind(standardOutput);
    for (int c = std::fgetc(standardOutput); c != EOF; c = std::fgetc(standardOutput)) {
        printed += char(c);
    }
    std::fclose(standardOutput);
    EXPECT_EQ(printed, "");
}

// A Bluetooth program on a machine without an adapter opens its window at once and says once
// that there is none, however often it looks again while it waits for a device.
TEST(StartupWithoutAnAdapter, TheWindowOpensAtOnceAndTheMissingAdapterIsToldOnce) {
    XDisplay display;
    const auto started = std::chrono::steady_clock::now();
    MirrorRun mirror(display, "mirror_vyn_4_loopback");
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 20s)) << run.output();
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
    // The start-up's wait for a device: the link looked for an adapter once a second meanwhile.
    ASSERT_TRUE(run.waitForOutput("Sync timeout reached\n", 45s)) << run.output();
    const std::string out = run.output();
    const std::string line = "Got bluetooth exception No Bluetooth adapter found\n";
    const size_t first = out.find(line);
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(line, first + 1), std::string::npos) << out;
    EXPECT_NE(out.find("searching for Bluetooth devices\n"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(SixPrograms, Startup,
                         testing::Values("mirror_vyn_4", "mirror_vyn_2", "mirror_vyn_1", "mirror_vyn_4_zmq",
                                         "mirror_vyn_2_zmq", "mirror_vyn_zmq"));

}  // namespace
