/*
 * Runs a private Xvfb server and reads windows, titles and pixels through one lazily opened Xlib
 * connection, while input goes through xdotool and pictures through ImageMagick's convert. The
 * constructor learns the display number from a pipe that Xvfb writes to. connection() opens the
 * connection on first use, after installing an error handler so that a failed query returns an
 * empty result instead of ending the test. findWindow searches the root's children by title, and
 * geometry turns a match into screen coordinates. screenshot turns the window's 32-bit image into
 * the packed RGB that rgb565At and count565 read.
 */
#include "tests/e2e/harness/display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

// Counts the zero bits below the mask's lowest set bit, so 0xFF0000 gives 16 and a masked pixel
// shifted right by it lands in 0..255; a zero mask gives 0.
int maskShift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The window system's errors about a window that went away (a program that ended) are answered
// by the query that caused them, not by ending the test.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

uint32_t Screenshot::rgb888At(int x, int y) const {
    // x and y must lie inside the picture, since nothing here checks them.
    const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return (uint32_t(rgb[at]) << 16) | (uint32_t(rgb[at + 1]) << 8) | rgb[at + 2];
}

uint16_t Screenshot::rgb565At(int x, int y) const {
    const uint32_t c = rgb888At(x, y);
    // Keeps the top 5, 6 and 5 bits of red, green and blue: 0x202020 gives 4, 8 and 4, packed as
    // 0x2104, the screens' background.
    return uint16_t((((c >> 19) & 0x1F) << 11) | (((c >> 10) & 0x3F) << 5) | ((c >> 3) & 0x1F));
}

// Visits every pixel of the w by h rectangle from (x, y), which must lie inside the picture; a w
// or h of 0 gives 0.
int Screenshot::count565(int x, int y, int w, int h, uint16_t colour) const {
    int n = 0;
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            n += rgb565At(col, row) == colour;
        }
    }
    return n;
}

