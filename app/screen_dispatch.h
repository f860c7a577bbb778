#pragma once
// What the mirror does when the device reports a screen code other than the one on show: nothing,
// switch to a registry name, or build a screen that needs arguments from the record or the model
// (the application builds those, see app/application_screen_dispatch.cpp).

#include <cstdint>

// Screens the application builds itself, named after the device screen code that asks for them.
enum ScreenBuild : uint8_t {
    SCREEN_BUILD_NONE = 0,
    SCREEN_BUILD_EMG_PROGRAMMES = 3,
    SCREEN_BUILD_CONDITION_APPLICATION = 7,
    SCREEN_BUILD_INFO = 18,
    SCREEN_BUILD_SESSION_STATISTICS = 20,
    SCREEN_BUILD_KEYBOARD = 21,
    SCREEN_BUILD_STIM_PROGRAMMES = 22,
    SCREEN_BUILD_STIM_CUSTOM_SETTINGS = 23,
    SCREEN_BUILD_SESSION_START = 24,
    SCREEN_BUILD_TEMPLATE_STATISTICS = 26,
    SCREEN_BUILD_WRONG_PASSWORD = 37,
};

struct ScreenDispatch {
    const char* name;   // the registry name to switch to, or nullptr
    ScreenBuild build;  // the screen to build, or SCREEN_BUILD_NONE
};

// The device's warning screen, shown for every code without a screen of its own.
constexpr const char* SCREEN_NAME_WARNING = "stimfscreen";

// The reaction to device screen code `code`. Neither a name nor a build: leave the screen.
ScreenDispatch screen_dispatchOf(uint8_t code);
