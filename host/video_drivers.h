#pragma once
// Which of SDL's video drivers the display tries. A Wayland compositor that is not there is not
// tried: the Wayland client library would complain on standard error before the program could
// say plainly that it has no display.

#include <string>

// Whether a Wayland compositor may be reached, looked for as the Wayland client library looks:
// a socket handed over in WAYLAND_SOCKET, else the socket WAYLAND_DISPLAY names (default
// "wayland-0"), as an absolute path or in XDG_RUNTIME_DIR. Null or empty values count as unset.
bool host_waylandReachable(const char* waylandSocket, const char* waylandDisplay, const char* runtimeDir);

// The video drivers to try, comma-separated: empty (the user's choice in SDL_VIDEODRIVER, or
// SDL's own) when the user names a driver or a Wayland compositor may be reached, otherwise every
// driver SDL has but Wayland and the two that draw nowhere. Reads the environment; call before SDL_Init, on the display thread.
std::string host_videoDriversToTry();
