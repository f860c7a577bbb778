/*
 * Builds the first placement page: a header that pops back through the history, one inline element
 * drawing the body picture with its lines and dots, and eight tiles placed from the places table
 * that push the chosen area's electrode screen. drawBody shifts every line and dot by how far the
 * element stands from its home position, so they follow the picture. A repeating timer calls the
 * manager's unpause while the screen lives.
 */
#include "screens/programs/placement_screen.h"

#include "ecpp/inline_ui_element.h"
#include "gfx/blit.h"
#include "gfx/circle.h"
#include "gfx/line.h"
#include "host/frame_handoff.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/screen_codes.h"
#include "screens/programs/body_areas.h"
#include "widgets/custom_tile.h"
#include "widgets/header_factory.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr uint16_t LINE_COLOUR = 0x8C71;
constexpr int LINE_WIDTH = 4;
constexpr int DOT_RADIUS = 8;
constexpr int PICTURE_LEFT = 40;  // from the body element's origin
constexpr unsigned PLACEMENT_UNPAUSE_PERIOD_MS = 500;

struct Point {
    int x, y;
};

// Per body area: its tile in grid units, and its line and dot in frame pixels for the body
// element at (PLACEMENT_BODY_X, PLACEMENT_BODY_Y). A line ends under its dot, 4 pixels right of
// and below the centre.
struct AreaPlace {
    rect tile;
    Point lineStart, lineEnd, dot;
};

// Areas 0 to 3 sit in the left column at x 0 and areas 4 to 7 in the right at x 25, rows six units
// apart from y 5; e.g. area 0's line ends at (640, 276) and its dot is at (636, 272).
constexpr AreaPlace places[BODY_AREA_COUNT] = {
    {{0, 5, 15, 6}, {460, 240}, {640, 276}, {636, 272}},
    {{0, 11, 15, 6}, {460, 440}, {608, 340}, {604, 336}},
    {{0, 17, 15, 6}, {460, 640}, {640, 448}, {636, 444}},
    {{0, 23, 15, 6}, {460, 840}, {588, 620}, {584, 616}},
    {{25, 5, 15, 6}, {816, 240}, {740, 452}, {736, 448}},
    {{25, 11, 15, 6}, {820, 440}, {636, 528}, {632, 524}},
    {{25, 17, 15, 6}, {820, 640}, {688, 712}, {684, 708}},
    {{25, 23, 15, 6}, {820, 840}, {692, 792}, {688, 788}},
};

}  // namespace

PlacementScreen::PlacementScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_PLACEMENT.code), bodyImage(picture_load(PLACEMENT_BODY_PICTURE)) {
    header = header_create(manager, i18n("SelectTheBodyArea"));
    // Releasing the header leaves by the screen history rather than to a fixed screen.
    header->onTouchReleased([this](int, int) { popScreenWithHistory(); });
    addUiElement(header);

    // The inline element hands its own position to drawBody, which compares it with
    // PLACEMENT_BODY_X/Y to move the lines and dots.
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(PLACEMENT_BODY_X, PLACEMENT_BODY_Y,
                                                         [this](int x, int y, uint8_t) { drawBody(x, y); }));

    for (int area = 0; area < BODY_AREA_COUNT; ++area) {
        auto tile = ecpp::makeShared<CustomTile>(
            places[area].tile, mirror_channels, config_main_screen_font_small, 4, config_colors_TYPE07,
            i18n(BODY_AREA_KEYS[area]), " ", Tile::IN_TILE_CENTRE, CustomTile::ICON_ALIGN_CENTRED, nullptr, false, 100,
            -5, 0, config_main_screen_font_small, TEXT_ALIGN_CENTER, false, 0xFFFF, 80, 24);
        // Each handler captures its area index by value, so a tile always opens its own area.
        tile->onPressed([this, area] { openArea(area); });
        addUiElement(tile);
    }

    // The device's pause is kept off while the guide is shown.
    setInterval([this] { this->manager.unpause(); }, PLACEMENT_UNPAUSE_PERIOD_MS);
}

void PlacementScreen::drawBody(int x, int y) const {
    // Drawing goes straight into framebuffer 1.
    image* target = __framebuffer[1];
    // Everything at full strength: the element's fade is not applied to the drawing.
    if (bodyImage) {
        gfx_blit(bodyImage.get(), x + PICTURE_LEFT, y, target);
    }
    // E.g. the element at (430, 120) moves every line and dot 10 pixels right and none down.
    const int dx = x - PLACEMENT_BODY_X;
    const int dy = y - PLACEMENT_BODY_Y;
    for (const AreaPlace& place : places) {
        gfx_drawAAline(target, place.lineStart.x + dx, place.lineStart.y + dy, place.lineEnd.x + dx,
                       place.lineEnd.y + dy, LINE_COLOUR, LINE_WIDTH);
        gfx_drawAAFilledCircleA(target, place.dot.x + dx, place.dot.y + dy, DOT_RADIUS, LINE_COLOUR, 255);
    }
}

void PlacementScreen::openArea(int area) {
    // Areas outside 0 to 7 are ignored, so the SCREEN_ELECTRODE lookup stays within its eight
    // entries.
    if (area < 0 || area >= BODY_AREA_COUNT) {
        return;
    }
    // The placement code is put on the history before the push, so the electrode page can come
    // back here.
    manager.appendScreenCode(screenId);
    manager.pushScreen(SCREEN_ELECTRODE[area].name);
}


void PlacementScreen::draw() {
    // The header is refreshed before the base draw paints the elements.
    refreshHeader(*header);
    DornaScreen::draw();
}

std::string PlacementScreen::serialize() const {
    // The state text is only the SD-card state; deserialize reads it back the same way.
    return serializeSdCardState();
}

bool PlacementScreen::deserialize(const std::string& text) {
    return deserializeSdCardState(text);
}
