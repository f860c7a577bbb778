#pragma once
// The shared screen script, tests/e2e/screens.devsim, as the build found it: what the device
// sends to show each of its screens, one section per screen (or per variant of a screen). The
// simulator plays it when it is given no script of its own, and its demonstration shows its
// sections.

#include <string_view>

// Where the built-in screen script comes from, for messages.
inline constexpr const char* DEVSIM_SCREEN_SCRIPT_NAME = "the built-in screen script (tests/e2e/screens.devsim)";

std::string_view devsim_screen_script();
