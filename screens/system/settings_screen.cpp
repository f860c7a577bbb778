/*
 * Builds the settings menu from the MENU_TILES table. Each entry becomes a tile that either
 * toggles Bluetooth or pushes its screen over this one after recording this screen's code. A 100
 * ms interval calls showClock, which writes the clock text into the date-and-time tile through a
 * weak pointer. draw refreshes the header before drawing the screen.
 */
#include "screens/system/settings_screen.h"

#include <iterator>

#include "ecpp/item.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "i18n/utf8_case.h"
#include "model/channels.h"
#include "model/screen_codes.h"
#include "screens/system/clock_text.h"
#include "widgets/header_factory.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr unsigned CLOCK_PERIOD_MS = 100;

// What a tile of the menu opens: a screen pushed over this one, or the Bluetooth toggle.
struct MenuTile {
    rect place;  // grid units
    const char* labelKey;
    // A reference to the icon pointer, so the tile takes whichever image the pointer holds when
    // the screen is built.
    const image* const& icon;
    const TileColours& colours;
    const char* opens;  // registry name; nullptr for the device-identity tile
};

// In the order the tiles are added.
const MenuTile MENU_TILES[] = {
    {{0, 5, 20, 8}, "About", image_icon_lightbulb_o, configAboutColors, SCREEN_ABOUT.name},
    {{0, 21, 20, 8}, "DateTime", image_icon_clock_new, configDateColors, SCREEN_DATE.name},
    {{0, 13, 20, 8}, "LanguageSelection", image_icon_language, configLanguageColors, SCREEN_LANGUAGE_SELECTION.name},
    {{20, 5, 20, 8}, "Brightness", image_icon_adjust, configBrightnessColors, SCREEN_BRIGHTNESS.name},
    {{20, 21, 20, 8}, "DeviceId", configWirelessIcon, configBtColors, nullptr},
    {{20, 13, 20, 8}, "Globals", image_icon_globalSettings, configGlobalsColors, SCREEN_EMG_SETTINGS.name},
};
// Index of the DateTime entry in MENU_TILES; it must follow if the entries are reordered.
constexpr int DATE_TILE = 1;

}  // namespace

SettingsScreen::SettingsScreen(DornaManager& manager) : DornaScreen(manager, SCREEN_SETTINGS.code) {
    header = header_create(manager, i18n("Settings"));
    addUiElement(header);
    header->onTouchReleased([this](int, int) {
        // The header drops the last recorded screen code and switches to the main screen rather
        // than popping back.
        dropLastScreenCode();
        this->manager.switchScreen(SCREEN_MAIN.name);
    });

    for (int i = 0; i < int(std::size(MENU_TILES)); ++i) {
        const MenuTile& m = MENU_TILES[i];
        const bool identity = m.opens == nullptr;
        // Only the identity tile's label carries the Bluetooth id, upper-cased, after its
        // translated name.
        const std::string label = identity ? std::string(i18n(m.labelKey)) + ": " + utf8_toUpper(manager.getBtId())
                                           : std::string(i18n(m.labelKey));
        auto tile = ecpp::makeShared<CustomTile>(
            m.place, mirror_channels, font_segoe_12, 4, m.colours, label.c_str(), " ", Tile::IN_TILE_BOTTOM,
            CustomTile::ICON_ALIGN_CENTRED, m.icon, false, i == DATE_TILE ? 152 : 160, -2, 0, font_segoe_12,
            TEXT_ALIGN_CENTER, false, 0xFFFF, 80, 24);
        if (identity) {
            tile->onPressed([this] { this->manager.bluetoothToggle(); });
        } else {
            // The registry name is copied into the handler, and this screen's code is appended
            // before the push, so the chain of screen codes records where the push came from.
            tile->onPressed([this, name = m.opens] {
                this->manager.appendScreenCode(SCREEN_SETTINGS.code);
                this->manager.pushScreen(name);
            });
        }
        if (i == DATE_TILE) {
            // The lock is read once: a change shows when the screen is next built.
            if (manager.lockActive) {
                // With the lock on, the tile ignores touches and takes the grey colour scheme.
                tile->flags |= ecpp::ItemFlags::ignoreTouch;
                tile->setTileColorScheme(config_colors_TYPE07);
            }
            dateTile = tile;
        }
        addUiElement(tile);
    }

    // The model's clock is set running each time the screen comes in.
    onScreenIn([this] { this->manager.clock.active = true; });
    setInterval([this] { showClock(); }, CLOCK_PERIOD_MS);
}

void SettingsScreen::showClock() {
    manager.clock.refreshState();  // does nothing while the date and time screens edit the clock
    const std::string text = clock_settingsText(manager.clock, manager.language());
    // The tile is held weakly; once it has gone, a tick only refreshes the clock.
    const std::shared_ptr<CustomTile> tile = dateTile.lock();
    // Laid out again only when the text changed.
    if (tile && tile->getText() != text) {
        tile->setText(text);
    }
}

void SettingsScreen::draw() {
    refreshHeader(*header);
    ecpp::Screen::draw();
}

std::string SettingsScreen::serialize() const {
    // Both directions go through the shared SD-card state helpers.
    return serializeSdCardState();
}

bool SettingsScreen::deserialize(const std::string& text) {
    return deserializeSdCardState(text);
}
