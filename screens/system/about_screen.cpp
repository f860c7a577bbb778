/*
 * Builds the About screen. Inline elements draw the device name and five version lines, rebuilt
 * from the model and kqdev at every frame. Entry tiles lead to the programme sets, the factory
 * reset confirmation and the lock or unlock flow. A 100 ms interval runs tick(), which applies the
 * programme-set flag to the preset tile and watches the model's two hidden counters; both counters
 * are reset each time the screen comes in. serialize and deserialize carry a version word and the
 * state flag through about_readState.
 */
#include "screens/system/about_screen.h"

#include "ecpp/inline_ui_element.h"
#include "gfx/builtin_images.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/screen_codes.h"
#include "protocol/device_state.h"
#include "screens/system/about_lines.h"
#include "screens/system/fresh_keyboard.h"
#include "screens/system/keyboard_screen.h"
#include "screens/system/service_screen.h"
#include "widgets/header_factory.h"
#include "widgets/plain_colours.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr int LINE_PITCH = 80;
constexpr int PRESET_FLAG = 7;
constexpr TileColours DISABLED_COLOURS = {0x8C71, 0x6B6D, 0x8C71, 0x8C71};

// The entry tiles: a centred icon over a label at the bottom.
std::shared_ptr<CustomTile> makeEntryTile(const rect& r, const char* text, const uint16_t* colours,
                                          const image* icon) {
    return ecpp::makeShared<CustomTile>(r, mirror_channels, config_main_screen_font_small, 4, colours, text, " ",
                                        Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, icon, false, 160, -2, 0,
                                        config_main_screen_font_small, TEXT_ALIGN_CENTER, false, WHITE, 80, 24);
}


// Lines are 80 pixels apart from the element's y; with the element at 280, the device id line sits
// at 600.
void drawVersionLines(AboutScreen& screen, int x, int y, uint8_t alpha) {
    DornaManager& model = screen.manager;
    const std::string lines[] = {
        about_displayBoardLine(model, kqdev.hardwareId),
        about_controlBoardLine(kqdev.controlBoardVersion, kqdev.controlBoardTime),
        about_databaseLine(),
        about_gamesLine(screen.gamesVersion),
        about_deviceIdLine(model),
    };
    for (const std::string& line : lines) {
        gfx_drawTextA(__framebuffer[1], WHITE, alpha, config_main_screen_font_small, x, y, line.c_str());
        y += LINE_PITCH;
    }
}

}  // namespace

AboutScreen::AboutScreen(DornaManager& model) : DornaScreen(model, SCREEN_ABOUT.code) {
    header = header_create(model, i18n("About"));
    // Drops the last recorded screen code, then pops back; the entries append screenId before they
    // move on.
    header->onTouchReleased([this](int, int) {
        dropLastScreenCode();
        manager.popScreen();
    });
    addUiElement(header);

    // Both hidden counters restart from 0 each time the screen comes in, so counts made before it
    // was shown don't reach tick()'s checks.
    onScreenIn([this] {
        manager.serviceCounter = 0;
        manager.presetToggleCounter = 0;
    });

    // The name is read from the model at every frame.
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(32, 160, [&model](int x, int y, uint8_t alpha) {
        gfx_drawTextA(__framebuffer[1], WHITE, alpha, config_main_screen_font_big, x, y, model.getDeviceName());
    }));
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(
        32, 280, [this](int x, int y, uint8_t alpha) { drawVersionLines(*this, x, y, alpha); }));

    presetTile = makeEntryTile(rect{0, 21, 20, 8}, i18n("PresetProgrammes_WQ4"), config_colors_TYPE02,
                               image_icon_th_list);
    presetTile->onPressed([this] { presets(); });
    // Starts hidden; tick() shows it when the lock is off and flag 7 is set.
    presetTile->setHidden(true);
    addUiElement(presetTile);

    auto factory = makeEntryTile(configFactoryDefaultsIconCoords, i18n("FactoryDefaults"), config_colors_TYPE06,
                                 image_icon_undo);
    factory->setIconVert(0);
    factory->onPressed([this] { factoryDefaults(); });
    factoryTile = addUiElement(factory);

    const bool locked = model.lockActive != 0;
    auto lock = makeEntryTile(rect{30, 13, 10, 8}, i18n(locked ? "Unlock" : "Lock"), config_colors_TYPE02,
                              locked ? image_icon_unlock_alt : image_icon_lock);
    lock->onPressed([this] { lockEntry(); });
    lockTile = addUiElement(lock);

    // While locked, the factory tile ignores touches and takes the disabled colours.
    if (locked) {
        factory->flags |= ecpp::ItemFlags::ignoreTouch;
        factory->setTileColorScheme(DISABLED_COLOURS);
    }

    setInterval([this] { tick(); }, TICK_MS);
}

