/*
 * Builds the notice tile the lock screens use: a CustomTile on LOCK_NOTICE_GRID carrying the
 * caller's message, fallback font and icon, with the icon recoloured white once the tile is built.
 */
#include "screens/system/lock_notice_tile.h"

#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

std::shared_ptr<CustomTile> lockNotice_tile(const char* message, const trueFont* fallbackFont, const image* icon) {
    // Black text on the blue tile, the icon in white.
    auto tile = ecpp::makeShared<CustomTile>(LOCK_NOTICE_GRID, 4, fallbackFont, 4, config_colors_TYPE09, message, " ",
                                             Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, icon, false, 160, 0,
                                             0, config_main_screen_font_big, TEXT_ALIGN_CENTER, false, 0x0000, 80, 24);
    tile->setIconColour(0xFFFF);
    return tile;
}
