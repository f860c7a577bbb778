/*
 * Builds the wrong-entry notice. The kind chooses its icon and message. For any kind but
 * KIND_MISMATCH, the last screen code is replaced by the master-key code, so popping back lands
 * there.
 */
#include "screens/system/wrong_password_screen.h"

#include "gfx/builtin_images.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "screens/system/lock_notice_tile.h"
#include "widgets/ui_config.h"

WrongPasswordScreen::WrongPasswordScreen(DornaManager& model, unsigned char kind)
    : DornaScreen(model, SCREEN_WRONG_PASSWORD.code) {
    if (kind == KIND_MISMATCH) {
        icon = image_icon_wrong_password;
        message = i18n("wrongPasswordLocking");
    } else {
        icon = image_icon_wrong_masterkey;
        message = i18n("recoveryKeyFailed");
        // A wrong key goes back to the key entry, whatever came before.
        dropLastScreenCode();
        model.appendScreenCode(SCREEN_MASTER_KEY.code);
    }
    auto tile = lockNotice_tile(message, config_main_screen_font_small, icon);
    // The restart event is triggered before the pop, while this screen is still current.
    tile->onPressed([this] {
        triggerRestartPasswordEntry();
        manager.popScreen();
    });
    addUiElement(tile);
}

WrongPasswordScreen::~WrongPasswordScreen() = default;
