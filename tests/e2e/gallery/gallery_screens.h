#pragma once
// Screens the mirror has but never shows for the device's screen codes: the service screen
// (the About screen's hidden counter, which nothing here counts up, is its only door), the
// battery and device-information notices (codes the application ignores) and the still-locked
// and wrong-firmware notices (codes that lead to the fixed notice). The gallery's builds of the
// relay programs (tests/e2e/programs/mirror_gallery_build.cpp) show each of them for the code
// below, so that the gallery has a picture of them; the service screen's own code, 0, never
// reaches the screen dispatch, so it takes the spare code 2.

#include <string>

#include "model/screen_codes.h"

struct GalleryExtraScreen {
    int code;
    const char* name;
};

inline constexpr GalleryExtraScreen GALLERY_EXTRA_SCREENS[] = {
    {SCREEN_BATTERY.code, SCREEN_BATTERY.name},
    {2, SCREEN_SERVICE.name},
    {SCREEN_DEVICE_INFO.code, SCREEN_DEVICE_INFO.name},
    {SCREEN_UNIT_STILL_LOCKED.code, SCREEN_UNIT_STILL_LOCKED.name},
    {SCREEN_DEVICE_WRONG_FIRMWARE.code, SCREEN_DEVICE_WRONG_FIRMWARE.name},
};

// The registry name a gallery build shows for `code` beyond the mirror's own dispatch, or nullptr.
inline const char* gallery_extraScreen(int code) {
    for (const GalleryExtraScreen& extra : GALLERY_EXTRA_SCREENS) {
        if (extra.code == code) {
            return extra.name;
        }
    }
    return nullptr;
}

// A gallery build of a relay program is named after it with this suffix.
inline constexpr const char* GALLERY_BUILD_SUFFIX = "_gallery";

inline bool gallery_isGalleryBuild(const std::string& program) {
    const std::string suffix = GALLERY_BUILD_SUFFIX;
    return program.size() > suffix.size() && program.compare(program.size() - suffix.size(), suffix.size(), suffix) == 0;
}
