/*
 * Builds and runs the home screen: a header and a set of tiles whose labels, counts, places and
 * order come from the layout helpers and the model's lock state. Construction builds every tile,
 * places only those the layout adds, attaches press, hold and blink handlers, and starts a clock
 * timer; comeIn restarts the screen-code history and adds the tiles every visit needs. Timers
 * drive the blinks of the Games and last-used tiles and the repeated held action, the blink and
 * clock steps marking the loop unchanged when nothing visible moves. Each draw greys out the tiles
 * a hand switch blocks, and serialize and deserialize carry the lock and SD-card flags.
 */
#include "screens/programs/main_screen.h"

#include <cstdio>

#include "ecpp/event_loop.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/lock_secrets.h"
#include "model/program_modes.h"
#include "model/screen_codes.h"
#include "protocol/device_state.h"
#include "screens/programs/main_screen_targets.h"
#include "screens/system/keyboard_screen.h"
#include "screens/system/master_key_screen.h"
#include "screens/system/fresh_keyboard.h"
#include "widgets/header_factory.h"
#include "widgets/ui_config.h"

namespace {

constexpr int TILE_RADIUS = 4;
constexpr uint32_t BLINK_TICK_MS = 100;
constexpr uint32_t CLOCK_TICK_MS = 100;
constexpr uint32_t CLOCK_START_MS = 100;
constexpr uint32_t HOLD_TICK_MS = 1000;
constexpr int HEADER_OFFSET = 7;
constexpr int GAMES_ICON_RAISED = -120;
constexpr int FES_MODE = 7;
constexpr int FIRST_GAME_LOCK_ITEM = 3;  // from the first EMG index; four games
constexpr uint8_t GAMES_RETURN_CODE = 5;  // the code the games screen goes back by

// The tiles that a hand switch greys out: they cannot run while it is in use.
constexpr MainTile HAND_SWITCH_BLOCKED[] = {MAIN_TILE_LAST_USED, MAIN_TILE_ETS,  MAIN_TILE_PELVIC_FLOOR,
                                            MAIN_TILE_SPORTS,    MAIN_TILE_REHAB, MAIN_TILE_TENS,
                                            MAIN_TILE_NMES};

// Only the low two status bits count: 2 or 3 means in use, 0 or 1 not.
bool handSwitchInUse() { return (kqdev.statusBits & 3) > 1; }

}  // namespace

MainScreen::MainScreen(DornaManager& model) : DornaScreen(model, SCREEN_CODE) {
    // Both blinks start already due, so a count set later toggles on the first 100 ms step.
    gamesBlink.nextTime = get_ticks_count();
    lastUsedBlink.nextTime = gamesBlink.nextTime;

    model.refreshPset();
    // The model's lock follows the device's flag before the screen reads it into locked.
    if (model.lockActive != kqdev.deviceLocked) {
        model.lockActive = kqdev.deviceLocked;
    }
    locked = model.lockActive != 0;

    // Tiles are built before they are placed and before handlers are attached, as both index into
    // tiles.
    buildTiles();
    placeProgrammeTiles();
    addHandlers();

    header = header_create(model, i18n("WelcomeMessage"), nullptr, config_main_screen_font_big, HEADER_OFFSET, locked);
    header->disabled = true;  // the home screen has nowhere to go back to
    addUiElement(header);

    // The clock screens show the model's clock: keep it following the device.
    clockTimer = setInterval(
        [this] {
            // The state is copied before the refresh so minute, hour, day, month and year can be
            // compared after it; a change in any other field draws no frame.
            const TimeMachine before = manager.clock;
            manager.clock.refreshState();
            const TimeMachine& after = manager.clock;
            if (before.minute == after.minute && before.hour == after.hour && before.day == after.day &&
                before.month == after.month && before.year == after.year) {
                ecpp::globalLoop.markUnchanged();  // nothing the clock shows moved
            }
        },
        CLOCK_TICK_MS);
}

