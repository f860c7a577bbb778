#pragma once
// A private X server (Xvfb) for end-to-end tests, with the queries the tests make of it:
// finding a window by its title, its geometry, screenshots, keys and pointer.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/process.h"

struct _XDisplay;  // Xlib's Display

namespace e2e {

struct WindowInfo {
    unsigned long id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A screenshot as 8-bit RGB.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row

    bool empty() const { return width == 0 || height == 0; }
    // The pixel as RGB565: the top bits of each channel of the 24-bit screen pixel.
    uint16_t rgb565At(int x, int y) const;
    uint32_t rgb888At(int x, int y) const;
    // How many pixels of the rectangle have exactly this RGB565 value.
    int count565(int x, int y, int w, int h, uint16_t colour) const;
    // Writes the picture as a PNG (through ImageMagick's convert); false when it could not.
    bool writePng(const std::string& path) const;
};

// Keeps a picture a test failed on where a person can look at it: `name`.png in the build tree's
// e2e-pictures/ folder ('/' in the name becomes '.'). Gives the file's path to print in the
// failure message, or says why there is none.
std::string keepPicture(const Screenshot& shot, const std::string& name);

class XDisplay {
public:
    // Starts Xvfb on a free display number with one screen of the given size.
    explicit XDisplay(int width = 1600, int height = 1200);
    ~XDisplay();

    const std::string& name() const { return name_; }  // ":N"

    // The top-level window whose title (_NET_WM_NAME) equals `title`.
    std::optional<WindowInfo> findWindow(const std::string& title) const;
    std::optional<WindowInfo> waitForWindow(const std::string& title, std::chrono::milliseconds timeout) const;
    std::optional<WindowInfo> geometry(unsigned long id) const;
    // The window's title, as UTF-8.
    std::string windowTitle(unsigned long id) const;

    Screenshot screenshot(unsigned long id) const;

    // Input through XTest (xdotool).
    void key(const std::string& keyName) const;
    void mouseMove(int screenX, int screenY) const;
    void mouseDown() const;
    void mouseUp() const;
    // Asks the window to close, as a window manager's close button does.
    void closeWindow(unsigned long id) const;

private:
    // The test's own connection to the server, opened on first use; only the thread that
    // drives the test uses it.
    _XDisplay* connection() const;

    std::string name_;
    std::unique_ptr<Process> server_;
    mutable _XDisplay* connection_ = nullptr;
};

}  // namespace e2e
