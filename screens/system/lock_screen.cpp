/*
 * Implements the clinician lock screen. The constructor first clears the lock flags of every group
 * the home screen hides, then builds the header, message, preset and custom group tiles, the count
 * overlay, OK and the clock tile. OK starts out ignoring presses if no lock flag is set. A 100 ms
 * interval then recounts the lock set to enable or grey OK and copies the device clock onto its
 * tile. OK sets the lock on the device record and in the model, sends the lock action and switches
 * to the home screen.
 */
#include "screens/system/lock_screen.h"

#include <algorithm>
#include <cstdio>

#include "ecpp/inline_ui_element.h"
#include "ecpp/item.h"
#include "ecpp/text_element.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/model_programs.h"
#include "model/program_modes.h"
#include "model/screen_codes.h"
#include "protocol/device_state.h"
#include "widgets/header_factory.h"
#include "widgets/main_tile_element.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

// Decided at compile time: the EMG tile's shape, the count overlay's position and whether the
// three custom group tiles exist all follow from it.
constexpr bool ONE_CHANNEL = mirror_channels == 1;
constexpr uint16_t COUNT_COLOUR = 0xFFFF;
constexpr uint16_t OF_COLOUR = 0x8410;
// The one-channel device counts its custom programmes and EMG items against this fixed number.
constexpr int ONE_CHANNEL_LOCKABLE = 22;

// The preset groups: their home-set flag and their mode.
constexpr struct {
    int psetIndex;
    int mode;
} PRESET_GROUPS[] = {{0, 0}, {1, 2}, {2, 3}};

}  // namespace

LockScreen::LockScreen(DornaManager& model) : DornaScreen(model, SCREEN_LOCK.code) {
    header = header_create(model, i18n("LockedPrograms"));
    header->setIconElement(image_icon_lock);
    addUiElement(header);
    header->onTouchReleased([this](int, int) { manager.popScreen(); });

    auto message = ecpp::makeShared<ecpp::TextElement>(i18n("ForLocking"), config_main_screen_font_small, 0xFFE0,
                                                       ecpp::TextAlignLeft, 60, 90);
    message->bound = rect{120, 132, 1120, 120};
    message->base = message->bound;
    addUiElement(message);

    // Only the groups the home screen shows keep programmes in the lock set.
    for (const auto& group : PRESET_GROUPS) {
        // Clearing here means that programmes of a hidden group are neither counted nor passed to
        // setLockPrograms when OK is pressed.
        if (!manager.psetFlags[group.psetIndex]) {
            clearMode(group.mode);
        }
    }
    // The home screen's programme sets, each opening its lock list.
    if (manager.psetFlags[0] || manager.psetFlags[1] || manager.psetFlags[2]) {
        // The preset sets' tile is added only if at least one of the three preset groups is shown.
        addItem(ecpp::makeShared<MainTileElement2>(model, rect{16, 208, 736, 480}));
    }

    auto emg = ecpp::makeShared<CustomTile>(
        rect{24, 6, 16, 16}, mirror_channels, config_main_screen_font_small, 4, config_colors_TYPE03, i18n("Custom"),
        " ", Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, image_icon_user_md64, false, 360, 0, 0,
        config_main_screen_font_small, TEXT_ALIGN_CENTER, false, 0xFFFF, 80, 24);
    if (!ONE_CHANNEL) {
        // The EMG items' tile: a picture without a label, in a quarter of the one-channel tile.
        emg->setTilePosition(rect{24, 6, 8, 8});
        emg->setText(" ");
        emg->setTileIcon(image_emg_icon_for_lock_screen);
        emg->setIconVert(-96);
    }
    emg->onPressed([this] { manager.pushScreen(SCREEN_PROGRAM_SELECT[1].name); });
    addUiElement(emg);

    // The counts are drawn by a callback at a position fixed by the layout: (932, 492) for one
    // channel, (808, 380) otherwise.
    auto counts = ecpp::makeShared<ecpp::InlineUIElement>(ONE_CHANNEL ? 932 : 808, ONE_CHANNEL ? 492 : 380,
                                                          [this](int x, int y, uint8_t alpha) { drawCounts(x, y, alpha); });
    counts->z = 101;
    addUiElement(counts);

    auto ok = ecpp::makeShared<Tile>(rect{24, 22, 16, 8}, config_main_screen_font_small, 4, config_colors_TYPE02, "OK",
                                     Tile::IN_TILE_CENTRE, nullptr, true, font_segoe, TEXT_ALIGN_CENTER);
    ok->onPressed([this] { lock(); });
    okTile = addUiElement(ok);

    auto setTime = ecpp::makeShared<CustomTile>(
        rect{0, 22, 24, 8}, mirror_channels, config_main_screen_font_small, 4, config_colors_TYPE05, i18n("SetTime"),
        " ", Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, image_icon_clock_new, false, 120, 0, 0,
        config_main_screen_font_big, TEXT_ALIGN_CENTER, false, 0xFFFF, 80, 24);
    setTime->onPressed([this] { manager.pushScreen(SCREEN_DATE.name); });
    setTimeTile = addUiElement(setTime);

    // psetFlags 3 to 5 pair with modes 5 to 7; a hidden group gets no tile and loses its flags
    // inside addCustomGroupTile.
    if (!ONE_CHANNEL) {
        addCustomGroupTile(3, 5, rect{32, 6, 8, 8}, image_icon_tens_lockscreen64, SCREEN_PROGRAM_SELECT[4].name);
        addCustomGroupTile(4, 6, rect{24, 14, 8, 8}, image_icon_nmes_lockscreen64, SCREEN_PROGRAM_SELECT[5].name);
        addCustomGroupTile(5, 7, rect{32, 14, 8, 8}, image_icon_fes_lockscreen64, SCREEN_PROGRAM_SELECT[6].name);
    }

    // At construction, OK is enabled if any lock flag at all is set; the interval's first run
    // applies the lockSetTotal check, up to 100 ms later.
    if (std::none_of(std::begin(manager.lockPrograms), std::end(manager.lockPrograms), [](bool f) { return f; })) {
        ok->flags |= ecpp::ItemFlags::ignoreTouch;
        ok->setTileColorScheme(config_colors_TYPE07);
    }

    setInterval([this] { refresh(); }, LOCK_REFRESH_MS);
}

