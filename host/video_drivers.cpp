/*
 * Builds the list of video drivers that SDL should try. When SDL_VIDEODRIVER is set or a Wayland
 * socket may exist, the list is empty and SDL chooses. Otherwise it holds every driver SDL reports
 * except wayland, offscreen and dummy. Reachability only checks that the socket path exists.
 */
#include "host/video_drivers.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <SDL.h>

namespace {

bool given(const char* value) { return value != nullptr && *value != '\0'; }

// The error_code overload makes a permission or I/O error count as absent instead of throwing.
bool present(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace

bool host_waylandReachable(const char* waylandSocket, const char* waylandDisplay, const char* runtimeDir) {
    if (given(waylandSocket)) {
        return true;
    }
    // Example: with WAYLAND_DISPLAY unset and XDG_RUNTIME_DIR "/run/x", the path checked is
    // "/run/x/wayland-0".
    const std::filesystem::path name = given(waylandDisplay) ? waylandDisplay : "wayland-0";
    if (name.is_absolute()) {
        return present(name);
    }
    // The library takes only an absolute runtime directory.
    return given(runtimeDir) && runtimeDir[0] == '/' && present(std::filesystem::path(runtimeDir) / name);
}

std::string host_videoDriversToTry() {
    if (given(std::getenv("SDL_VIDEODRIVER")) ||
        host_waylandReachable(std::getenv("WAYLAND_SOCKET"), std::getenv("WAYLAND_DISPLAY"),
                              std::getenv("XDG_RUNTIME_DIR"))) {
        return {};
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        // Example: if SDL reports x11, wayland and dummy, the result is "x11".
        if (driver == nullptr || std::strcmp(driver, "wayland") == 0 || std::strcmp(driver, "offscreen") == 0 ||
            std::strcmp(driver, "dummy") == 0) {
            continue;
        }
        if (!drivers.empty()) {
            drivers += ',';
        }
        drivers += driver;
    }
    return drivers;
}
