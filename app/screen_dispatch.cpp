#include "app/screen_dispatch.h"

#include <cstddef>
#include <initializer_list>

namespace {

constexpr ScreenBuild builds[] = {
    SCREEN_BUILD_EMG_PROGRAMMES,     SCREEN_BUILD_CONDITION_APPLICATION, SCREEN_BUILD_INFO,
    SCREEN_BUILD_SESSION_STATISTICS, SCREEN_BUILD_KEYBOARD,              SCREEN_BUILD_STIM_PROGRAMMES,
    SCREEN_BUILD_STIM_CUSTOM_SETTINGS, SCREEN_BUILD_SESSION_START,       SCREEN_BUILD_TEMPLATE_STATISTICS,
    SCREEN_BUILD_WRONG_PASSWORD,
};

// The codes whose screen is switched to by its registry name. The other named screens are not:
// 0, 1 and 9 are left alone, and 73 to 75 show the notice like any unknown code.
constexpr ScreenName byName[] = {
    SCREEN_VOLUMES, SCREEN_EMG_SETTINGS, SCREEN_EMG_GAMES, SCREEN_ABOUT, SCREEN_LANGUAGE_SELECTION, SCREEN_LOCK,
    SCREEN_UNLOCK, SCREEN_MAIN, SCREEN_PRESET, SCREEN_PLACEMENT, SCREEN_SETTINGS, SCREEN_TEMPLATES_SELECTION,
    SCREEN_TEMPLATE_SETTINGS, SCREEN_TEMPLATE_CUSTOM, SCREEN_TIME, SCREEN_DATE, SCREEN_HISTORY, SCREEN_BRIGHTNESS,
    SCREEN_CONFIRMATION, SCREEN_BATTERY_COVER, SCREEN_MASTER_KEY,
};

// The name of the screen of `code` in `screens`, or nullptr.
template <std::size_t N>
const char* nameIn(const ScreenName (&screens)[N], uint8_t code) {
    for (const ScreenName& screen : screens) {
        if (code == screen.code) {
            return screen.name;
        }
    }
    return nullptr;
}

bool leavesScreen(uint8_t code) {
    return code <= 2 || code == 9 || code == 11 || code == 16 || (code >= 48 && code <= 51) ||
           (code >= 54 && code <= 56) || (code >= 76 && code <= 79);
}

}  // namespace

ScreenDispatch screen_dispatchOf(uint8_t code) {
    for (ScreenBuild build : builds) {
        if (code == build) {
            return {nullptr, build};
        }
    }
    if (leavesScreen(code)) {
        return {nullptr, SCREEN_BUILD_NONE};
    }
    for (const char* name :
         {nameIn(byName, code), nameIn(SCREEN_PROGRAM_SELECT, code), nameIn(SCREEN_ELECTRODE, code)}) {
        if (name != nullptr) {
            return {name, SCREEN_BUILD_NONE};
        }
    }
    return {SCREEN_STIMF.name, SCREEN_BUILD_NONE};
}