LockScreen::~LockScreen() = default;

void LockScreen::clearMode(int mode) {
    // Both ends are clamped to MODEL_LOCK_FLAG_COUNT, so a mode whose offset or length runs past
    // the flag array clears only the part that exists, or nothing.
    const int first = std::min<int>(manager.getModeOffset(mode), MODEL_LOCK_FLAG_COUNT);
    const int end = std::min<int>(first + manager.getModeElements(mode), MODEL_LOCK_FLAG_COUNT);
    std::fill(manager.lockPrograms + first, manager.lockPrograms + end, false);
}

void LockScreen::addCustomGroupTile(int psetIndex, int mode, const rect& grid, const image* icon, const char* target) {
    if (!manager.psetFlags[psetIndex]) {
        clearMode(mode);
        return;
    }
    auto tile = ecpp::makeShared<CustomTile>(grid, mirror_channels, config_main_screen_font_small, 4,
                                             config_colors_TYPE03, " ", " ", Tile::IN_TILE_BOTTOM,
                                             CustomTile::ICON_ALIGN_CENTRED, icon, false, 236, 0, 0,
                                             config_main_screen_font_small, TEXT_ALIGN_CENTER, false, 0xFFFF, 80, 24);
    tile->onPressed([this, target] { manager.pushScreen(target); });
    addUiElement(tile);
}

