/*
 * Shows the battery door picture, switching between two images as the blink timer's phase changes.
 */
#include "screens/system/battery_cover_screen.h"

#include "ecpp/inline_ui_element.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "host/frame_handoff.h"
#include "model/screen_codes.h"

namespace {

constexpr int DOOR_X = 100;
constexpr int DOOR_Y = 20;

}  // namespace

BatteryCoverScreen::BatteryCoverScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_BATTERY_COVER.code), blink(BLINK_MS, get_ticks_count()) {
    // The picture stands at a fixed place of the frame; the element's own place is not used.
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(0, 0, [this](int, int, uint8_t alpha) { drawDoor(alpha); }));
}

void BatteryCoverScreen::drawDoor(uint8_t alpha) {
    // The screen's code is recorded once, at the first draw rather than at construction.
    if (!codeRecorded) {
        manager.appendScreenCode(screenId);
        codeRecorded = true;
    }
    blink.advance(get_ticks_count());
    // Phase 1 shows the first image; any other phase shows the second.
    const image* door = blink.blinkPhase == 1 ? image_battery_door : image_battery_door_2;
    gfx_blit_alpha(door, DOOR_X, DOOR_Y, __framebuffer[1], alpha);
}
