#pragma once
// What the mirror does when the device reports a screen code other than the one on show: nothing,
// switch to a registry name, or build a screen that needs arguments from the record or the model
// (the application builds those, see app/application_screen_dispatch.cpp). Names and codes come
// from model/screen_codes.h.

#include <cstdint>

#include "model/screen_codes.h"

// Screens the application builds itself, named after the device screen code that asks for them.
enum ScreenBuild : uint8_t {
    SCREEN_BUILD_NONE = 0,
    SCREEN_BUILD_EMG_PROGRAMMES = SCREEN_EMG_PROGRAMMES.code,
    SCREEN_BUILD_CONDITION_APPLICATION = SCREEN_CODE_CONDITION_APPLICATION,
    SCREEN_BUILD_INFO = SCREEN_CODE_INFO,
    SCREEN_BUILD_SESSION_STATISTICS = SCREEN_CODE_SESSION_STATISTICS,
    SCREEN_BUILD_KEYBOARD = SCREEN_CODE_KEYBOARD,
    SCREEN_BUILD_STIM_PROGRAMMES = SCREEN_CODE_STIM_PROGRAMMES,
    SCREEN_BUILD_STIM_CUSTOM_SETTINGS = SCREEN_CODE_STIM_CUSTOM_SETTINGS,
    SCREEN_BUILD_SESSION_START = SCREEN_CODE_SESSION,
    SCREEN_BUILD_TEMPLATE_STATISTICS = SCREEN_CODE_TEMPLATE_STATISTICS,
    SCREEN_BUILD_WRONG_PASSWORD = SCREEN_WRONG_PASSWORD.code,
};

struct ScreenDispatch {
    const char* name;   // the registry name to switch to, or nullptr
    ScreenBuild build;  // the screen to build, or SCREEN_BUILD_NONE
};

// The reaction to device screen code `code`. Neither a name nor a build: leave the screen.
ScreenDispatch screen_dispatchOf(uint8_t code);
