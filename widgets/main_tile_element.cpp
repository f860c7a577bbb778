/*
 * Builds the preset panel from the model's pset flags: each flagged set becomes a tile placed by
 * the layout for one, two or three tiles, with a column of the panel as its touch area. A press in
 * a column pushes the selection screen of that tile's set. Each draw shows a set's locked count,
 * read afresh, over its total, read once at construction.
 */
#include "widgets/main_tile_element.h"

#include <algorithm>

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "gfx/text_area.h"
#include "host/frame_handoff.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/screen_codes.h"
#include "widgets/plain_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr uint16_t PANEL_FILL = 0x8A57;
constexpr uint16_t PANEL_OUTLINE = 0xAB5B;
constexpr uint16_t TILE_FILL = 0xAB5B;
constexpr uint16_t TOTAL_COLOUR = 0x8410;
constexpr int TILE_SIZE = 200;
constexpr int TILE_TOP = 80;
constexpr int ICON_INSET = 20;
constexpr int COUNT_Y = 212;
constexpr int ONE_DIGIT_X = 44;   // a single digit stands further in, under the icon's middle
constexpr int TWO_DIGITS_X = 12;
constexpr int TOTAL_X = 80;
constexpr int CAPTION_Y = 360;

struct Column {
    int x;
    int width;  // 0: the whole panel
};

// Offsets of tiles and touch columns are from the panel's left edge; slots past the shown tiles
// stay 0.
struct Layout {
    int tileX[MainTileElement2::SET_COUNT];
    Column columns[MainTileElement2::SET_COUNT];
};

// By the number of shown tiles, 1 to 3.
constexpr Layout layouts[] = {
    {{268, 0, 0}, {{0, 0}, {0, 0}, {0, 0}}},
    {{140, 368, 0}, {{0, 368}, {368, 368}, {0, 0}}},
    {{40, 268, 496}, {{0, 244}, {244, 248}, {492, 244}}},
};

}  // namespace

const char* mainTile_selectionScreen(int set) {
    if (set < 0 || set >= MainTileElement2::SET_COUNT) {
        return nullptr;
    }
    const int mode = MAIN_TILE_SET_MODES[size_t(set)];
    // The set's mode is looked up among the selection screens' modes; no match or a set out of
    // range gives null, which switchEntry ignores.
    for (size_t i = 0; i < std::size(SCREEN_PROGRAM_SELECT_MODES); ++i) {
        if (SCREEN_PROGRAM_SELECT_MODES[i] == mode) {
            return SCREEN_PROGRAM_SELECT[i].name;
        }
    }
    return nullptr;
}

const image* mainTile_setIcon(int set) {
    if (set < 0 || set >= MainTileElement2::SET_COUNT) {
        return nullptr;
    }
    // The one-channel device's modes 0 and 2 are both pelvic-floor sets.
    const image* const icons[MainTileElement2::SET_COUNT] = {
        image_icon_urola32, mirror_channels == 1 ? image_icon_urola32 : image_icon_sportsman, image_icon_dumbell32};
    return icons[set];
}

MainTileElement2::MainTileElement2(DornaManager& manager, rect r) : ecpp::UIElement(r), manager(manager) {
    for (int set = 0; set < SET_COUNT; ++set) {
        // Totals are read once here; only the locked counts are read again on each draw.
        totalCount[size_t(set)] = manager.getModeElements(MAIN_TILE_SET_MODES[size_t(set)]);
    }
    manager.refreshPset();
    for (int set = 0; set < SET_COUNT; ++set) {
        if (manager.psetFlags[set]) {
            // Shown tiles keep the set order: with only sets 0 and 2 flagged, tile 0 is set 0 and
            // tile 1 is set 2.
            tileMode[size_t(tileCount++)] = set;
        }
    }
    // Without any flagged set no touch handler is registered, and draw shows only the panel and
    // its caption.
    if (tileCount == 0) {
        return;
    }
    const Layout& layout = layouts[tileCount - 1];
    for (int k = 0; k < tileCount; ++k) {
        const Column& column = layout.columns[k];
        tileRects[size_t(k)] = rect{int16_t(r.x + layout.tileX[k]), int16_t(r.y + TILE_TOP), TILE_SIZE, TILE_SIZE};
        // A column width of 0 makes the whole panel the touch area, as in the one-tile layout;
        // three tiles split it at 244 and 492.
        touchRects[size_t(k)] = column.width == 0 ? r : rect{int16_t(r.x + column.x), r.y, uint16_t(column.width), r.h};
    }
    onTouchPressed([this](int x, int y) { parser(x, y); });
}

void MainTileElement2::parser(int x, int y) {
    const rect at = absBound();
    // The touch is offset by the element's absolute position before the columns are tested.
    const int ax = x + at.x;
    const int ay = y + at.y;
    // Only the columns of shown tiles: the others have no place on the panel.
    for (int k = 0; k < tileCount; ++k) {
        if (ecpp::isRectangleSelected(ax, ay, touchRects[size_t(k)])) {
            // The first column hit wins; the three-tile columns 0..244, 244..492 and 492..736 only
            // meet at their edges.
            switchEntry(k);
            return;
        }
    }
}

void MainTileElement2::switchEntry(int k) {
    if (k < 0 || k >= tileCount) {
        return;
    }
    if (const char* name = mainTile_selectionScreen(tileMode[size_t(k)])) {
        manager.pushScreen(name);
    }
}

void MainTileElement2::draw() {
    image* target = __framebuffer[1];
    for (int set = 0; set < SET_COUNT; ++set) {
        lockedCount[size_t(set)] = manager.getLockSetElements(MAIN_TILE_SET_MODES[size_t(set)]);
    }
    const rect at = absBound();
    const uint8_t textAlpha = ecpp::drawingAlpha(*this);
    gfx_drawRoundedRectWithOutline(target, PANEL_FILL, PANEL_OUTLINE, 4 * outlineUnits, at, 4 * radiusUnits,
                                   GFX_CORNERS_ALL, alpha);
    for (int k = 0; k < tileCount; ++k) {
        const int set = tileMode[size_t(k)];
        const rect& tile = tileRects[size_t(k)];
        gfx_drawRoundedRectWithOutline(target, TILE_FILL, WHITE, 4 * outlineUnits, tile, 4 * radiusUnits,
                                       GFX_CORNERS_ALL, alpha);
        if (const image* icon = mainTile_setIcon(set)) {
            gfx_blit_masked_alpha(icon, tile.x + ICON_INSET, tile.y + ICON_INSET, target, WHITE, textAlpha);
        }
        const int locked = lockedCount[size_t(set)];
        // A locked count under 10 starts 44 pixels in, a longer one 12, while the total's "/"
        // always starts at 80: 7 of 12 puts "7" at 44 and "/12" at 80.
        gfx_drawTextFA(target, WHITE, textAlpha, config_main_screen_font_small,
                       tile.x + (locked < 10 ? ONE_DIGIT_X : TWO_DIGITS_X), tile.y + COUNT_Y, "%i", locked);
        gfx_drawTextFA(target, TOTAL_COLOUR, textAlpha, config_main_screen_font_small, tile.x + TOTAL_X,
                       tile.y + COUNT_Y, "/%i", totalCount[size_t(set)]);
    }
    textArea_params centred{};
    centred.align = TEXT_ALIGN_CENTER;
    // The caption is centred across the panel's width, its area starting 360 pixels below the
    // panel's top.
    gfx_drawTextAreaA(target, WHITE, textAlpha, config_main_screen_font_small,
                      rect{at.x, int16_t(at.y + CAPTION_Y), at.w, at.h}, &centred, i18n("Preset"));
}