MainScreen::~MainScreen() = default;

void MainScreen::buildTiles() {
    for (int t = 0; t < MAIN_TILE_COUNT; ++t) {
        const MainTile which = MainTile(t);
        const MainTileLayout layout = main_tileLayout(which, mirror_channels);
        const std::string label = layout.translated ? std::string(i18n(layout.label)) : std::string(layout.label);
        std::string number = " ";
        // A tile with a mode shows its programme count, the Games tile its game count, any other a
        // single space.
        if (layout.mode >= 0) {
            number = modeCount(layout.mode);
        } else if (which == MAIN_TILE_GAMES) {
            number = gamesCount();
        }
        auto tile = ecpp::makeShared<CustomTile>(
            layout.grid, mirror_channels, config_main_screen_font_small, TILE_RADIUS, *layout.colours, label.c_str(),
            number.c_str(), Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, *layout.icon, false, layout.iconBand,
            layout.labelShift, 0, layout.bigFont ? config_main_screen_font_big : config_main_screen_font_small,
            TEXT_ALIGN_CENTER, false, layout.fontColour, layout.numberX, layout.numberY, layout.labelIndent,
            layout.inset);
        // An icon colour of 0 falls back to the tile's font colour.
        tile->setIconColour(layout.iconColour != 0 ? layout.iconColour : layout.fontColour);
        tile->setIconHoriz(layout.iconX);
        tile->setIconVert(layout.iconY);
        tiles[size_t(t)] = tile;
    }
}

std::string MainScreen::modeCount(int mode) {
    // While locked, only the programmes in the lock set are counted.
    const int count = locked ? manager.getLockSetElements(mode) : manager.getModeElements(mode);
    return format::FormatBuffer<5>::raw("%d", count);
}

std::string MainScreen::gamesCount() {
    // Unlocked, all four games count.
    return locked ? format::FormatBuffer<5>::raw("%d", gamesInLockSet()) : std::string("4");
}

int MainScreen::gamesInLockSet() {
    const int o = manager.getModeOffset(4);
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        // Lock items o + 3 to o + 6 are the games; e.g. only o + 3 and o + 5 set gives 2.
        count += manager.getLockProgram(o + FIRST_GAME_LOCK_ITEM + k) != 0;
    }
    return count;
}

void MainScreen::placeProgrammeTiles() {
    MainHomeFacts facts;
    facts.channels = mirror_channels;
    facts.locked = locked;
    for (int mode = 0; mode < 8; ++mode) {
        facts.lockSetElements[size_t(mode)] = manager.getLockSetElements(mode);
    }
    facts.gamesInLockSet = gamesInLockSet();
    for (int k = 0; k < 8; ++k) {
        facts.presetFlags[size_t(k)] = manager.psetFlags[k];
    }
    // The layout is worked out from these facts alone; tiles it leaves out are built but never
    // added.
    const MainLayout layout = main_layout(facts);
    topRowCount = layout.topRowCount;
    bottomRowCount = layout.bottomRowCount;
    slotCount = layout.slotCount;
    for (int t = 0; t < MAIN_TILE_COUNT; ++t) {
        if (!layout.added[size_t(t)]) {
            continue;
        }
        const std::shared_ptr<CustomTile>& tile = tiles[size_t(t)];
        tile->setTilePosition(layout.place[size_t(t)]);
        tile->z = layout.order[size_t(t)];  // a tile placed later lies over an earlier one
        addUiElement(tile);
    }
    // The Games blink timer runs only when the Games tile is on the screen.
    if (layout.added[MAIN_TILE_GAMES]) {
        if (layout.gamesIconRaised) {
            tiles[MAIN_TILE_GAMES]->setIconVert(GAMES_ICON_RAISED);
        }
        gamesBlinkTimer = setInterval(
            [this] {
                showBlink(MAIN_TILE_GAMES,
                          gamesBlink.step(get_ticks_count(), manager.gamesBlinkSuppressed, manager.gamesAvailable),
                          *icon_main_screen[0], *icon_main_screen[1]);
            },
            BLINK_TICK_MS);
    }
}

