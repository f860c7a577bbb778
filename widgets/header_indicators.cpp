/*
 * Geometry and painting for the header's status marks. Offsets count from the gauge's reference
 * point (x, y) or from fixed frame columns, and nothing here keeps state.
 */
#include "widgets/header_indicators.h"

#include "gfx/blend.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/fill.h"
#include "gfx/rounded_rect.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF;

// A filled stroke over columns x1..x2 and rows y1..y2 (inclusive) whose outermost rows and
// columns are blended softer than its inside.
void drawSoftStroke(image* target, int x1, int y1, int x2, int y2, uint8_t alpha) {
    // Edge rows and columns get the alpha scaled by 128, and the four corner pixels get it scaled
    // by 64.
    const uint8_t edge = gfx_alphaProduct(alpha, 128);
    const uint8_t corner = gfx_alphaProduct(alpha, 64);
    gfx_fillColorA(target, x1 + 1, y1 + 1, x2 - 1, y2 - 1, kWhite, alpha);
    gfx_fillColorA(target, x1 + 1, y1, x2 - 1, y1, kWhite, edge);
    gfx_fillColorA(target, x1 + 1, y2, x2 - 1, y2, kWhite, edge);
    gfx_fillColorA(target, x1, y1 + 1, x1, y2 - 1, kWhite, edge);
    gfx_fillColorA(target, x2, y1 + 1, x2, y2 - 1, kWhite, edge);
    for (int cx : {x1, x2}) {
        for (int cy : {y1, y2}) {
            gfx_fillColorA(target, cx, cy, cx, cy, kWhite, corner);
        }
    }
}

}  // namespace

// Integer steps: level 100 gives 14, level 50 gives 7, and levels 0 to 7 give 0.
int header_batterySteps(uint8_t level) {
    return 7 * level / 50;
}

// The bar grows upward from its bottom at y + 8: level 100 gives top y - 56 and height 64, and
// level 0 gives the bare 8-pixel base.
rect header_batteryLevelRect(int x, int y, uint8_t level) {
    const int n = header_batterySteps(level);
    return rect{int16_t(x), int16_t(y - 4 * n), 32, uint16_t(4 * n + 8)};
}

void header_drawBattery(image* target, int x, int y, uint8_t level, bool charging, const uint16_t outline[2],
                        const uint16_t fill[4], uint8_t alpha) {
    const uint16_t body = outline[charging ? 1 : 0];
    gfx_drawRoundedRect(target, body, rect{int16_t(x + 8), int16_t(y - 72), 16, 8}, 0, GFX_CORNERS_ALL, alpha);
    gfx_drawRoundedRect(target, body, rect{int16_t(x - 8), int16_t(y - 64), 48, 80}, 8, GFX_CORNERS_ALL, alpha);
    gfx_drawRoundedRect(target, 0x0000, rect{int16_t(x - 4), int16_t(y - 60), 40, 72}, 0, GFX_CORNERS_ALL, alpha);
    // Index 0 is used only for an empty battery that is not charging; any charging level picks
    // index 2 or 3.
    const int index = (level != 0 ? 1 : 0) + (charging ? 2 : 0);
    gfx_drawRoundedRect(target, fill[index], header_batteryLevelRect(x, y, level), 0, GFX_CORNERS_ALL, alpha);
}

// The horizontal stroke spans x+4..x+24 and the vertical one x+12..x+20; where they cross, the
// pixels are blended twice.
void header_drawChargingPlus(image* target, int x, int y, uint8_t alpha) {
    drawSoftStroke(target, x + 4, y - 41, x + 24, y - 33, alpha);
    drawSoftStroke(target, x + 12, y - 52, x + 20, y - 32, alpha);
}

void header_drawChargingIcon(image* target, int x, int y, uint8_t alpha) {
    gfx_blit_masked_alpha(image_charging, x + 8, y - 40, target, kWhite, alpha);
}

// With an SD card and no trigger at the default home, sdCardX is 960 + 60 = 1020 and lockX is 960
// - 108 + 60 = 912. Trigger states 1 and 3 tint the icon; state 2 keeps its own colours.
HeaderStatusRow header_statusRow(bool sdCard, int rbsState, bool lockVisible, rect sdCardHome) {
    const int shift = rbsState == 0 ? 60 : 0;
    HeaderStatusRow row{};
    row.sdCardVisible = sdCard;
    row.sdCardX = sdCardHome.x + shift;
    row.sdCardY = sdCardHome.y;
    row.triggerVisible = rbsState != 0;
    row.triggerColour = rbsState == 1 ? 0x8410 : rbsState == 3 ? 0xF800 : kWhite;
    row.lockVisible = lockVisible;
    row.lockX = 960 - (sdCard ? 108 : 0) + shift;
    row.lockY = 4;
    return row;
}

uint16_t bluetooth_iconColour(int status) {
    switch (status) {
        case 0:
            return 0x8410;
        case 2:
            return 0x35FE;
        default:
            return kWhite;
    }
}
