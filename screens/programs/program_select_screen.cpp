/*
 * Builds the lock-choice screen for one mode: a title bar with a lock icon and no indicators, the
 * mode's lock list, and a "Done" tile. The list and the tile are owned by the screen's elements
 * and held here only weakly. Done copies the list's locks to the model while the list exists,
 * sends the variables and moves on to the lock screen.
 */
#include "screens/programs/program_select_screen.h"

#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "widgets/header_factory.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

const rect SELECT_LIST_RECT{20, 240, 1260, 720};
const rect DONE_TILE{27, 0, 13, 5};

}  // namespace

ProgramSelectScreen::ProgramSelectScreen(DornaManager& model, int mode, unsigned char code)
    : DornaScreen(model, code) {
    const std::string title = i18n("SelectProgrammes");
    header = header_create(model, title);
    header->setIconElement(image_icon_lock);
    header->setTag(title);
    header->disableIndicators();
    addUiElement(header);
    // Back to the screen below; the screen-code history stays as it is.
    header->onTouchReleased([this](int, int) { manager.popScreen(); });

    list = addUiElement(ecpp::makeShared<InteList>(model, mode, SELECT_LIST_RECT));

    auto tile = ecpp::makeShared<Tile>(DONE_TILE, config_main_screen_font_small, 4, config_colors_TYPE02, i18n("done"),
                                       Tile::IN_TILE_CENTRE, nullptr, true, font_segoe, TEXT_ALIGN_CENTER);
    tile->onPressed([this] { done(); });
    doneTile = addUiElement(tile);
}

ProgramSelectScreen::~ProgramSelectScreen() = default;

void ProgramSelectScreen::done() {
    // If the list is gone, no locks are set, but the variables are still sent and the lock screen
    // is still opened.
    if (auto shown = list.lock()) {
        manager.setLockPrograms(shown->locks);
    }
    manager.sendGFVariables(0);
    manager.pushScreen(SCREEN_LOCK.name);
}
