/*
 * Builds a one-tile screen showing the still-locked notice in the big font with the wrong-password
 * icon; pressing the tile switches by name to the master-key screen.
 */
#include "screens/system/unit_still_locked_warning_screen.h"

#include "gfx/builtin_images.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "screens/system/lock_notice_tile.h"
#include "widgets/ui_config.h"

UnitStillLockedWarningScreen::UnitStillLockedWarningScreen(DornaManager& model)
    : DornaScreen(model, SCREEN_UNIT_STILL_LOCKED.code) {
    auto tile = lockNotice_tile(i18n("unitStillLocked"), config_main_screen_font_big, image_icon_wrong_password);
    tile->onPressed([this] { switchScreen(SCREEN_MASTER_KEY.name); });
    addUiElement(tile);
}

UnitStillLockedWarningScreen::~UnitStillLockedWarningScreen() = default;
