/*
 * Builds the unlock screen and runs the hold that unlocks it. A press on the unlock button starts
 * an interval calling holdTick every UNLOCK_HOLD_TICK_MS. Each tick hands countdownTenths to
 * hold_countdownTick, and once that reports the hold complete the screen is armed: the countdown
 * is hidden and Done is shown. A release stops the interval and resets the count, and only when
 * armed does it run unlockDevice. Done then clears the lock flags and goes home.
 */
#include "screens/system/unlock_screen.h"

#include <algorithm>
#include <cstdio>

#include "ecpp/text_element.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/model_programs.h"
#include "model/screen_codes.h"
#include "protocol/device_state.h"
#include "widgets/header_factory.h"
#include "widgets/hold_countdown.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

UnlockScreen::UnlockScreen(DornaManager& model) : DornaScreen(model, SCREEN_UNLOCK.code) {
    header = header_create(model, i18n("UnlockHeader"));
    header->setIconElement(image_icon_unlock_alt);
    addUiElement(header);
    // Touching the header leaves for the main screen without unlocking anything.
    header->onTouchReleased([this](int, int) { manager.switchScreen(SCREEN_MAIN.name); });

    auto message = ecpp::makeShared<ecpp::TextElement>(i18n("UnlockMessage"), config_main_screen_font_big, 0xD69A,
                                                       ecpp::TextAlignLeft, 60, 90);
    message->bound = rect{60, 200, 1160, 480};
    message->base = message->bound;
    addUiElement(message);

    countdown = hold_countdownElement(countdownTenths);
    addUiElement(countdown);

    doneTile = ecpp::makeShared<Tile>(rect{20, 21, 19, 8}, config_main_screen_font_small, 4, config_colors_TYPE02,
                                      i18n("done"), Tile::IN_TILE_CENTRE, nullptr, true, font_segoe,
                                      TEXT_ALIGN_CENTER);
    doneTile->onPressed([this] { done(); });
    addUiElement(doneTile);
    // Done stays hidden until holdTick completes the hold or deserialize shows it.
    doneTile->setHidden(true);

    unlockButton = ecpp::makeShared<CustomTile>(
        rect{1, 21, 19, 8}, mirror_channels, config_main_screen_font_small, 4, config_colors_TYPE06,
        i18n("UnlockButton"), " ", Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, image_icon_undo, false, 160,
        -2, 0, config_main_screen_font_small, TEXT_ALIGN_CENTER, false, 0xFFFF, 80, 24);
    // Press and release alone drive the hold, through startHold and stopHold.
    unlockButton->onStartedPressing([this] { startHold(); });
    unlockButton->onStoppedPressing([this] { stopHold(); });
    addUiElement(unlockButton);
}

UnlockScreen::~UnlockScreen() = default;

std::string UnlockScreen::countdownText() const { return hold_countdownText(countdownTenths); }

void UnlockScreen::startHold() {
    // Cleared first, so a second press does not leave two intervals ticking; holdTimer is the only
    // handle kept.
    clearTimeout(holdTimer);
    holdTimer = setInterval([this] { holdTick(); }, UNLOCK_HOLD_TICK_MS);
}

void UnlockScreen::holdTick() {
    // Until the count reports finished, a tick changes nothing on screen but what the countdown
    // draws.
    if (!hold_countdownTick(countdownTenths)) {
        return;
    }
    armed = true;
    countdown->setHidden(true);
    doneTile->setHidden(false);
}

void UnlockScreen::stopHold() {
    clearTimeout(holdTimer);
    // Always back to the full count, so the next press starts the whole hold again.
    countdownTenths = UNLOCK_HOLD_TENTHS;
    // Only a release after the hold has completed unlocks; an earlier release only resets the
    // count.
    if (armed) {
        unlockDevice();
    }
}

void UnlockScreen::unlockDevice() {
    unlockButton->setHidden(true);
    // Every entry is set true and then handed back through setLockPrograms before pset is
    // refreshed and the unlock action is sent.
    std::fill(std::begin(manager.lockPrograms), std::end(manager.lockPrograms), true);
    manager.setLockPrograms(manager.lockPrograms);
    manager.refreshPset();
    manager.sendActionPacket(KQ_ACTION_UNLOCK, 0);
    manager.lockSound(false);
    manager.eraseGameData(0);
}

void UnlockScreen::done() {
    // Filled again here because deserialize can show Done without unlockDevice having run in this
    // screen.
    std::fill(std::begin(manager.lockPrograms), std::end(manager.lockPrograms), true);
    manager.lockActive = 0;
    // Both the model's flag and the device record's flag are cleared before leaving.
    kqdev.deviceLocked = 0;
    manager.switchScreen(SCREEN_MAIN.name);
}

std::string UnlockScreen::serialize() const {
    return format::FormatBuffer<1024>::string(unlockButton->isHidden(), ' ', countdown->isHidden(), ' ',
                                              doneTile->isHidden(), ' ', countdownTenths);
}

bool UnlockScreen::deserialize(const std::string& text) {
    int buttonHidden = 0;
    int countdownHidden = 0;
    int doneHidden = 0;
    int tenths = 0;
    // Any text without four numbers returns false before any widget changes. "%i" also takes
    // 0x-hex and leading-zero octal.
    if (std::sscanf(text.c_str(), "%i %i %i %i", &buttonHidden, &countdownHidden, &doneHidden, &tenths) != 4) {
        return false;
    }
    unlockButton->setHidden(buttonHidden != 0);
    countdown->setHidden(countdownHidden != 0);
    doneTile->setHidden(doneHidden != 0);
    // The count is shown as seconds; a value from the device outside the hold is kept to it.
    countdownTenths = std::clamp(tenths, 0, UNLOCK_HOLD_TENTHS);
    return true;
}