bool Screenshot::writePng(const std::string& path) const {
    if (empty()) {
        return false;
    }
    // Writes a binary PPM next to the target for convert to read, and the inner scope closes and
    // flushes it before convert runs.
    const std::string raw = path + ".ppm";
    {
        std::ofstream out(raw, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        out.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
        if (!out) {
            return false;
        }
    }
    std::error_code ignored;
    // Any old PNG is removed first, so exists() below reports only what this conversion wrote;
    // convert's own status is not looked at.
    std::filesystem::remove(path, ignored);
    runCommand({"convert", raw, path});
    std::filesystem::remove(raw, ignored);
    return std::filesystem::exists(path);
}

std::string keepPicture(const Screenshot& shot, const std::string& name) {
    // Turning '/' into '.' keeps a name like "gallery/19" as one file in the folder instead of a
    // subdirectory.
    std::string file = name;
    for (char& c : file) {
        if (c == '/') {
            c = '.';
        }
    }
    const std::filesystem::path dir = std::filesystem::path(MIRROR_BINARY_DIR) / "e2e-pictures";
    std::error_code error;
    // Errors creating the folder are ignored; writePng then fails, and the returned message says
    // so.
    std::filesystem::create_directories(dir, error);
    const std::string path = (dir / (file + ".png")).string();
    return shot.writePng(path) ? path : "(no picture: " + path + " could not be written)";
}

XDisplay::XDisplay(int width, int height) {
    int fds[2];
    // The pipe's write end is passed to Xvfb by its number through -displayfd, so the child must
    // inherit that descriptor.
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Xvfb writes the display number it chose to the given descriptor once it is ready.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = std::make_unique<Process>("/usr/bin/Xvfb",
                                        std::vector<std::string>{"-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                                 screen, "-nolisten", "tcp", "-noreset"});
    // The parent closes its copy of the write end, so the read below sees end of file when Xvfb
    // exits without writing instead of blocking.
    close(fds[1]);
    std::string number;
    char c = 0;
    // Reads the display number up to the newline, so "3\n" gives the name ":3".
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start: " + server_->output());
    }
    name_ = ":" + number;
}

XDisplay::~XDisplay() {
    if (connection_ != nullptr) {
        XCloseDisplay(connection_);
    }
}

Display* XDisplay::connection() const {
    if (connection_ == nullptr) {
        // The handler is installed once per process, before the first connection is opened, and
        // serves every display after it.
        static const bool handlerSet = [] { return XSetErrorHandler(ignoreXError), true; }();
        (void)handlerSet;
        // A failed open leaves connection_ null, so the next call tries again, and callers treat
        // null as no answer.
        connection_ = XOpenDisplay(name_.c_str());
    }
    return connection_;
}

std::optional<WindowInfo> XDisplay::geometry(unsigned long id) const {
    Display* dpy = connection();
    XWindowAttributes attributes{};
    if (dpy == nullptr || XGetWindowAttributes(dpy, Window(id), &attributes) == 0) {
        return std::nullopt;
    }
    // The outer corner on the screen, as xwininfo gives it.
    int x = 0, y = 0;
    Window child = 0;
    // Translating the point just outside the border gives the window's outer corner in root
    // coordinates.
    if (!XTranslateCoordinates(dpy, Window(id), attributes.root, -attributes.border_width, -attributes.border_width, &x,
                               &y, &child)) {
        return std::nullopt;
    }
    return WindowInfo{id, x, y, attributes.width, attributes.height};
}

std::string XDisplay::windowTitle(unsigned long id) const {
    Display* dpy = connection();
    if (dpy == nullptr) {
        return "";
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const Atom name = XInternAtom(dpy, "_NET_WM_NAME", False);
    // Reads at most 1024 32-bit units (4096 bytes) of the title, so a longer title is cut off.
    if (XGetWindowProperty(dpy, Window(id), name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                           &value) != Success ||
        value == nullptr) {
        return "";
    }
    // Only 8-bit data is taken as text, and any other format gives an empty title.
    const std::string title = format == 8 ? std::string(reinterpret_cast<const char*>(value), count) : "";
    XFree(value);
    return title;
}

std::optional<WindowInfo> XDisplay::findWindow(const std::string& title) const {
    Display* dpy = connection();
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (dpy == nullptr || XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<WindowInfo> found;
    // Stops at the first matching child, and only direct children of the root window are searched.
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (windowTitle(children[i]) == title) {
            found = geometry(children[i]);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

std::optional<WindowInfo> XDisplay::waitForWindow(const std::string& title, std::chrono::milliseconds timeout) const {
    std::optional<WindowInfo> found;
    // Polls every 100 ms and keeps the last result, so the caller gets the window, or nullopt once
    // `timeout` has passed.
    waitUntil([&] { return (found = findWindow(title)).has_value(); }, timeout, 100ms);
    return found;
}

Screenshot XDisplay::screenshot(unsigned long id) const {
    Screenshot shot;
    Display* dpy = connection();
    XWindowAttributes attributes{};
    // A window that is unmapped or has gone away gives an empty screenshot, which waitForScreen
    // treats as not shown yet.
    if (dpy == nullptr || XGetWindowAttributes(dpy, Window(id), &attributes) == 0 || attributes.map_state != IsViewable) {
        return shot;
    }
    XImage* image = XGetImage(dpy, Window(id), 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                              ZPixmap);
    if (image == nullptr) {
        return shot;
    }
    // Only 32 bits a pixel with rows of at least 4 times the width in bytes are converted; any
    // other format leaves the screenshot empty.
    if (image->bits_per_pixel == 32 && image->width > 0 && image->height > 0 &&
        image->bytes_per_line >= image->width * 4) {
        shot.width = image->width;
        shot.height = image->height;
        shot.rgb.resize(size_t(shot.width) * size_t(shot.height) * 3);
        const int rs = maskShift(image->red_mask), gs = maskShift(image->green_mask), bs = maskShift(image->blue_mask);
        for (int y = 0; y < shot.height; ++y) {
            const auto* row = reinterpret_cast<const uint8_t*>(image->data) + size_t(y) * size_t(image->bytes_per_line);
            uint8_t* out = &shot.rgb[size_t(y) * size_t(shot.width) * 3];
            for (int x = 0; x < shot.width; ++x, out += 3) {
                const uint8_t* p = row + size_t(x) * 4;
                // Builds the 32-bit pixel in the image's byte order before masking, so the masks
                // apply the same way on either byte order.
                const unsigned long pixel =
                    image->byte_order == LSBFirst
                        ? (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0])
                        : (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
                // On the 24-bit screen this display starts, each mask is 8 bits wide, so the
                // shifted channel fits a byte.
                out[0] = uint8_t((pixel & image->red_mask) >> rs);
                out[1] = uint8_t((pixel & image->green_mask) >> gs);
                out[2] = uint8_t((pixel & image->blue_mask) >> bs);
            }
        }
    }
    XDestroyImage(image);
    return shot;
}

void XDisplay::key(const std::string& keyName) const {
    // xdotool finds this display through DISPLAY in its environment, not through the test's
    // connection.
    runCommand({"xdotool", "key", keyName}, {{"DISPLAY", name_}});
}

void XDisplay::mouseMove(int screenX, int screenY) const {
    runCommand({"xdotool", "mousemove", std::to_string(screenX), std::to_string(screenY)}, {{"DISPLAY", name_}});
}

void XDisplay::mouseDown() const {
    runCommand({"xdotool", "mousedown", "1"}, {{"DISPLAY", name_}});
}

void XDisplay::mouseUp() const {
    runCommand({"xdotool", "mouseup", "1"}, {{"DISPLAY", name_}});
}

void XDisplay::closeWindow(unsigned long id) const {
    // Uses a connection of its own, closed after the flush, instead of the shared one.
    Display* dpy = XOpenDisplay(name_.c_str());
    if (dpy == nullptr) {
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, X delivers the message to the client that created the window.
    XSendEvent(dpy, id, False, NoEventMask, &event);
    XFlush(dpy);
    XCloseDisplay(dpy);
}

}  // namespace e2e
