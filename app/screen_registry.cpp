// The factories of the model's named screens, in one place. Each line builds a fresh screen of
// its class with the model as the first constructor argument, followed by the fixed arguments
// shown. The names and codes are those of model/screen_codes.h. A screen class that is not built
// yet stays commented out here: asking for its name prints "missing screen: <name>".
//
// The model's members that need the screen classes are defined here, above the screens, so that
// the model itself knows none of them.

#include "model/dorna_manager.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_state.h"
#include "screens/system/no_connection_screen.h"
#include "widgets/dorna_screen.h"

#include <string>

void DornaManager::registerScreens() {
    // registerScreenWith<AboutScreen, DornaManager&>("aboutscreen", *this);
    // registerScreenWith<BatteryCoverScreen, DornaManager&>("batterycoverscreen", *this);
    // registerScreenWith<BatteryScreen, DornaManager&>("batteryscreen", *this);
    // registerScreenWith<BrightnessScreen, DornaManager&>("brightnessscreen", *this);
    // registerScreenWith<ConfirmationScreen, DornaManager&>("confirmationscreen", *this);
    // registerScreenWith<DateScreen, DornaManager&>("datescreen", *this);
    // The control board's version is read when the screen is built, not now.
    // registerScreenWith<DeviceInfoScreen, DornaManager&, uint8_t&, int>("deviceinfoscreen", *this,
    //                                                                    kqdev.control_board_version, 50);
    // registerScreenWith<DeviceWrongFirmwareScreen, DornaManager&>("devicewrongfirmwarescreen", *this);
    // for (int part = 0; part < 8; ++part) {
    //     registerScreenWith<ElectrodeScreen, DornaManager&, int, unsigned char>(
    //         ("electrodescreenbodypart" + std::to_string(part)).c_str(), *this, 64 + part,
    //         static_cast<unsigned char>(part));
    // }
    // registerScreenWith<EMGGames, DornaManager&>("emggames", *this);
    // registerScreenWith<EMGProgrammes, DornaManager&>("emgprogrammes", *this);
    // registerScreenWith<EmgSettingsScreen, DornaManager&>("emgsettingsscreen", *this);
    // registerScreenWith<HistoryScreen, DornaManager&>("historyscreen", *this);
    // registerScreenWith<LanguageSelectionScreen, DornaManager&>("languageselectionscreen", *this);
    // registerScreenWith<LockScreen, DornaManager&>("lockscreen", *this);
    // registerScreenWith<MainScreen, DornaManager&>("main", *this);
    // registerScreenWith<MasterKeyScreen, DornaManager&, bool>("masterkeyscreen", *this, false);
    registerScreenWith<NoConnectionScreen, DornaManager&>("noconnectionscreen", *this);
    // registerScreenWith<PlacementScreen, DornaManager&>("placementscreen", *this);
    // registerScreenWith<PresetScreen, DornaManager&>("presetscreen", *this);
    // const unsigned char modes[] = {0, 1, 2, 3, 5, 6, 7};
    // for (int i = 0; i < 7; ++i) {
    //     registerScreenWith<ProgramSelectScreen, DornaManager&, int, unsigned char>(
    //         ("programselectscreenmode" + std::to_string(modes[i])).c_str(), *this, 57 + i, modes[i]);
    // }
    // registerScreenWith<SettingsScreen, DornaManager&>("settings", *this);
    // registerScreenWith<StimFScreen, DornaManager&>("stimfscreen", *this);
    // registerScreenWith<TemplateCustom, DornaManager&>("templatecustomscreen", *this);
    // registerScreenWith<TemplateSettingsScreen, DornaManager&>("templatesettingsscreen", *this);
    // registerScreenWith<TemplatesSelectionScreen, DornaManager&>("templatesselectionscreen", *this);
    // registerScreenWith<TimeScreen, DornaManager&>("timescreen", *this);
    // registerScreenWith<UnlockScreen, DornaManager&>("unlockscreen", *this);
    // registerScreenWith<VolumesScreen, DornaManager&>("volumesscreen", *this);
    // registerScreenWith<WrongPasswordScreen, DornaManager&, unsigned char>("wrongpasswordscreen", *this, 0);
    // registerScreenWith<UnitStillLockedWarningScreen, DornaManager&>("unitstilllockedwarningscreen", *this);
    // registerScreenWith<ServiceScreen, DornaManager&>("servicescreen", *this);
}

unsigned char TestDornaManager::currentScreenId() {
    DornaScreen::Ptr top = currentScreen<DornaScreen>();
    return top ? top->screenId : 0;
}
