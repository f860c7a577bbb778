/*
 * Builds the 2 x 2 grid's custom tiles with one fixed set of styling arguments, and tests EMG
 * items against the clinician lock.
 */
#include "screens/programs/emg_tiles.h"

#include "model/channels.h"
#include "model/program_modes.h"
#include "widgets/ui_config.h"

std::shared_ptr<CustomTile> emg_createTile(const rect& place, const uint16_t* colours, const char* caption,
                                           const image* picture, int iconArea, const trueFont* font) {
    return ecpp::makeShared<CustomTile>(place, mirror_channels, config_main_screen_font_small, 4, colours, caption, " ",
                                        Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, picture, false, iconArea,
                                        0, 0, font, TEXT_ALIGN_CENTER, false, 0xFFFF, 80, 24);
}

bool emg_itemAllowed(DornaManager& model, int item) {
    // With the lock off, every item is allowed; otherwise the item is looked up in the lock
    // program table at the EMG mode's offset plus the item.
    return !model.lockActive || model.getLockProgram(model.getModeOffset(EMG_MODE) + item) != 0;
}

bool emg_anyItemAllowed(DornaManager& model, int first, int last) {
    // The range is inclusive; when first is greater than last, the result is false.
    for (int item = first; item <= last; ++item) {
        if (emg_itemAllowed(model, item)) {
            return true;
        }
    }
    return false;
}
