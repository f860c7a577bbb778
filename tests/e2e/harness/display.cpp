#include "tests/e2e/harness/display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

uint32_t be32(const std::string& data, size_t offset) {
    const auto* p = reinterpret_cast<const uint8_t*>(data.data() + offset);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

int maskShift(uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Unescapes the quoted value that xprop prints: backslash escapes and octal sequences.
std::string unquoteXprop(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            if (value[i + 1] >= '0' && value[i + 1] <= '7') {
                int code = 0;
                size_t j = i + 1;
                for (int n = 0; n < 3 && j < value.size() && value[j] >= '0' && value[j] <= '7'; ++n, ++j) {
                    code = code * 8 + (value[j] - '0');
                }
                out.push_back(char(code));
                i = j - 1;
            } else {
                out.push_back(value[i + 1]);
                ++i;
            }
        } else {
            out.push_back(value[i]);
        }
    }
    return out;
}

}  // namespace

uint32_t Screenshot::rgb888At(int x, int y) const {
    const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return (uint32_t(rgb[at]) << 16) | (uint32_t(rgb[at + 1]) << 8) | rgb[at + 2];
}

uint16_t Screenshot::rgb565At(int x, int y) const {
    const uint32_t c = rgb888At(x, y);
    return uint16_t((((c >> 19) & 0x1F) << 11) | (((c >> 10) & 0x3F) << 5) | ((c >> 3) & 0x1F));
}

int Screenshot::count565(int x, int y, int w, int h, uint16_t colour) const {
    int n = 0;
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            n += rgb565At(col, row) == colour;
        }
    }
    return n;
}

Screenshot decodeXwd(const std::string& data) {
    Screenshot shot;
    if (data.size() < 100) {
        return shot;
    }
    const uint32_t headerSize = be32(data, 0);
    const uint32_t width = be32(data, 16);
    const uint32_t height = be32(data, 20);
    const uint32_t byteOrder = be32(data, 28);
    const uint32_t bitsPerPixel = be32(data, 44);
    const uint32_t bytesPerLine = be32(data, 48);
    const uint32_t redMask = be32(data, 56);
    const uint32_t greenMask = be32(data, 60);
    const uint32_t blueMask = be32(data, 64);
    const uint32_t colours = be32(data, 76);
    const size_t pixelsAt = size_t(headerSize) + size_t(colours) * 12;
    if (bitsPerPixel != 32 || width == 0 || height == 0 || width > 16384 || height > 16384 ||
        pixelsAt + size_t(bytesPerLine) * height > data.size() || bytesPerLine < width * 4) {
        return shot;
    }
    shot.width = int(width);
    shot.height = int(height);
    shot.rgb.resize(size_t(width) * height * 3);
    const int rs = maskShift(redMask), gs = maskShift(greenMask), bs = maskShift(blueMask);
    for (uint32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(data.data() + pixelsAt + size_t(y) * bytesPerLine);
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + x * 4;
            const uint32_t pixel = byteOrder == 0
                                       ? (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0])
                                       : (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
            uint8_t* out = &shot.rgb[(size_t(y) * width + x) * 3];
            out[0] = uint8_t((pixel & redMask) >> rs);
            out[1] = uint8_t((pixel & greenMask) >> gs);
            out[2] = uint8_t((pixel & blueMask) >> bs);
        }
    }
    return shot;
}

XDisplay::XDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Xvfb writes the display number it chose to the given descriptor once it is ready.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = std::make_unique<Process>("/usr/bin/Xvfb",
                                        std::vector<std::string>{"-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                                 screen, "-nolisten", "tcp", "-noreset"});
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start: " + server_->output());
    }
    name_ = ":" + number;
}

XDisplay::~XDisplay() = default;

std::optional<WindowInfo> XDisplay::geometry(unsigned long id) const {
    const std::string info = runCommand({"xwininfo", "-id", std::to_string(id)}, {{"DISPLAY", name_}});
    std::smatch m;
    WindowInfo w;
    w.id = id;
    auto field = [&](const char* label, int* out) {
        const std::regex re(std::string(label) + R"(:\s+(-?\d+))");
        if (std::regex_search(info, m, re)) {
            *out = std::stoi(m[1]);
            return true;
        }
        return false;
    };
    if (!field("Absolute upper-left X", &w.x) || !field("Absolute upper-left Y", &w.y) || !field("Width", &w.width) ||
        !field("Height", &w.height)) {
        return std::nullopt;
    }
    return w;
}

std::string XDisplay::windowTitle(unsigned long id) const {
    const std::string out =
        runCommand({"xprop", "-id", std::to_string(id), "_NET_WM_NAME"}, {{"DISPLAY", name_}});
    const size_t first = out.find(" = \"");
    const size_t last = out.rfind('"');
    if (first == std::string::npos || last == std::string::npos || last <= first + 3) {
        return "";
    }
    return unquoteXprop(out.substr(first + 4, last - first - 4));
}

std::optional<WindowInfo> XDisplay::findWindow(const std::string& title) const {
    const std::string tree = runCommand({"xwininfo", "-root", "-children"}, {{"DISPLAY", name_}});
    std::istringstream lines(tree);
    std::string line;
    const std::regex idRe(R"(^\s+(0x[0-9a-fA-F]+) )");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, idRe)) {
            continue;
        }
        const unsigned long id = std::stoul(m[1], nullptr, 16);
        if (windowTitle(id) == title) {
            return geometry(id);
        }
    }
    return std::nullopt;
}

std::optional<WindowInfo> XDisplay::waitForWindow(const std::string& title, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (auto found = findWindow(title)) {
            return found;
        }
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

Screenshot XDisplay::screenshot(unsigned long id) const {
    return decodeXwd(runCommand({"xwd", "-silent", "-id", std::to_string(id)}, {{"DISPLAY", name_}}));
}

void XDisplay::key(const std::string& keyName) const {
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
    XSendEvent(dpy, id, False, NoEventMask, &event);
    XFlush(dpy);
    XCloseDisplay(dpy);
}

}  // namespace e2e