void LockScreen::drawCounts(int x, int y, uint8_t) {
    image* target = __framebuffer[1];
    // Draws the count in white at countX and "/total" in grey at ofX on the same line, fully
    // opaque whatever the screen's alpha.
    auto pair = [&](const trueFont* font, int countX, int ofX, int at, int count, int of) {
        gfx_drawTextA(target, COUNT_COLOUR, 255, font, countX, at, format::FormatBuffer<16>::string(count).c_str());
        gfx_drawTextA(target, OF_COLOUR, 255, font, ofX, at, format::FormatBuffer<16>::string('/', of).c_str());
    };
    if (ONE_CHANNEL) {
        const int count = manager.getLockSetElements(HOME_CUSTOM_MODE) + manager.getLockSetElements(EMG_MODE);
        // A one-digit count moves right from x + 12 to x + 44 so that it stays next to "/22" at x
        // + 80: 7 is drawn at x + 44, 12 at x + 12.
        pair(font_segoe_14, x + (count < 10 ? 44 : 12), x + 80, y, count, ONE_CHANNEL_LOCKABLE);
        return;
    }
    pair(font_segoe_12, x + 12, x + 80, y, manager.getLockSetElements(EMG_MODE), manager.getModeElements(EMG_MODE));
    // TENS top right, NMES bottom left, FES bottom right of the EMG tile's quarter.
    for (int mode = 5; mode <= 7; ++mode) {
        // mode − 2 maps modes 5 to 7 onto psetFlags 3 to 5, the same pairing the constructor uses
        // for the custom group tiles.
        if (!manager.psetFlags[mode - 2]) {
            continue;
        }
        const int odd = mode % 2;
        // Mode 5 draws at (x + 264, y), mode 6 at (x + 12, y + 252) and mode 7 at (x + 264, y +
        // 252).
        pair(font_segoe_12, x + 12 + 252 * odd, x + 80 + 248 * odd, y + 252 * (mode != 5 ? 1 : 0),
             manager.getLockSetElements(mode), manager.getModeElements(mode));
    }
}

int LockScreen::lockSetTotal() {
    // Mode 7 shares mode 1's programmes, so it is counted there.
    int total = manager.getLockSetElements(HOME_CUSTOM_MODE) + manager.getLockSetElements(EMG_MODE) +
                manager.getLockSetElements(5) + manager.getLockSetElements(6);
    // Preset modes are added only for shown groups, while modes 5 and 6 are added in every case; a
    // hidden one had its flags cleared by the constructor.
    for (const auto& group : PRESET_GROUPS) {
        if (manager.psetFlags[group.psetIndex]) {
            total += manager.getLockSetElements(group.mode);
        }
    }
    return total;
}

std::string LockScreen::clockText() const {
    const TimeMachine& clock = manager.clock;
    char text[32];
    // Each field is clamped so the text fits the 32-byte buffer; hour 9 and minute 5 give "09:05",
    // and month 0 prints as 01 because one is added.
    std::snprintf(text, sizeof text, "%02i:%02i, %02i/%02i/%i", std::clamp(clock.hour, 0, 99),
                  std::clamp(clock.minute, 0, 99), std::clamp(clock.day, 0, 99), std::clamp(clock.month + 1, 0, 99),
                  std::clamp(clock.year, 0, 99999));
    return text;
}

void LockScreen::refresh() {
    // The tiles are held weakly; if one is already gone, its part of the refresh is skipped.
    if (auto ok = okTile.lock()) {
        if (lockSetTotal() > 0) {
            // The ignore-touch bit and the colour scheme change together, so OK looks grey exactly
            // while it takes no presses.
            ok->flags &= uint8_t(~ecpp::ItemFlags::ignoreTouch);
            ok->setTileColorScheme(config_colors_TYPE02);
        } else {
            ok->flags |= ecpp::ItemFlags::ignoreTouch;
            ok->setTileColorScheme(config_colors_TYPE07);
        }
    }
    // The clock's state is refreshed before clockText reads its fields.
    manager.clock.refreshState();
    if (auto setTime = setTimeTile.lock()) {
        setTime->setText(clockText());
    }
}

void LockScreen::lock() {
    // The device record's lock flag and the model's are both set before the flags are stored and
    // the lock action is sent; then the lock sound plays, game data is erased, and the screen
    // switches to home rather than being pushed.
    kqdev.deviceLocked = 1;
    manager.lockActive = 1;
    manager.setLockPrograms(manager.lockPrograms);
    manager.sendActionPacket(KQ_ACTION_LOCK, 0);
    manager.lockSound(true);
    manager.eraseGameData(0);
    manager.switchScreen(SCREEN_MAIN.name);
}
