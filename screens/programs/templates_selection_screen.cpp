/*
 * Offers the EMG template exercises. Four fixed template tiles and one custom-shape tile are each
 * shown only if `emg_itemAllowed` permits their EMG item (7 + template number). A fixed tile
 * selects its template and pushes its session, and the custom tile marks item 11 as last used and
 * pushes the shape editor. Both append this screen's code first. The header's back drops the last
 * code and replaces this screen with the EMG programme list.
 */
#include "screens/programs/templates_selection_screen.h"

#include "ecpp/object.h"
#include "gfx/builtin_images.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/screen_codes.h"
#include "screens/programs/emg_tiles.h"
#include "screens/session/session_screen.h"
#include "screens/session/session_targets.h"
#include "widgets/custom_tile.h"
#include "widgets/header_factory.h"
#include "widgets/tile.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

// Templates 0..4 therefore map to EMG items 7..11.
constexpr int SELECTION_FIRST_TEMPLATE_ITEM = 7;  // EMG item of template 0; the custom shape is template 4
constexpr int SELECTION_CUSTOM_TEMPLATE = 4;
constexpr int ICON_AREA_HEIGHT = 200;

// The four fixed templates' tiles: grid rectangle, colour set and picture. The second tile
// shows the third picture and the third the second: the pictures are numbered by shape, the
// tiles by exercise.
struct FixedTemplateTile {
    rect at;
    const TileColours& colours;
    // A reference to the image pointer itself, so a tile gets the pointer's value at the time the
    // screen is built.
    const image* const& picture;
};
const FixedTemplateTile FIXED_TILES[4] = {
    {{0, 6, 20, 8}, configTemplate1Colors, image_customtpl1},
    {{20, 6, 20, 8}, configTemplate2Colors, image_customtpl3},
    {{0, 14, 20, 8}, configTemplate3Colors, image_customtpl2},
    {{20, 14, 20, 8}, configTemplate4Colors, image_customtpl4},
};

}  // namespace

TemplatesSelectionScreen::TemplatesSelectionScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_TEMPLATES_SELECTION.code) {
    header = header_create(manager, i18n("SelectTemplate"));
    header->onTouchReleased([this](int, int) { goBack(); });
    addUiElement(header);

    // `manager` is the constructor's parameter; the lambda is used only inside the constructor.
    auto shown = [&manager](int k) { return emg_itemAllowed(manager, SELECTION_FIRST_TEMPLATE_ITEM + k); };
    for (int k = 0; k < 4; ++k) {
        if (!shown(k)) {
            continue;
        }
        const FixedTemplateTile& t = FIXED_TILES[k];
        auto tile = emg_createTile(t.at, t.colours, "", t.picture, ICON_AREA_HEIGHT, config_main_screen_font_big);
        tile->onPressed([this, k] { openTemplate(k); });
        addUiElement(tile);
    }
    if (shown(SELECTION_CUSTOM_TEMPLATE)) {
        // The custom tile's label is the text `getLockedItems` returns for item 11; the fixed
        // tiles have no label, only their picture.
        auto tile = ecpp::makeShared<Tile>(rect{9, 22, 22, 8}, config_main_screen_font_small, 4, configTemplate5Colors,
                                           manager.getLockedItems(SELECTION_FIRST_TEMPLATE_ITEM + SELECTION_CUSTOM_TEMPLATE),
                                           Tile::IN_TILE_CENTRE, nullptr, true, config_main_screen_font_big,
                                           TEXT_ALIGN_CENTER);
        tile->onPressed([this] { openCustom(); });
        addUiElement(tile);
    }
}

void TemplatesSelectionScreen::openTemplate(int k) {
    // The template is selected and this screen's code appended before the variables are sent and
    // the session pushed on top.
    manager.setTemplate(k);
    manager.appendScreenCode(SCREEN_TEMPLATES_SELECTION.code);
    manager.sendGFVariables(0);
    manager.pushScreen(SessionScreen::createTemplate(manager, static_cast<unsigned char>(k)));
}

void TemplatesSelectionScreen::openCustom() {
    // The custom shape is marked as the last-used item instead of being selected with
    // `setTemplate`, and the editor is pushed by name.
    manager.setLastUsedItems(SELECTION_FIRST_TEMPLATE_ITEM + SELECTION_CUSTOM_TEMPLATE);
    manager.appendScreenCode(SCREEN_TEMPLATES_SELECTION.code);
    manager.pushScreen(SCREEN_TEMPLATE_CUSTOM.name);
}

void TemplatesSelectionScreen::goBack() {
    // The code dropped here is the last one appended to the model's list.
    dropLastScreenCode();
    // The list opens with its three sessions prepared, as the application builds it.
    manager.switchScreen(session_emgProgrammesScreen(manager));
}

void TemplatesSelectionScreen::draw() {
    refreshHeader(*header);
    DornaScreen::draw();
}

std::string TemplatesSelectionScreen::serialize() const {
    return serializeSdCardState();
}

bool TemplatesSelectionScreen::deserialize(const std::string& text) {
    return deserializeSdCardState(text);
}