void MainScreen::addHandlers() {
    onScreenIn([this] { comeIn(); });
    lastUsedBlinkTimer = setInterval(
        [this] {
            showBlink(MAIN_TILE_LAST_USED,
                      lastUsedBlink.step(get_ticks_count(), manager.gamesBlinkSuppressed, manager.gamesAvailable),
                      lastUsedNormalIcon, *config_games_icons[0]);
        },
        BLINK_TICK_MS);

    CustomTile& lastUsed = *tiles[MAIN_TILE_LAST_USED];
    lastUsed.onPressed([this] { lastUsedPressed(); });
    // Holding asks the device for its action only for what it can start at once: a stimulation
    // programme, work/rest, ETS, the open display or nothing; not a game or a template.
    if (manager.codedLastUsed() <= manager.getModeOffset(4) + LAST_USED_OPEN_DISPLAY) {
        lastUsed.onStartedPressing([this] { lastUsedHeld(); });
    }
    lastUsed.onStoppedPressing([this] { lastUsedReleased(); });

    tiles[MAIN_TILE_EMG]->onPressed([this] {
        if (auto list = main_emgProgrammes(manager)) {
            switchScreen(list);
        }
    });
    tiles[MAIN_TILE_ETS]->onPressed([this] {
        manager.setEts();
        // The ETS choice is sent on with the variables before its session screen is looked up.
        manager.sendGFVariables(0);
        if (auto session = main_etsSession(manager)) {
            switchScreen(session);
        }
    });
    tiles[MAIN_TILE_SETTINGS]->onPressed([this] {
        // The current beep volume is sent again before the settings screen opens.
        manager.setBeepVolume(static_cast<unsigned char>(manager.beepVolume()), true);
        switchScreen(SCREEN_SETTINGS.name);
    });
    // Every group and single tile shares groupPressed, each with its own tile index captured.
    for (int t = MAIN_FIRST_GROUP_TILE; t < MAIN_FIRST_SINGLE_TILE + MAIN_SINGLE_TILE_COUNT; ++t) {
        tiles[size_t(t)]->onPressed([this, t] { groupPressed(MainTile(t)); });
    }
    tiles[MAIN_TILE_GAMES]->onPressed([this] { gamesPressed(); });
}

// A tile counts as shown when this screen is its parent.
bool MainScreen::shows(MainTile t) const { return tiles[size_t(t)]->parentItem == this; }

void MainScreen::comeIn() {
    // The code history is restarted with the home screen's code each time it comes in.
    manager.screenCodeHistory.clear();
    manager.appendScreenCode(SCREEN_CODE);
    manager.setEmg();
    manager.sendGFVariables(0);
    // The clock activates and the list step resets 100 ms after entering, not at once.
    clockStart = setTimeout(
        [this] {
            manager.clock.active = true;
            manager.savedListStep = 0;  // the next stimulation list starts at its first entry
        },
        CLOCK_START_MS);

    refreshLastUsed();

    // Added when the screen first comes in; coming back in adds nothing twice.
    const int o = manager.getModeOffset(4);
    const auto inLockSet = [this, o](int k) { return manager.getLockProgram(o + k) != 0; };
    // Last used and settings are always wanted; ETS unless locked with lock item o + 1 cleared.
    const bool wanted[] = {true, main_emgTileShown(locked, inLockSet), !locked || inLockSet(1), true};
    const MainTile common[] = {MAIN_TILE_LAST_USED, MAIN_TILE_EMG, MAIN_TILE_ETS, MAIN_TILE_SETTINGS};
    for (size_t i = 0; i < 4; ++i) {
        if (wanted[i] && !shows(common[i])) {
            addUiElement(tiles[size_t(common[i])]);
        }
    }
}

