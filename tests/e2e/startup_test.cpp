// The six programs start, open the mirror window and, with no device, show what the mirror
// shows then: the relay builds (address fixed) the no-connection screen, the Bluetooth builds
// (no address given) the device picker; a bad command line ends the program before any window
// opens.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;

class Startup : public testing::TestWithParam<const char*> {};

bool isRelayBuild(const std::string& program) {
    return program.find("zmq") != std::string::npos;
}

// The device picker: its light background left of the columns, the column headers.
bool showsPicker(const Screenshot& shot) {
    return shot.count565(0, 300, 40, 600, 0x247D) == 40 * 600 && shot.count565(60, 130, 300, 40, 0x33BB) == 300 * 40;
}

TEST_P(Startup, OpensTheMirrorWindowOnItsFirstScreen) {
    XDisplay display;
    MirrorRun mirror(display, GetParam());
    // The Bluetooth builds first wait up to 30 s for a device before the window opens.
    ASSERT_TRUE(mirror.process().waitForOutput("Initialized\n", 60s)) << mirror.process().output();
    EXPECT_NE(mirror.process().output().find("SDL RENDERER "), std::string::npos);
    auto window = mirror.waitForWindow(10s);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->width, 1280);
    EXPECT_EQ(window->height, 960);
    EXPECT_EQ(display.windowTitle(window->id), mirrorTitle);

    const bool relay = isRelayBuild(GetParam());
    // The first frames may still be black while the window maps, or white before the first frame.
    const auto shown =
        mirror.waitForScreen([&](const Screenshot& s) { return relay ? showsNoConnection(s) : showsPicker(s); }, 10s);
    const Screenshot shot = shown ? *shown : mirror.screenshot();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 960);
    EXPECT_TRUE(relay ? showsNoConnection(shot) : showsPicker(shot)) << std::hex << shot.rgb565At(10, 10);
}

TEST_P(Startup, UnknownOptionEndsWithStatus255AndNoWindow) {
    XDisplay display;
    MirrorRun mirror(display, GetParam(), {"--help"});
    const auto status = mirror.process().waitForExit(20s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 255);
    const std::string out = mirror.process().output();
    EXPECT_EQ(out.rfind("Option 'help' does not exist\n\nUsage:\n  Mirror [OPTION...]\n", 0), 0u) << out;
    EXPECT_FALSE(display.findWindow(mirrorTitle).has_value());
}

TEST(StartupRenderer, WithoutAGpuTheDefaultRendererIsTheSoftwareOne) {
    XDisplay display;
    // The default asks for OpenGL, which Xvfb offers only as a rasteriser on the processor (or
    // not at all): either way the program says so and draws with the software renderer.
    MirrorRun mirror(display, "mirror_vyn_4_zmq", {}, {{"KQ_RENDER_MODE", ""}});
    ASSERT_TRUE(mirror.process().waitForOutput("Initialized\n", 30s)) << mirror.process().output();
    const std::string out = mirror.process().output();
    EXPECT_NE(out.find(", using the software renderer\n"), std::string::npos) << out;
    EXPECT_NE(out.find("SDL RENDERER software "), std::string::npos) << out;
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());
    EXPECT_TRUE(mirror.waitForScreen(showsNoConnection, 10s)) << std::hex << mirror.screenshot().rgb565At(10, 10);
}

// With no window system to open the window on, the program says so in one line and ends with
// status 1, instead of running on with no window.
TEST(StartupWithoutADisplay, SaysSoAndEndsWithStatus1) {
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
    for (const Case& c : {Case{"", "cannot open the display: DISPLAY is not set\n"}, Case{nowhere, nowhereMessage}}) {
        SCOPED_TRACE(c.display);
        // A port nobody listens on: the start-up wait ends after 2.5 s, then the display opens.
        Process run(programPath("mirror_vyn_4_zmq"), {"-p", "9"},
                    {{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", "mirror-no-such-display"}, {"SDL_VIDEODRIVER", ""}},
                    dataDirectory());
        const auto status = run.waitForExit(30s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 1);
        const std::string out = run.output();
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(out.find("Initialized"), std::string::npos) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(SixPrograms, Startup,
                         testing::Values("mirror_vyn_4", "mirror_vyn_2", "mirror_vyn_1", "mirror_vyn_4_zmq",
                                         "mirror_vyn_2_zmq", "mirror_vyn_zmq"));

}  // namespace