std::string AboutScreen::serialize() const {
    // The media card's version, a space and stateFlag as 0 or 1. deserialize reads the first word
    // back into gamesVersion.
    return format::FormatBuffer<1024>::string(manager.getMediaCardVersion(), ' ', int(stateFlag));
}

bool AboutScreen::deserialize(const std::string& text) {
    about_readState(text, gamesVersion, stateFlag);
    return true;
}

void AboutScreen::draw() {
    refreshHeader(*header);
    DornaScreen::draw();
}

void AboutScreen::presets() {
    manager.appendScreenCode(screenId);
    manager.pushScreen(SCREEN_PRESET.name);
}

void AboutScreen::factoryDefaults() {
    manager.appendScreenCode(screenId);
    manager.pushScreen(SCREEN_CONFIRMATION.name);
}

void AboutScreen::lockEntry() {
    manager.appendScreenCode(screenId);
    // With the lock off, the lock screen starts with a fresh wrong-password count.
    if (manager.lockActive == 0) {
        manager.wrongPasswordCount = 0;
        manager.switchScreen(SCREEN_LOCK.name);
        return;
    }
    // With no clinician password set, unlocking needs no keyboard.
    if (storedPassword.empty()) {
        manager.switchScreen(SCREEN_UNLOCK.name);
        return;
    }
    DornaManager& model = manager;
    auto keyboard = freshKeyboard(model, true);
    // The keyboard may outlive this screen: the handler keeps what it needs by value.
    keyboard->onOK([&model, password = storedPassword](std::string typed) {
        if (lock_textsEqual(typed, password)) {
            model.switchScreen(SCREEN_UNLOCK.name);
            return;
        }
        // A wrong entry clears the typed and shown text, sets the box colour to
        // KEYBOARD_FLASH_COLOUR and adds to the count. Once lock_entriesExhausted accepts the
        // count, the still-locked screen follows.
        model.keyboardInput.clear();
        model.keyboardShown.clear();
        model.keyboardBoxColour = KEYBOARD_FLASH_COLOUR;
        ++model.wrongPasswordCount;
        if (lock_entriesExhausted(model.wrongPasswordCount)) {
            model.switchScreen(SCREEN_UNIT_STILL_LOCKED.name);
        }
    });
    model.pushScreen(keyboard);
}

void AboutScreen::deviceNameEntry() {
    DornaManager& model = manager;
    model.appendScreenCode(screenId);
    // The title is set on the model before the keyboard is built. OK stores the typed name and
    // pops back.
    model.keyboardTitle = i18n("DeviceName");
    auto keyboard = freshKeyboard(model, false);
    keyboard->onOK([&model](std::string typed) {
        model.setDeviceName(typed);
        model.popScreen();
    });
    model.pushScreen(keyboard);
}

void AboutScreen::tick() {
    manager.refreshPset();
    if (manager.lockActive == 0) {
        // The tile follows flag 7 only while unlocked; with the lock on, it keeps its last state.
        // This runs before the toggle below, so a flip shows on the next tick, up to 100 ms later.
        presetTile->setHidden(!manager.psetFlags[PRESET_FLAG]);
    }
    if (manager.serviceCounter >= SERVICE_TRIGGER) {
        manager.serviceCounter = 0;
        // This screen goes with the switch: nothing of it is touched after.
        manager.switchScreen(ecpp::makeShared<ServiceScreen>(manager));
        return;
    }
    // At PRESET_TOGGLE_TRIGGER or more, flag 7 flips and the whole flag set is written back
    // through setPset. The counter restarts, so the next flip needs the full count again.
    if (manager.presetToggleCounter >= PRESET_TOGGLE_TRIGGER) {
        manager.presetToggleCounter = 0;
        manager.psetFlags[PRESET_FLAG] = !manager.psetFlags[PRESET_FLAG];
        manager.setPset(manager.psetFlags);
    }
}