void MainScreen::refreshLastUsed() {
    const LastUsedLook look = main_lastUsedLook(manager, locked);
    CustomTile& tile = *tiles[MAIN_TILE_LAST_USED];
    tile.setTileIcon(look.icon);
    tile.setIconVert(look.iconY);
    tile.setText(look.label);
    lastUsedNormalIcon = look.icon;
}

void MainScreen::showBlink(MainTile t, TileBlink::Change change, const image* normal, const image* alternate) {
    if (change == TileBlink::KEEP) {
        ecpp::globalLoop.markUnchanged();  // the tile keeps its picture: no frame for this step
        return;
    }
    // Any change other than KEEP sets the picture, and the frame is drawn.
    tiles[size_t(t)]->setTileIcon(change == TileBlink::SHOW_ALTERNATE ? alternate : normal);
}

void MainScreen::lastUsedPressed() {
    if (!locked) {
        startLastUsed();
        return;
    }
    // An empty clinician password sends the unlock request without asking for one.
    const std::string password = lock_clinicianPassword();
    if (password.empty()) {
        manager.sendActionPacket(KQ_ACTION_UNLOCK_REQUEST, 0);
        return;
    }
    DornaManager& model = manager;
    auto keyboard = freshKeyboard(model, true);
    // The home screen is gone once the keyboard shows: the handler holds only the model.
    keyboard->onOK([&model, password](std::string typed) { main_passwordEntered(model, typed, password); });
    switchScreen(keyboard);
}

void main_passwordEntered(DornaManager& model, const std::string& typed, const std::string& password) {
    if (lock_textsEqual(typed, password)) {
        model.sendActionPacket(KQ_ACTION_UNLOCK_REQUEST, 0);
    } else {
        model.keyboardBoxColour = KEYBOARD_FLASH_COLOUR;
        model.keyboardInput.clear();
        model.keyboardShown.clear();
        ++model.wrongPasswordCount;
    }
    // The limit is checked after a right password too, with the count as it stands.
    if (lock_entriesExhausted(model.wrongPasswordCount)) {
        model.switchScreen(ecpp::makeShared<MasterKeyScreen>(model, true));
    }
}

void MainScreen::startLastUsed() {
    const LastUsedStart start = main_lastUsedStart(manager);
    switch (start.action) {
    case LastUsedAction::NOTHING:
        return;
    case LastUsedAction::GAME:
        if (manager.gamesAvailable) {
            // The game item 4..7 becomes the game number 1..4 passed with its script.
            manager.startFluiScript(main_gameScript(start.value), start.value - 3);
        } else {
            // Without a games card the last-used tile blinks three times instead.
            lastUsedBlink.count = TileBlink::THREE_BLINKS;
        }
        return;
    case LastUsedAction::CUSTOM_TEMPLATE:
        switchScreen(SCREEN_TEMPLATE_CUSTOM.name);
        return;
    case LastUsedAction::WORK_REST:
        manager.setEmgWorkRest();
        break;
    case LastUsedAction::ETS:
        manager.setEts();
        break;
    case LastUsedAction::OPEN_DISPLAY:
        manager.setEmg();
        break;
    case LastUsedAction::TEMPLATE:
        manager.setTemplate(start.value);
        break;
    case LastUsedAction::STIM_PROGRAMME:
        manager.setStimProgram(start.programme, start.mode, true);
        break;
    }
    // Cases that break out set the model first; a session screen is shown only if one is found for
    // this start.
    if (auto session = main_lastUsedSession(manager, start)) {
        switchScreen(session);
    }
}

void MainScreen::lastUsedHeld() {
    // Each second the countdown drops by one; once it is zero, every further second sends the held
    // action while a last-used value exists. With holdCountdown at 2, the packet goes on the third
    // tick and on each after.
    holdTimer = setInterval(
        [this] {
            if (holdCountdown > 0) {
                --holdCountdown;
            } else if (manager.codedLastUsed() > 0) {
                manager.sendActionPacket(KQ_ACTION_LAST_USED_HELD, 0);
            }
        },
        HOLD_TICK_MS);
}

