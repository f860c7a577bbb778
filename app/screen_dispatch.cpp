#include "app/screen_dispatch.h"

namespace {

// Codes below 38 one by one; nullptr with no build means "leave the screen".
constexpr ScreenDispatch lowCodes[38] = {
    {nullptr, SCREEN_BUILD_NONE},                            // 0
    {nullptr, SCREEN_BUILD_NONE},                            // 1
    {nullptr, SCREEN_BUILD_NONE},                            // 2
    {nullptr, SCREEN_BUILD_EMG_PROGRAMMES},                  // 3
    {"volumesscreen", SCREEN_BUILD_NONE},                    // 4
    {"emgsettingsscreen", SCREEN_BUILD_NONE},                // 5
    {"emggames", SCREEN_BUILD_NONE},                         // 6
    {nullptr, SCREEN_BUILD_CONDITION_APPLICATION},           // 7
    {"aboutscreen", SCREEN_BUILD_NONE},                      // 8
    {nullptr, SCREEN_BUILD_NONE},                            // 9
    {"languageselectionscreen", SCREEN_BUILD_NONE},          // 10
    {nullptr, SCREEN_BUILD_NONE},                            // 11
    {"lockscreen", SCREEN_BUILD_NONE},                       // 12
    {"unlockscreen", SCREEN_BUILD_NONE},                     // 13
    {"main", SCREEN_BUILD_NONE},                             // 14
    {"presetscreen", SCREEN_BUILD_NONE},                     // 15
    {nullptr, SCREEN_BUILD_NONE},                            // 16
    {"placementscreen", SCREEN_BUILD_NONE},                  // 17
    {nullptr, SCREEN_BUILD_INFO},                            // 18
    {"settings", SCREEN_BUILD_NONE},                         // 19
    {nullptr, SCREEN_BUILD_SESSION_STATISTICS},              // 20
    {nullptr, SCREEN_BUILD_KEYBOARD},                        // 21
    {nullptr, SCREEN_BUILD_STIM_PROGRAMMES},                 // 22
    {nullptr, SCREEN_BUILD_STIM_CUSTOM_SETTINGS},            // 23
    {nullptr, SCREEN_BUILD_SESSION_START},                   // 24
    {"templatesselectionscreen", SCREEN_BUILD_NONE},         // 25
    {nullptr, SCREEN_BUILD_TEMPLATE_STATISTICS},             // 26
    {"templatesettingsscreen", SCREEN_BUILD_NONE},           // 27
    {"templatecustomscreen", SCREEN_BUILD_NONE},             // 28
    {"timescreen", SCREEN_BUILD_NONE},                       // 29
    {"datescreen", SCREEN_BUILD_NONE},                       // 30
    {"historyscreen", SCREEN_BUILD_NONE},                    // 31
    {"brightnessscreen", SCREEN_BUILD_NONE},                 // 32
    {"confirmationscreen", SCREEN_BUILD_NONE},               // 33
    {"batterycoverscreen", SCREEN_BUILD_NONE},               // 34
    {SCREEN_NAME_WARNING, SCREEN_BUILD_NONE},                // 35
    {"masterkeyscreen", SCREEN_BUILD_NONE},                  // 36
    {nullptr, SCREEN_BUILD_WRONG_PASSWORD},                  // 37
};

constexpr const char* programSelectNames[7] = {
    "programselectscreenmode0", "programselectscreenmode1", "programselectscreenmode2", "programselectscreenmode3",
    "programselectscreenmode5", "programselectscreenmode6", "programselectscreenmode7",
};

constexpr const char* electrodeNames[8] = {
    "electrodescreenbodypart0", "electrodescreenbodypart1", "electrodescreenbodypart2", "electrodescreenbodypart3",
    "electrodescreenbodypart4", "electrodescreenbodypart5", "electrodescreenbodypart6", "electrodescreenbodypart7",
};

bool leavesScreen(uint8_t code) {
    return (code >= 48 && code <= 51) || (code >= 54 && code <= 56) || (code >= 76 && code <= 79);
}

}  // namespace

ScreenDispatch screen_dispatchOf(uint8_t code) {
    if (code < 38) {
        return lowCodes[code];
    }
    if (leavesScreen(code)) {
        return {nullptr, SCREEN_BUILD_NONE};
    }
    if (code >= 57 && code <= 63) {
        return {programSelectNames[code - 57], SCREEN_BUILD_NONE};
    }
    if (code >= 64 && code <= 71) {
        return {electrodeNames[code - 64], SCREEN_BUILD_NONE};
    }
    return {SCREEN_NAME_WARNING, SCREEN_BUILD_NONE};
}
