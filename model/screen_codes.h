#pragma once
// The device screen codes and the registry names of the screens: the one table that the screen
// classes (their code), the model's registry (app/screen_registry.cpp: one line per screen, its
// name from here), the application's dispatch (app/screen_dispatch.cpp) and the tests read.
// A screen that is added takes its name and code from here.

#include <cstdint>

struct ScreenName {
    const char* name;
    uint8_t code;
};

// Screens with a registry name.
inline constexpr ScreenName SCREEN_MAIN{"main", 14};
inline constexpr ScreenName SCREEN_SETTINGS{"settings", 19};
inline constexpr ScreenName SCREEN_EMG_PROGRAMMES{"emgprogrammes", 3};
inline constexpr ScreenName SCREEN_EMG_GAMES{"emggames", 6};
inline constexpr ScreenName SCREEN_PRESET{"presetscreen", 15};
inline constexpr ScreenName SCREEN_EMG_SETTINGS{"emgsettingsscreen", 5};
inline constexpr ScreenName SCREEN_PLACEMENT{"placementscreen", 17};
// One electrode screen per body area 0..7.
inline constexpr ScreenName SCREEN_ELECTRODE[8] = {
    {"electrodescreenbodypart0", 64}, {"electrodescreenbodypart1", 65}, {"electrodescreenbodypart2", 66},
    {"electrodescreenbodypart3", 67}, {"electrodescreenbodypart4", 68}, {"electrodescreenbodypart5", 69},
    {"electrodescreenbodypart6", 70}, {"electrodescreenbodypart7", 71},
};
// One programme selection screen per mode of SCREEN_PROGRAM_SELECT_MODES.
inline constexpr int SCREEN_PROGRAM_SELECT_MODES[7] = {0, 1, 2, 3, 5, 6, 7};
inline constexpr ScreenName SCREEN_PROGRAM_SELECT[7] = {
    {"programselectscreenmode0", 57}, {"programselectscreenmode1", 58}, {"programselectscreenmode2", 59},
    {"programselectscreenmode3", 60}, {"programselectscreenmode5", 61}, {"programselectscreenmode6", 62},
    {"programselectscreenmode7", 63},
};
inline constexpr ScreenName SCREEN_TEMPLATES_SELECTION{"templatesselectionscreen", 25};
inline constexpr ScreenName SCREEN_TEMPLATE_SETTINGS{"templatesettingsscreen", 27};
inline constexpr ScreenName SCREEN_TEMPLATE_CUSTOM{"templatecustomscreen", 28};
inline constexpr ScreenName SCREEN_HISTORY{"historyscreen", 31};
// The device's fixed notice, shown for every code without a screen of its own.
inline constexpr ScreenName SCREEN_STIMF{"stimfscreen", 35};
inline constexpr ScreenName SCREEN_DATE{"datescreen", 30};
inline constexpr ScreenName SCREEN_TIME{"timescreen", 29};
inline constexpr ScreenName SCREEN_BRIGHTNESS{"brightnessscreen", 32};
inline constexpr ScreenName SCREEN_VOLUMES{"volumesscreen", 4};
inline constexpr ScreenName SCREEN_LANGUAGE_SELECTION{"languageselectionscreen", 10};
inline constexpr ScreenName SCREEN_ABOUT{"aboutscreen", 8};
inline constexpr ScreenName SCREEN_SERVICE{"servicescreen", 0};
inline constexpr ScreenName SCREEN_CONFIRMATION{"confirmationscreen", 33};
inline constexpr ScreenName SCREEN_LOCK{"lockscreen", 12};
inline constexpr ScreenName SCREEN_UNLOCK{"unlockscreen", 13};
inline constexpr ScreenName SCREEN_MASTER_KEY{"masterkeyscreen", 36};
inline constexpr ScreenName SCREEN_WRONG_PASSWORD{"wrongpasswordscreen", 37};
inline constexpr ScreenName SCREEN_UNIT_STILL_LOCKED{"unitstilllockedwarningscreen", 74};
inline constexpr ScreenName SCREEN_NO_CONNECTION{"noconnectionscreen", 73};
inline constexpr ScreenName SCREEN_DEVICE_INFO{"deviceinfoscreen", 9};
inline constexpr ScreenName SCREEN_DEVICE_WRONG_FIRMWARE{"devicewrongfirmwarescreen", 75};
inline constexpr ScreenName SCREEN_BATTERY{"batteryscreen", 1};
inline constexpr ScreenName SCREEN_BATTERY_COVER{"batterycoverscreen", 34};

// Screens without a registry name, always built with their arguments.
inline constexpr uint8_t SCREEN_CODE_CONDITION_APPLICATION = 7;
inline constexpr uint8_t SCREEN_CODE_INFO = 18;
inline constexpr uint8_t SCREEN_CODE_SESSION_STATISTICS = 20;
inline constexpr uint8_t SCREEN_CODE_KEYBOARD = 21;
inline constexpr uint8_t SCREEN_CODE_STIM_PROGRAMMES = 22;
inline constexpr uint8_t SCREEN_CODE_STIM_CUSTOM_SETTINGS = 23;
inline constexpr uint8_t SCREEN_CODE_SESSION = 24;
inline constexpr uint8_t SCREEN_CODE_TEMPLATE_STATISTICS = 26;

constexpr int SCREEN_NAME_COUNT = 45;

// Every screen with a registry name, in the order the model registers them.
extern const ScreenName screen_names[SCREEN_NAME_COUNT];

// The registry name of the screen carrying `code`, or nullptr when no named screen does.
const char* screen_nameOfCode(int code);

// The code of the named screen, or -1 for a name that is not in the table.
int screen_codeOfName(const char* name);
