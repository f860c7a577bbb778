/*
 * Builds the brightness screen from a header that leads back, a thirteen-block ramp, four hold
 * tiles and three texts. The tiles share one hold-repeat schedule and only ask the model for
 * changes. The texts read the model's brightness and dimming afresh each frame, so what is shown
 * is what the model holds, not what a tile last asked for.
 */
#include "screens/system/brightness_screen.h"

#include <utility>

#include "ecpp/inline_ui_element.h"
#include "ecpp/rounded_rect.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "widgets/header_factory.h"
#include "widgets/inline_text.h"
#include "widgets/stepper_tile.h"
#include "widgets/tile_colours.h"

namespace {

constexpr int RAMP_BLOCKS = 13;
constexpr int RAMP_PITCH = 80;
// Blocks start every 80 pixels, so block 12, the last, starts at x + 960 and ends at x + 1047.
constexpr int RAMP_BLOCK_WIDTH = 88;  // the blocks overlap by 8 pixels
constexpr int RAMP_BOTTOM = 175;      // the last row of a block below the ramp's top
// A brightness of 0 reads "50 %" and 30 reads "80 %".
constexpr int BRIGHTNESS_SHOWN_OFFSET = 50;  // the device's 0 shows as 50 %
constexpr int BRIGHTNESS_STEP = 10;

const char* const DIMMING_DELAYS[] = {"15 s", "30 s", "1 min", "2 min", "5 min"};
constexpr int DIMMING_DISABLED = 5;

}  // namespace

uint16_t brightness_rampColour(int i) {
    // Red and blue take 5 bits and green 6 of the 16-bit colour. For i = 6, o = 1278, which gives
    // red and blue 15 and green 31. For i = 12, o = 2556, which gives 31 and 63, white. For i = 0
    // every channel is 0, black.
    const int o = 213 * i;
    const int redBlue = o / 80;
    const int green = o / 40;
    return uint16_t(redBlue << 11 | green << 5 | redBlue);
}

std::string brightness_dimmingText(int dimming, const std::string& disabled) {
    // The disabled value 5 is tested before the table range, so it gets the caller's text instead
    // of an entry.
    if (dimming == DIMMING_DISABLED) {
        return disabled;
    }
    // A value past the table shows nothing rather than reading outside it.
    return dimming >= 0 && dimming < DIMMING_DISABLED ? DIMMING_DELAYS[dimming] : std::string();
}

BrightnessScreen::BrightnessScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_BRIGHTNESS.code),
      repeat(HOLD_REPEAT_STEPPER_LIMIT, get_ticks_count()),
      disabledText(i18n("Disabled")) {
    header = header_create(manager, i18n("Brightness"));
    addUiElement(header);
    // The header is the way back: it drops the last recorded screen code, then the model pops this
    // screen.
    header->onTouchReleased([this](int, int) {
        dropLastScreenCode();
        this->manager.popScreen();
    });

    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(96, 200, [](int x, int y, uint8_t alpha) {
        for (int i = 0; i < RAMP_BLOCKS; ++i) {
            const int left = x + RAMP_PITCH * i;
            gfx_fillColorA(__framebuffer[1], left, y, left + RAMP_BLOCK_WIDTH - 1, y + RAMP_BOTTOM,
                           brightness_rampColour(i), alpha);
        }
    }));

    // The − and + tiles step the model's current brightness by 10; the ‹ and › tiles call
    // setDimming with false and true.
    const struct {
        rect place;
        const image* icon;
        std::function<void(DornaManager&)> step;
    } tiles[] = {
        {{3, 13, 5, 5}, image_icon_minus, [](DornaManager& m) { m.setBrightness(m.brightness() - BRIGHTNESS_STEP); }},
        {{30, 13, 5, 5}, image_icon_plus, [](DornaManager& m) { m.setBrightness(m.brightness() + BRIGHTNESS_STEP); }},
        {{3, 22, 5, 5}, image_icon_chevron_left, [](DornaManager& m) { m.setDimming(false); }},
        {{30, 22, 5, 5}, image_icon_chevron_right, [](DornaManager& m) { m.setDimming(true); }},
    };
    for (const auto& t : tiles) {
        auto tile = stepper_makeTile(t.place, config_colors_TYPE01, t.icon, TEXT_ALIGN_LEFT);
        // The step function is copied into the hold callback, because the tiles array ends with
        // the constructor while the callback lives on with the tile.
        stepper_attachHold(*tile, repeat, STEPPER_IN_TILE, [this, step = t.step] { step(this->manager); });
        addUiElement(tile);
    }

    addUiElement(inlineText_makeCentred(620, 448, font_segoe_17, 0xFFFF, [this] {
        // "%%" prints a literal percent sign after the number.
        return format::FormatBuffer<16>::raw("%i %%", this->manager.brightness() + BRIGHTNESS_SHOWN_OFFSET);
    }));
    addUiElement(inlineText_makeCentred(620, 704, font_segoe_17, 0xFFFF, [this] {
        return brightness_dimmingText(this->manager.dimming(), disabledText);
    }));
    addUiElement(
        inlineText_makeCentred(620, 804, font_segoe_12, 0xFFFF, [] { return std::string(i18n("dimDelay")); }));
}
