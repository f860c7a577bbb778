/*
 * Lists every named screen once and maps screen codes to registry names, and names back to codes,
 * by linear search over that list.
 */
#include "model/screen_codes.h"

#include <cstring>

// There are 45 entries, one per named screen. Unnamed codes such as SCREEN_CODE_KEYBOARD are left
// out, so lookups of them fail.
const ScreenName screen_names[SCREEN_NAME_COUNT] = {
    SCREEN_MAIN,
    SCREEN_SETTINGS,
    SCREEN_EMG_PROGRAMMES,
    SCREEN_EMG_GAMES,
    SCREEN_PRESET,
    SCREEN_EMG_SETTINGS,
    SCREEN_PLACEMENT,
    SCREEN_ELECTRODE[0],
    SCREEN_ELECTRODE[1],
    SCREEN_ELECTRODE[2],
    SCREEN_ELECTRODE[3],
    SCREEN_ELECTRODE[4],
    SCREEN_ELECTRODE[5],
    SCREEN_ELECTRODE[6],
    SCREEN_ELECTRODE[7],
    SCREEN_PROGRAM_SELECT[0],
    SCREEN_PROGRAM_SELECT[1],
    SCREEN_PROGRAM_SELECT[2],
    SCREEN_PROGRAM_SELECT[3],
    SCREEN_PROGRAM_SELECT[4],
    SCREEN_PROGRAM_SELECT[5],
    SCREEN_PROGRAM_SELECT[6],
    SCREEN_TEMPLATES_SELECTION,
    SCREEN_TEMPLATE_SETTINGS,
    SCREEN_TEMPLATE_CUSTOM,
    SCREEN_HISTORY,
    SCREEN_STIMF,
    SCREEN_DATE,
    SCREEN_TIME,
    SCREEN_BRIGHTNESS,
    SCREEN_VOLUMES,
    SCREEN_LANGUAGE_SELECTION,
    SCREEN_ABOUT,
    SCREEN_SERVICE,
    SCREEN_CONFIRMATION,
    SCREEN_LOCK,
    SCREEN_UNLOCK,
    SCREEN_MASTER_KEY,
    SCREEN_WRONG_PASSWORD,
    SCREEN_UNIT_STILL_LOCKED,
    SCREEN_NO_CONNECTION,
    SCREEN_DEVICE_INFO,
    SCREEN_DEVICE_WRONG_FIRMWARE,
    SCREEN_BATTERY,
    SCREEN_BATTERY_COVER,
};

// The first matching entry wins. A code without a named screen returns nullptr.
const char* screen_nameOfCode(int code) {
    for (const ScreenName& s : screen_names) {
        if (s.code == code) {
            return s.name;
        }
    }
    return nullptr;
}

int screen_codeOfName(const char* name) {
    // This check is needed because strcmp must not receive a null pointer.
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
