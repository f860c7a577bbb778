/*
 * Shows the EMG games screen. It holds one tile per game the clinician lock allows, plus a notice
 * panel drawn above the tiles. Each tile passes its game number, 1 to 4, to gamePressed.
 * gamePressed records the last-used item and the screen code, stores the number in game, and asks
 * the manager to start the game's script. game is cleared each time the screen comes in, and
 * leaving the screen sends 0 through sendGFVariables. The state text is just game.
 */
#include "screens/programs/emg_games.h"

#include <cstdio>

#include "ecpp/inline_ui_element.h"
#include "gfx/builtin_images.h"
#include "gfx/rounded_rect.h"
#include "gfx/text_area.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "screens/programs/emg_tiles.h"
#include "screens/programs/main_last_used.h"
#include "widgets/header_factory.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

// picture and font are references to the global pointers. The tile therefore gets whatever those
// pointers hold when the screen is built, not when this table is initialised.
struct Game {
    rect place;
    const uint16_t* colours;
    const image* const& picture;
    const trueFont* const& font;
};

const Game GAMES[4] = {
    {EMG_TILE_TOP_LEFT, config_colors_TYPE03, image_bunny, config_main_screen_font_big},
    {EMG_TILE_TOP_RIGHT, config_colors_TYPE02, image_plane, config_main_screen_font_big},
    {EMG_TILE_BOTTOM_LEFT, config_colors_TYPE01, image_rose_wr, configAdditionalGameFont},
    {EMG_TILE_BOTTOM_RIGHT, config_colors_TYPE04, image_rose_relax, configAdditionalGameFont},
};

constexpr int ICON_AREA = 240;
// Game n uses EMG item 3 + n - 1: game 1 is item 3 and game 4 is item 6.
constexpr int FIRST_GAME_ITEM = 3;  // the EMG item of game 1; games 2-4 follow
constexpr int8_t NOTICE_Z = 101;
constexpr uint16_t NOTICE_FILL = 0xC618;
constexpr uint16_t NOTICE_OUTLINE = 0xFFFF;
constexpr uint8_t NOTICE_OPACITY = 221;

// The panel is 1200 by 200 pixels from (x, y), and its centred text is inset 20 pixels on every
// side.
void drawNotice(int x, int y) {
    image* target = __framebuffer[1];
    gfx_drawRoundedRectWithOutline(target, NOTICE_FILL, NOTICE_OUTLINE, 4, rect{int16_t(x), int16_t(y), 1200, 200},
                                   32, GFX_CORNERS_ALL, NOTICE_OPACITY);
    textArea_params params{};
    params.align = TEXT_ALIGN_CENTER;
    gfx_drawTextAreaA(target, 0x0000, 255, config_main_screen_font_small,
                      rect{int16_t(x + 20), int16_t(y + 20), 1160, 160}, &params,
                      i18n("MirrorGamesNotAvailable"));
}

}  // namespace

EMGGames::EMGGames(DornaManager& manager) : DornaScreen(manager, SCREEN_EMG_GAMES.code) {
    header = header_create(manager, i18n("EmgGames"));
    header->onTouchReleased([this](int, int) { goBack(); });
    addUiElement(header);

    // A game the lock does not allow gets no tile, and its place stays empty. Each tile captures
    // its own n, so a press reports the right game.
    for (int n = 1; n <= 4; ++n) {
        const Game& g = GAMES[n - 1];
        const int item = FIRST_GAME_ITEM + n - 1;
        if (!emg_itemAllowed(manager, item)) {
            continue;
        }
        auto tile = emg_createTile(g.place, g.colours, manager.getLockedItems(item), g.picture, ICON_AREA, g.font);
        tile->onPressed([this, n] { gamePressed(n); });
        addUiElement(tile);
    }

    auto notice = ecpp::makeShared<ecpp::InlineUIElement>(EMG_GAMES_NOTICE_X, EMG_GAMES_NOTICE_Y,
                                                          [](int x, int y, uint8_t) { drawNotice(x, y); });
    // The raised z gives the notice a higher z than the tiles, which is how the panel comes to
    // stand over them.
    notice->z = NOTICE_Z;
    addUiElement(notice);

    // Coming in forgets the last game. Going out sends 0 to the model whichever way the screen is
    // left.
    onScreenIn([this] { game = 0; });
    onScreenOut([this] { this->manager.sendGFVariables(0); });
}

EMGGames::~EMGGames() = default;

// A number outside 1..4 does nothing. The last-used item is number + 2, which matches the EMG item
// numbers: game 1 gives 3. The screen code is appended and game is set before the script starts.
void EMGGames::gamePressed(int number) {
    if (number < 1 || number > 4) {
        return;
    }
    manager.setLastUsedItems(number + 2);
    manager.appendScreenCode(SCREEN_EMG_GAMES.code);
    game = uint8_t(number);
    // The script path is passed as the device writes it, backslashes and all.
    manager.startFluiScript(main_gameScript(LAST_USED_FIRST_GAME + number - 1), game);
}

void EMGGames::goBack() {
    popScreenWithHistory();
}

void EMGGames::draw() {
    refreshHeader(*header);
    ecpp::Screen::draw();
}

std::string EMGGames::serialize() const {
    return format::FormatBuffer<1024>::string(game);
}

// This always reports success. A value is cut to 8 bits, so 257 is stored as 1.
bool EMGGames::deserialize(const std::string& text) {
    int value = 0;
    // A text without a number leaves the game as it was.
    if (std::sscanf(text.c_str(), "%i", &value) == 1) {
        game = uint8_t(value);
    }
    return true;
}
