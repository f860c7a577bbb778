// The factories of the model's named screens, in one place: one line per screen class, its
// registry name from model/screen_codes.h (the class takes its code from there too). Each
// builds a fresh screen of its class with the model as the first constructor argument, followed
// by the fixed arguments shown. A screen class that is not built yet stays commented out here:
// asking for its name prints "missing screen: <name>".
//
// The model's members that need the screen classes are defined here, above the screens, so that
// the model itself knows none of them.

#include "model/dorna_manager.h"
#include "model/screen_codes.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_state.h"
#include "screens/programs/electrode_screen.h"
#include "screens/programs/emg_games.h"
#include "screens/programs/emg_programmes.h"
#include "screens/programs/emg_settings_screen.h"
#include "screens/programs/history_screen.h"
#include "screens/programs/main_screen.h"
#include "screens/programs/placement_screen.h"
#include "screens/programs/preset_screen.h"
#include "screens/programs/program_select_screen.h"
#include "screens/programs/template_custom.h"
#include "screens/programs/template_settings_screen.h"
#include "screens/programs/templates_selection_screen.h"
#include "screens/system/about_screen.h"
#include "screens/system/battery_cover_screen.h"
#include "screens/system/battery_screen.h"
#include "screens/system/brightness_screen.h"
#include "screens/system/confirmation_screen.h"
#include "screens/system/date_screen.h"
#include "screens/system/device_info_screen.h"
#include "screens/system/device_wrong_firmware_screen.h"
#include "screens/system/language_selection_screen.h"
#include "screens/system/lock_screen.h"
#include "screens/system/master_key_screen.h"
#include "screens/system/no_connection_screen.h"
#include "screens/system/service_screen.h"
#include "screens/system/settings_screen.h"
#include "screens/system/stimf_screen.h"
#include "screens/system/time_screen.h"
#include "screens/system/unit_still_locked_warning_screen.h"
#include "screens/system/unlock_screen.h"
#include "screens/system/volumes_screen.h"
#include "screens/system/wrong_password_screen.h"
#include "widgets/dorna_screen.h"

void DornaManager::registerScreens() {
    registerScreenWith<MainScreen, DornaManager&>(SCREEN_MAIN.name, *this);
    registerScreenWith<SettingsScreen, DornaManager&>(SCREEN_SETTINGS.name, *this);
    registerScreenWith<EMGProgrammes, DornaManager&>(SCREEN_EMG_PROGRAMMES.name, *this);
    registerScreenWith<EMGGames, DornaManager&>(SCREEN_EMG_GAMES.name, *this);
    registerScreenWith<PresetScreen, DornaManager&>(SCREEN_PRESET.name, *this);
    registerScreenWith<EmgSettingsScreen, DornaManager&>(SCREEN_EMG_SETTINGS.name, *this);
    registerScreenWith<PlacementScreen, DornaManager&>(SCREEN_PLACEMENT.name, *this);
    // Body area, then code.
    for (int area = 0; area < 8; ++area) {
        registerScreenWith<ElectrodeScreen, DornaManager&, int, unsigned char>(
            SCREEN_ELECTRODE[area].name, *this, area, SCREEN_ELECTRODE[area].code);
    }
    // Mode, then code.
    for (int i = 0; i < 7; ++i) {
        registerScreenWith<ProgramSelectScreen, DornaManager&, int, unsigned char>(
            SCREEN_PROGRAM_SELECT[i].name, *this, SCREEN_PROGRAM_SELECT_MODES[i], SCREEN_PROGRAM_SELECT[i].code);
    }
    registerScreenWith<TemplatesSelectionScreen, DornaManager&>(SCREEN_TEMPLATES_SELECTION.name, *this);
    registerScreenWith<TemplateSettingsScreen, DornaManager&>(SCREEN_TEMPLATE_SETTINGS.name, *this);
    registerScreenWith<TemplateCustom, DornaManager&>(SCREEN_TEMPLATE_CUSTOM.name, *this);
    registerScreenWith<HistoryScreen, DornaManager&>(SCREEN_HISTORY.name, *this);
    registerScreenWith<StimFScreen, DornaManager&>(SCREEN_STIMF.name, *this);
    registerScreenWith<DateScreen, DornaManager&>(SCREEN_DATE.name, *this);
    registerScreenWith<TimeScreen, DornaManager&>(SCREEN_TIME.name, *this);
    registerScreenWith<BrightnessScreen, DornaManager&>(SCREEN_BRIGHTNESS.name, *this);
    registerScreenWith<VolumesScreen, DornaManager&>(SCREEN_VOLUMES.name, *this);
    registerScreenWith<LanguageSelectionScreen, DornaManager&>(SCREEN_LANGUAGE_SELECTION.name, *this);
    registerScreenWith<AboutScreen, DornaManager&>(SCREEN_ABOUT.name, *this);
    registerScreenWith<ServiceScreen, DornaManager&>(SCREEN_SERVICE.name, *this);
    registerScreenWith<ConfirmationScreen, DornaManager&>(SCREEN_CONFIRMATION.name, *this);
    registerScreenWith<LockScreen, DornaManager&>(SCREEN_LOCK.name, *this);
    registerScreenWith<UnlockScreen, DornaManager&>(SCREEN_UNLOCK.name, *this);
    registerScreenWith<MasterKeyScreen, DornaManager&, bool>(SCREEN_MASTER_KEY.name, *this, false);
    registerScreenWith<WrongPasswordScreen, DornaManager&, unsigned char>(SCREEN_WRONG_PASSWORD.name, *this, 0);
    registerScreenWith<UnitStillLockedWarningScreen, DornaManager&>(SCREEN_UNIT_STILL_LOCKED.name, *this);
    registerScreenWith<NoConnectionScreen, DornaManager&>(SCREEN_NO_CONNECTION.name, *this);
    // The control board's version is read when the screen is built, not now.
    registerScreenWith<DeviceInfoScreen, DornaManager&, uint8_t&, int>(SCREEN_DEVICE_INFO.name, *this,
                                                                       kqdev.control_board_version,
                                                                       DeviceInfoScreen::REQUIRED_VERSION);
    registerScreenWith<DeviceWrongFirmwareScreen, DornaManager&>(SCREEN_DEVICE_WRONG_FIRMWARE.name, *this);
    registerScreenWith<BatteryScreen, DornaManager&>(SCREEN_BATTERY.name, *this);
    registerScreenWith<BatteryCoverScreen, DornaManager&>(SCREEN_BATTERY_COVER.name, *this);
}

unsigned char TestDornaManager::currentScreenId() {
    DornaScreen::Ptr top = currentScreen<DornaScreen>();
    return top ? top->screenId : 0;
}
