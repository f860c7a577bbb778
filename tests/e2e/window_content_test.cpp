// The window keeps showing the frame when nothing changes: the display presents a frame only
// when it differs from the one on the window, so when the X server drops the window's content
// (covered and uncovered, resized; Xvfb keeps no backing store) the display must paint it again.

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <thread>

#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/ports.h"

namespace {

using namespace e2e;

bool sameRegion(const Screenshot& a, int ax, const Screenshot& b, int bx, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (a.rgb888At(ax + x, y) != b.rgb888At(bx + x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The settled no-connection screen: the same picture twice in a row, its panel in place.
Screenshot settledFrame(MirrorRun& mirror) {
    Screenshot previous;
    Screenshot shot;
    const bool settled = waitUntil(
        [&] {
            shot = mirror.screenshot();
            if (!shot.empty() && shot.rgb565At(640, 400) == 0xEF7D && previous.rgb == shot.rgb) {
                return true;
            }
            previous = shot;
            return false;
        },
        20s, 300ms);
    return settled ? shot : Screenshot{};
}

// Lays a white window over the given screen area for a moment, as another program would.
void coverAndUncover(const XDisplay& display, const WindowInfo& area) {
    Display* dpy = XOpenDisplay(display.name().c_str());
    ASSERT_NE(dpy, nullptr);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(dpy, DefaultScreen(dpy));
    const Window cover = XCreateWindow(dpy, DefaultRootWindow(dpy), area.x, area.y, unsigned(area.width),
                                       unsigned(area.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(dpy, cover);
    XSync(dpy, False);
    std::this_thread::sleep_for(300ms);
    XDestroyWindow(dpy, cover);
    XCloseDisplay(dpy);
}

// Resizes the window at the screen's top-left corner, so that all of it stays on the screen.
void resize(const XDisplay& display, unsigned long id, int width, int height) {
    Display* dpy = XOpenDisplay(display.name().c_str());
    ASSERT_NE(dpy, nullptr);
    XMoveResizeWindow(dpy, Window(id), 0, 0, unsigned(width), unsigned(height));
    XCloseDisplay(dpy);
}

TEST(WindowContent, AStillFrameIsPaintedAgainAfterTheWindowWasCoveredOrResized) {
    XDisplay display;
    // No relay answers: after its start-up wait the program shows the no-connection screen and
    // then never changes its frame.
    MirrorRun mirror(display, "mirror_vyn_4_zmq", {"-p", std::to_string(freeRelayPort())});
    ASSERT_TRUE(mirror.process().waitForOutput("Initialized\n", 30s)) << mirror.process().output();
    const auto window = mirror.waitForWindow(10s);
    ASSERT_TRUE(window.has_value());
    const Screenshot still = settledFrame(mirror);
    ASSERT_FALSE(still.empty()) << "the no-connection screen never settled";

    coverAndUncover(display, *window);
    EXPECT_TRUE(waitForScreen(mirror, [&](const Screenshot& s) { return s.rgb == still.rgb; }, 10s))
        << "after being covered, at (640, 400): " << std::hex << mirror.screenshot().rgb565At(640, 400);

    // Wider than 4:3: the frame, unscaled, between black bars of 160 pixels.
    resize(display, window->id, 1600, 960);
    EXPECT_TRUE(waitForScreen(
        mirror,
        [&](const Screenshot& s) {
            return s.width == 1600 && sameRegion(s, 160, still, 0, 1280, 960) &&
                   s.count565(0, 0, 160, 960, 0x0000) == 160 * 960 && s.count565(1440, 0, 160, 960, 0x0000) == 160 * 960;
        },
        10s))
        << "at 1600x960, width " << mirror.screenshot().width;

    resize(display, window->id, 1280, 960);
    EXPECT_TRUE(waitForScreen(mirror, [&](const Screenshot& s) { return s.rgb == still.rgb; }, 10s))
        << "back at 1280x960, at (640, 400): " << std::hex << mirror.screenshot().rgb565At(640, 400);
    EXPECT_TRUE(mirror.process().running());
}

}  // namespace
