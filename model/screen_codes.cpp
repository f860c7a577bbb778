#include "model/screen_codes.h"

#include <cstring>

const ScreenName screen_names[SCREEN_NAME_COUNT] = {
    {"aboutscreen", 8},
    {"batterycoverscreen", 34},
    {"batteryscreen", 1},
    {"brightnessscreen", 32},
    {"confirmationscreen", 33},
    {"datescreen", 30},
    {"deviceinfoscreen", 9},
    {"devicewrongfirmwarescreen", 75},
    {"electrodescreenbodypart0", 64},
    {"electrodescreenbodypart1", 65},
    {"electrodescreenbodypart2", 66},
    {"electrodescreenbodypart3", 67},
    {"electrodescreenbodypart4", 68},
    {"electrodescreenbodypart5", 69},
    {"electrodescreenbodypart6", 70},
    {"electrodescreenbodypart7", 71},
    {"emggames", 6},
    {"emgprogrammes", 3},
    {"emgsettingsscreen", 5},
    {"historyscreen", 31},
    {"languageselectionscreen", 10},
    {"lockscreen", 12},
    {"main", 14},
    {"masterkeyscreen", 36},
    {"noconnectionscreen", SCREEN_CODE_NO_CONNECTION},
    {"placementscreen", 17},
    {"presetscreen", 15},
    {"programselectscreenmode0", 57},
    {"programselectscreenmode1", 58},
    {"programselectscreenmode2", 59},
    {"programselectscreenmode3", 60},
    {"programselectscreenmode5", 61},
    {"programselectscreenmode6", 62},
    {"programselectscreenmode7", 63},
    {"settings", 19},
    {"stimfscreen", 35},
    {"templatecustomscreen", 28},
    {"templatesettingsscreen", 27},
    {"templatesselectionscreen", 25},
    {"timescreen", 29},
    {"unlockscreen", 13},
    {"volumesscreen", 4},
    {"wrongpasswordscreen", 37},
    {"unitstilllockedwarningscreen", 74},
    {"servicescreen", 0},
};

const char* screen_nameOfCode(int code) {
    for (const ScreenName& s : screen_names) {
        if (s.code == code) {
            return s.name;
        }
    }
    return nullptr;
}

int screen_codeOfName(const char* name) {
    if (!name) {
        return -1;
    }
    for (const ScreenName& s : screen_names) {
        if (std::strcmp(s.name, name) == 0) {
            return s.code;
        }
    }
    return -1;
}
