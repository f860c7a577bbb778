/*
 * Builds the EMG programme list screen: a header whose release leaves for the main screen, and up
 * to four tiles that the lock tests of emg_tiles decide to show. Open display and Work/rest
 * presses make their model calls and then fire deferred events; processEvents turns those events
 * into pushes of the prepared session screens. Templates and Games presses push registry screens
 * through pushWithHistory. A 100 ms interval drives gamesBlinkTick, which flips the Games icon
 * while gamesBlinkCount runs down. comeIn and goBack keep the history of screen codes in step with
 * entering and leaving.
 */
#include "screens/programs/emg_programmes.h"

#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "screens/programs/emg_tiles.h"
#include "widgets/header_factory.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

// The EMG items the tiles stand for.
constexpr int ITEM_WORK_REST = 0;
constexpr int ITEM_OPEN_DISPLAY = 2;
// Items 3 to 6 are the games and 7 to 11 the templates; the Games and Templates tiles are shown
// when any item of their inclusive range is allowed.
constexpr int ITEM_FIRST_GAME = 3;
constexpr int ITEM_LAST_GAME = 6;
constexpr int ITEM_FIRST_TEMPLATE = 7;
constexpr int ITEM_LAST_TEMPLATE = 11;
// Heights passed as iconArea, in which each tile's picture is centred.
constexpr int ICON_AREA_TALL = 240;
constexpr int ICON_AREA_SHORT = 220;

}  // namespace

EMGProgrammes::EMGProgrammes(DornaManager& manager)
    : DornaScreen(manager, SCREEN_EMG_PROGRAMMES.code),
      gamesTileImages{image_bunny, image_icon_media_card64},
      // Due from construction on; 0 would stop the blinking for good.
      gamesNextBlinkTime(get_ticks_count() != 0 ? get_ticks_count() : 1) {
    const std::string title = i18n("ChooseEmg");
    header = header_create(manager, title);
    header->onTouchReleased([this](int, int) { goBack(); });
    header->setTag(title);
    addUiElement(header);

    const trueFont* font = config_main_screen_font_big;
    if (emg_itemAllowed(manager, ITEM_OPEN_DISPLAY)) {
        openDisplayTile = emg_createTile(EMG_TILE_TOP_LEFT, configOpenDisplayTileColors,
                                         manager.getLockedItems(ITEM_OPEN_DISPLAY), image_opendisplay, ICON_AREA_TALL,
                                         font);
        openDisplayTile->onPressed([this] { openDisplayPressed(); });
        addUiElement(openDisplayTile);
    }
    if (emg_itemAllowed(manager, ITEM_WORK_REST)) {
        workRestTile = emg_createTile(EMG_TILE_TOP_RIGHT, configWorkRestTileColors,
                                      manager.getLockedItems(ITEM_WORK_REST), image_workrest, ICON_AREA_SHORT, font);
        workRestTile->onPressed([this] { workRestPressed(); });
        addUiElement(workRestTile);
    }
    if (emg_anyItemAllowed(manager, ITEM_FIRST_TEMPLATE, ITEM_LAST_TEMPLATE)) {
        templatesTile = emg_createTile(EMG_TILE_BOTTOM_LEFT, config_colors_TYPE10, i18n("Templates"),
                                       image_templates, ICON_AREA_SHORT, font);
        templatesTile->onPressed([this] { templatesPressed(); });
        addUiElement(templatesTile);
    }
    // Built even when not shown, so gamesTile is never null for gamesPressed, which stays callable
    // on its own.
    gamesTile = emg_createTile(EMG_TILE_BOTTOM_RIGHT, config_colors_TYPE02, i18n("Games"), gamesTileImages[0],
                               ICON_AREA_TALL, font);
    gamesTile->onPressed([this] { gamesPressed(); });
    if (emg_anyItemAllowed(manager, ITEM_FIRST_GAME, ITEM_LAST_GAME)) {
        gamesShown = true;
        addUiElement(gamesTile);
        // The blink interval exists only when the tile is shown, so a hidden Games tile never
        // flips its icon.
        blinkTimer = setInterval([this] { gamesBlinkTick(get_ticks_count()); }, EMG_GAMES_BLINK_TICK_MS);
    }

    onScreenIn([this] { comeIn(); });
}

