// Whether the display tries a Wayland compositor: only when the Wayland library could find one,
// so that a machine without any display hears the program's own line first.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/video_drivers.h"

namespace {

TEST(VideoDrivers, AWaylandCompositorIsLookedForWhereTheWaylandLibraryLooks) {
    const std::filesystem::path runtime =
        std::filesystem::temp_directory_path() / ("mirror-wayland-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    std::ofstream(runtime / "wayland-0").put('\n');
    std::ofstream(runtime / "wayland-7").put('\n');
    const std::string dir = runtime.string();
    const std::string absolute = (runtime / "wayland-7").string();
    const std::string absoluteMissing = (runtime / "wayland-9").string();
    // The same directory as a relative path from here: it holds the socket, but does not count.
    const std::string relative = std::filesystem::relative(runtime).string();

    struct Case {
        const char* socket;
        const char* display;
        const char* runtimeDir;
        bool reachable;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},                     // nothing set: the machine of a service
        {nullptr, nullptr, "", false},                          // an empty runtime directory is none
        {nullptr, nullptr, dir.c_str(), true},                  // the default name in the runtime directory
        {nullptr, "", dir.c_str(), true},                       // an empty name is the default one
        {nullptr, "wayland-7", dir.c_str(), true},              // a name of the user's
        {nullptr, "wayland-9", dir.c_str(), false},             // a name with no socket
        {nullptr, "wayland-0", relative.c_str(), false},        // the library takes only an absolute directory
        {nullptr, absolute.c_str(), nullptr, true},             // an absolute socket needs no runtime directory
        {nullptr, absoluteMissing.c_str(), dir.c_str(), false}, // ... and must exist
        {"5", nullptr, nullptr, true},                          // a socket handed over
        {"", "wayland-9", dir.c_str(), false},                  // an empty handed-over socket is none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("WAYLAND_SOCKET=") + (c.socket ? c.socket : "<unset>") +
                     " WAYLAND_DISPLAY=" + (c.display ? c.display : "<unset>") +
                     " XDG_RUNTIME_DIR=" + (c.runtimeDir ? c.runtimeDir : "<unset>"));
        EXPECT_EQ(host_waylandReachable(c.socket, c.display, c.runtimeDir), c.reachable);
    }
    std::filesystem::remove_all(runtime);
}

}  // namespace