void MainScreen::lastUsedReleased() {
    // Releasing stops the repeats and arms the countdown again for the next hold.
    clearTimeout(holdTimer);
    holdCountdown = HOLD_SECONDS;
}

void MainScreen::groupPressed(MainTile t) {
    int mode = main_tileLayout(t, mirror_channels).mode;
    // With a hand switch in use, the FES tile opens the hand-switch programmes instead of its own
    // mode.
    if (t == MAIN_TILE_FES && handSwitchInUse()) {
        mode = HAND_SWITCH_MODE;
    }
    manager.currentMode = static_cast<uint8_t>(mode);
    if (auto list = main_stimProgrammes(manager, mode)) {
        switchScreen(list);
    }
}

void MainScreen::gamesPressed() {
    if (manager.gamesAvailable) {
        manager.appendScreenCode(GAMES_RETURN_CODE);
        switchScreen(SCREEN_EMG_GAMES.name);
    } else {
        gamesBlink.count = TileBlink::THREE_BLINKS;
    }
}

void MainScreen::refreshCounts() {
    for (int t = MAIN_FIRST_GROUP_TILE; t < MAIN_FIRST_SINGLE_TILE + MAIN_SINGLE_TILE_COUNT; ++t) {
        tiles[size_t(t)]->setNumText(modeCount(main_tileLayout(MainTile(t), mirror_channels).mode));
    }
    tiles[MAIN_TILE_GAMES]->setNumText(gamesCount());
}

std::string MainScreen::serialize() const {
    // The lock and SD-card flags separated by a space, e.g. "1 0" for locked without a card.
    return format::FormatBuffer<1024>::raw("%d%c%d", locked ? 1 : 0, ' ', manager.sdCardPresent ? 1 : 0);
}

bool MainScreen::deserialize(const std::string& text) {
    int lock = 0;
    int sdCard = 0;
    // A value the text lacks keeps what it was. The device's home screen takes every text, with
    // or without numbers: so does this one (the answer is true either way).
    const int read = std::sscanf(text.c_str(), "%i %i", &lock, &sdCard);
    if (read >= 1) {
        locked = lock != 0;
        header->setLockVisibility(locked);
    }
    if (read == 2) {
        manager.sdCardPresent = sdCard != 0;
    }
    refreshCounts();
    return true;
}

void MainScreen::applyHandSwitch(bool inUse) {
    // Runs on every draw, so the blocked tiles follow the hand switch in both directions.
    for (MainTile t : HAND_SWITCH_BLOCKED) {
        CustomTile& tile = *tiles[size_t(t)];
        const MainTileLayout layout = main_tileLayout(t, mirror_channels);
        tile.disabled = inUse;
        const uint16_t colour = inUse ? HAND_SWITCH_GREY : layout.fontColour;
        tile.setFontColour(colour);
        tile.setIconColour(colour);
        // The last-used tile is greyed out on the ETS tile's blue.
        const TileColours& scheme = inUse && t == MAIN_TILE_LAST_USED ? config_colors_TYPE01 : *layout.colours;
        tile.setTileColorScheme(scheme);
    }
    CustomTile& fes = *tiles[MAIN_TILE_FES];
    // In use, FES shows the hand-switch picture and no count; otherwise the picture goes and its
    // FES_MODE count returns.
    if (inUse) {
        fes.setTileSecondaryIcon(image_handswitchstage);
        fes.setNumText("");
    } else {
        fes.setTileSecondaryIcon(nullptr);
        fes.setNumText(modeCount(FES_MODE));
    }
}

void MainScreen::draw() {
    refreshHeader(*header);
    // The header and the hand-switch state are brought up to date before the tiles draw in this
    // frame.
    applyHandSwitch(handSwitchInUse());
    ecpp::Screen::draw();
}
