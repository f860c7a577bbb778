/*
 * Draws the empty-battery notice through one inline element, each frame. The blink is advanced
 * from the tick count first. Then the outline, the terminal and the black inside are painted, and
 * the red last bar only while the blink's phase is 0.
 */
#include "screens/system/battery_screen.h"

#include "ecpp/inline_ui_element.h"
#include "gfx/clock.h"
#include "gfx/fill.h"
#include "gfx/rounded_rect.h"
#include "host/frame_handoff.h"
#include "model/screen_codes.h"
#include "widgets/plain_colours.h"

namespace {

constexpr int CORNER_RADIUS = 8;
constexpr rect BODY{480, 280, 320, 400};
constexpr rect TERMINAL{600, 240, 80, 60};
constexpr rect INSIDE{500, 300, 280, 360};
constexpr rect LAST_BAR{520, 600, 240, 40};

// The last column and row are x + w − 1 and y + h − 1, so LAST_BAR {520, 600, 240, 40} fills
// columns 520..759 and rows 600..639.
void fill(image* target, const rect& r, uint16_t colour, uint8_t alpha) {
    gfx_fillColorA(target, r.x, r.y, r.x + r.w - 1, r.y + r.h - 1, colour, alpha);
}

}  // namespace

BatteryScreen::BatteryScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_BATTERY.code), blink(BLINK_MS, get_ticks_count()) {
    // The picture stands at fixed places of the frame; the element's own place is not used.
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(297, 20, [this](int, int, uint8_t alpha) {
        drawBattery(alpha);
    }));
}

void BatteryScreen::drawBattery(uint8_t alpha) {
    // Advancing from the tick count makes the phase follow elapsed time, not the number of frames
    // drawn.
    blink.advance(get_ticks_count());
    image* target = __framebuffer[1];
    gfx_drawRoundedRect(target, WHITE, BODY, CORNER_RADIUS, GFX_CORNERS_ALL, alpha);
    gfx_drawRoundedRect(target, WHITE, TERMINAL, CORNER_RADIUS, GFX_CORNERS_ALL, alpha);
    fill(target, INSIDE, BLACK, alpha);
    if (blink.blinkPhase == 0) {
        fill(target, LAST_BAR, RED, alpha);
    }
}