EMGProgrammes::~EMGProgrammes() {
    // Drops the list's hold on the interval object whose callback captures this.
    blinkTimer.reset();
}

void EMGProgrammes::processEvents(DornaScreen::Ptr display, DornaScreen::Ptr workRest, DornaScreen::Ptr ets) {
    // The session pointers are captured by value, so each handler holds its session for as long as
    // the handler is kept.
    onEmgDisplay([this, display] { manager.pushScreen(display); });
    onEmgWorkRest([this, workRest] { manager.pushScreen(workRest); });
    onEts([this, ets] { manager.pushScreen(ets); });
}

void EMGProgrammes::openDisplayPressed() {
    // The return code is appended before the event fires, so it is already in the history when the
    // session is pushed.
    manager.setEmg();
    manager.setLastUsedItems(ITEM_OPEN_DISPLAY);
    manager.appendScreenCode(SCREEN_EMG_PROGRAMMES.code);
    manager.sendGFVariables(0);
    triggerEmgDisplay();
}

void EMGProgrammes::workRestPressed() {
    // Unlike openDisplayPressed, this records no last-used item and sends the variables before
    // appending the code.
    manager.setEmgWorkRest();
    manager.sendGFVariables(0);
    manager.appendScreenCode(SCREEN_EMG_PROGRAMMES.code);
    triggerEmgWorkRest();
}

void EMGProgrammes::templatesPressed() {
    pushWithHistory(SCREEN_TEMPLATES_SELECTION.name);
}

void EMGProgrammes::gamesPressed() {
    if (manager.gamesAvailable) {
        pushWithHistory(SCREEN_EMG_GAMES.name);
    } else {
        // Starts six flips; gamesBlinkTick counts them down, and after an even number of flips the
        // icon is back on image 0.
        gamesBlinkCount = EMG_GAMES_BLINKS;
    }
}

void EMGProgrammes::pushWithHistory(const char* name) {
    manager.appendScreenCode(SCREEN_EMG_PROGRAMMES.code);
    // A failed push takes back the code that was just appended, so the history is left as it was.
    if (!manager.pushScreen(name)) {
        manager.takeLastScreenCode();
    }
}

void EMGProgrammes::comeIn() {
    // Once per list: a session that returns here has already taken its own code back.
    if (!cameIn) {
        cameIn = true;
        manager.appendScreenCode(SCREEN_MAIN.code);
    }
    // Runs on every entry, including a return from a session.
    manager.setEmg();
}

void EMGProgrammes::goBack() {
    // Takes the latest code off the history before switching to the main screen.
    manager.takeLastScreenCode();
    manager.switchScreen(SCREEN_MAIN.name);
}

// Example: with count 6 and a due time of 1000, the tick at 1000 shows image 1, sets count to 5
// and the next due time to 1500. The ticks at 1100 to 1400 change nothing, and the tick at 1500
// shows image 0 again. When games become available, the count is cleared and the code falls
// through to restore image 0. While the blink is suppressed, nothing changes.
void EMGProgrammes::gamesBlinkTick(uint32_t now) {
    if (manager.gamesBlinkSuppressed) {
        return;
    }
    if (manager.gamesAvailable) {
        gamesBlinkCount = 0;
    } else if (gamesBlinkCount > 0) {
        if (gamesNextBlinkTime != 0 && ticks_reached(now, gamesNextBlinkTime)) {
            --gamesBlinkCount;
            gamesBlinkAlternate = gamesBlinkAlternate != 0 ? 0 : 1;
            gamesTile->setTileIcon(gamesTileImages[gamesBlinkAlternate]);
            gamesNextBlinkTime = now + EMG_GAMES_BLINK_MS;
        }
        // While flips remain, this return skips the restore below, even on ticks that are not yet
        // due.
        return;
    }
    if (gamesBlinkAlternate != 0) {
        gamesBlinkAlternate = 0;
        gamesTile->setTileIcon(gamesTileImages[0]);
    }
}

void EMGProgrammes::draw() {
    // The header is refreshed before the base screen draws its elements.
    refreshHeader(*header);
    ecpp::Screen::draw();
}

std::string EMGProgrammes::serialize() const {
    return serializeSdCardState();
}

bool EMGProgrammes::deserialize(const std::string& text) {
    // The text's parse result is not checked; this always reports success.
    deserializeSdCardState(text);
    return true;
}
