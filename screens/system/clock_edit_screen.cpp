/*
 * Base of the date and time screens. The constructor builds a bare header and the clock timers,
 * and subclasses add tiles and texts through the helpers. Each + or − step stops the model's clock
 * following the device, changes one field, writes the clock's record and sends it. 100 ms after
 * the screen comes in, the clock is made active again, and every 100 ms its state is refreshed.
 */
#include "screens/system/clock_edit_screen.h"

#include <utility>

#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "widgets/header_factory.h"
#include "widgets/inline_text.h"
#include "widgets/stepper_tile.h"
#include "widgets/tile_colours.h"

namespace {

constexpr unsigned CLOCK_RESUME_MS = 100;
constexpr unsigned CLOCK_PERIOD_MS = 100;

}  // namespace

ClockEditScreen::ClockEditScreen(DornaManager& manager, unsigned char screenCode, const char* titleKey)
    : DornaScreen(manager, screenCode),
      repeat(HOLD_REPEAT_STEPPER_LIMIT, get_ticks_count()),
      usEnglish(manager.language() == LANGUAGE_EN_US) {
    header = header_create(manager, i18n(titleKey));
    header->disableIndicators();
    addUiElement(header);

    // The timeout is armed each time the screen comes in, not once, so coming back to the screen
    // also resumes following the device.
    onScreenIn([this] { setTimeout([this] { this->manager.clock.active = true; }, CLOCK_RESUME_MS); });
    setInterval([this] { this->manager.clock.refreshState(); }, CLOCK_PERIOD_MS);
}

void ClockEditScreen::addFieldTiles(const rect& plus, const rect& minus, ClockField field) {
    // Each field gets two tiles, + then −, and both share the screen's single repeat schedule.
    for (const bool up : {true, false}) {
        auto tile = stepper_makeTile(up ? plus : minus, config_colors_TYPE03, up ? image_icon_plus : image_icon_minus,
                                     TEXT_ALIGN_LEFT);
        stepper_attachHold(*tile, repeat, STEPPER_IN_TILE, [this, field, up] {
            manager.clock.active = false;
            clock_step(manager.clock, field, up);
            sendClock();
        });
        addUiElement(tile);
    }
}

std::shared_ptr<Tile> ClockEditScreen::addActionTile(const rect& place, const char* labelKey) {
    auto tile = ecpp::makeShared<Tile>(place, font_segoe_12, 4, config_colors_TYPE02, i18n(labelKey),
                                       Tile::IN_TILE_CENTRE, nullptr, true, font_segoe_17, TEXT_ALIGN_CENTER);
    addUiElement(tile);
    return tile;
}

void ClockEditScreen::addText(int x, int y, std::function<std::string()> text) {
    addUiElement(inlineText_make(x, y, font_segoe_17, 0xFFFF, std::move(text)));
}

void ClockEditScreen::sendClock() {
    // The record is written before sending, so sendTime receives clock.tm holding the edited
    // fields.
    clock_writeRecord(manager.clock);
    manager.sendTime(manager.clock.tm);
}
