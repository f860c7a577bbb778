// The window's own controls: q and closing the window end the program with status 1, f toggles
// full screen.

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/ports.h"

namespace {

using namespace e2e;

// Holds the display, the program running against it with no relay and its window's place; the
// display is declared first, so it is destroyed last, after the program.
struct Running {
    XDisplay display;
    std::unique_ptr<MirrorRun> mirror;
    WindowInfo window;

    // Fails if the program prints no "Initialized" line within 60 s or shows no window within 10 s
    // after that; the mirror is made even then, so callers can print its output.
    bool start() {
        // No relay: the window shows the no-connection screen.
        mirror = std::make_unique<MirrorRun>(display, "mirror_vyn_4_zmq",
                                             std::vector<std::string>{"-p", std::to_string(freeRelayPort())});
        if (!mirror->process().waitForOutput("Initialized\n", 60s)) {
            return false;
        }
        auto found = mirror->waitForWindow(10s);
        if (!found) {
            return false;
        }
        window = *found;
        // Without a window manager, keys go to the window under the pointer.
        display.mouseMove(window.x + window.width / 2, window.y + window.height / 2);
        return true;
    }
};

TEST(WindowKeys, KeyQEndsWithStatus1) {
    Running run;
    ASSERT_TRUE(run.start()) << run.mirror->process().output();
    run.display.key("q");
    const auto status = run.mirror->process().waitForExit(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
}

TEST(WindowKeys, ClosingTheWindowEndsWithStatus1) {
    Running run;
    ASSERT_TRUE(run.start()) << run.mirror->process().output();
    run.display.closeWindow(run.window.id);
    const auto status = run.mirror->process().waitForExit(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
}

// No exit within a second and the 1280x960 size unchanged show that neither key ended the program
// or went full screen.
TEST(WindowKeys, OtherKeysChangeNothing) {
    Running run;
    ASSERT_TRUE(run.start()) << run.mirror->process().output();
    run.display.key("a");
    run.display.key("Escape");
    EXPECT_FALSE(run.mirror->process().waitForExit(1s).has_value());
    const auto geometry = run.display.geometry(run.window.id);
    ASSERT_TRUE(geometry.has_value());
    EXPECT_EQ(geometry->width, 1280);
    EXPECT_EQ(geometry->height, 960);
}

// Stands in for a window manager's full-screen handling (Xvfb runs none): takes the requests
// that windows send to the root window, grants configure requests and answers the full-screen
// state message by resizing the window to the screen and back.
class FullScreenManager {
public:
    // Only one client may select SubstructureRedirectMask on the root window. Once it is selected,
    // top-level windows' map and configure requests come here instead of taking effect, which is
    // why serve() must grant them. If the display cannot be opened, no thread starts and ready()
    // is false.
    explicit FullScreenManager(const std::string& displayName) {
        dpy_ = XOpenDisplay(displayName.c_str());
        if (dpy_ == nullptr) {
            return;
        }
        XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(dpy_, False);
        thread_ = std::thread([this] { serve(); });
    }
    // stop_ is set before the join; serve() checks it after each 5 ms pause, and the display is
    // closed only once the thread no longer uses it.
    ~FullScreenManager() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (dpy_ != nullptr) {
            XCloseDisplay(dpy_);
        }
    }
    bool ready() const { return dpy_ != nullptr; }
    // The actions of the full-screen messages received so far: 1 add, 0 remove, 2 toggle.
    std::vector<long> actions() const {
        std::lock_guard<std::mutex> guard(lock_);
        return actions_;
    }

private:
    // One saved geometry and one `full` flag serve every window, so this handles a single window
    // at a time. For example, action 1 saves 1280x960 and resizes to the screen; action 0 then
    // restores the saved 1280x960; action 2 does whichever of the two `full` calls for.
    void serve() {
        const Atom state = XInternAtom(dpy_, "_NET_WM_STATE", False);
        const Atom fullscreen = XInternAtom(dpy_, "_NET_WM_STATE_FULLSCREEN", False);
        const int screenW = DisplayWidth(dpy_, DefaultScreen(dpy_));
        const int screenH = DisplayHeight(dpy_, DefaultScreen(dpy_));
        XWindowAttributes saved{};
        bool full = false;
        while (!stop_) {
            while (XPending(dpy_) > 0) {
                XEvent event;
                XNextEvent(dpy_, &event);
                if (event.type == MapRequest) {
                    XMapWindow(dpy_, event.xmaprequest.window);
                } else if (event.type == ConfigureRequest) {
                    const XConfigureRequestEvent& r = event.xconfigurerequest;
                    // The fields follow XWindowChanges' order (x, y, width, height, border_width,
                    // sibling, stack_mode); value_mask keeps only those the window asked for.
                    XWindowChanges changes{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
                    XConfigureWindow(dpy_, r.window, unsigned(r.value_mask), &changes);
                } else if (event.type == ClientMessage && event.xclient.message_type == state &&
                           Atom(event.xclient.data.l[1]) == fullscreen) {
                    const long action = event.xclient.data.l[0];
                    {
                        std::lock_guard<std::mutex> guard(lock_);
                        actions_.push_back(action);
                    }
                    const Window w = event.xclient.window;
                    const bool wantFull = action == 1 || (action == 2 && !full);
                    if (wantFull && !full) {
                        XGetWindowAttributes(dpy_, w, &saved);
                        XMoveResizeWindow(dpy_, w, 0, 0, unsigned(screenW), unsigned(screenH));
                        full = true;
                    } else if (!wantFull && full) {
                        XMoveResizeWindow(dpy_, w, saved.x, saved.y, unsigned(saved.width), unsigned(saved.height));
                        full = false;
                    }
                }
                // Sends the grants at once, so the window changes before the next 5 ms pause.
                XFlush(dpy_);
            }
            std::this_thread::sleep_for(5ms);
        }
    }

    Display* dpy_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    // Mutable so that the const actions() can lock it.
    mutable std::mutex lock_;
    std::vector<long> actions_;
};

// Polls the window's size until it equals the expected one.
bool waitForSize(const XDisplay& display, unsigned long id, int width, int height) {
    // A window whose geometry cannot be read counts as not yet the right size; gives up after 10
    // s.
    return waitUntil(
        [&] {
            const auto geometry = display.geometry(id);
            return geometry && geometry->width == width && geometry->height == height;
        },
        10s);
}

// The manager starts after the window is mapped, so it sees only later requests. 1600x1200 is the
// screen's size as serve() reads it. Expecting {1, 0} means the program sends add, then remove,
// and never toggle.
TEST(WindowKeys, KeyFTogglesFullScreen) {
    Running run;
    ASSERT_TRUE(run.start()) << run.mirror->process().output();
    FullScreenManager manager(run.display.name());
    ASSERT_TRUE(manager.ready());
    run.display.key("f");
    EXPECT_TRUE(waitForSize(run.display, run.window.id, 1600, 1200));
    run.display.key("f");
    EXPECT_TRUE(waitForSize(run.display, run.window.id, 1280, 960));
    EXPECT_EQ(manager.actions(), (std::vector<long>{1, 0}));
    EXPECT_TRUE(run.mirror->process().running());
}

}  // namespace
