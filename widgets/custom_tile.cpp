/*
 * Draws a tile as an outlined rounded rectangle with an icon, an optional secondary icon, a main
 * label and a number text. The label and the number each get a text area, created in the
 * constructor and destroyed with the tile. setText and placeLabels keep the label area in step
 * with the Tile base. draw applies a pending font colour, fits the label between its left start
 * and the outline, then draws the label and the number. The pressed state only switches which of
 * the four colours the fill and the outline use.
 */
#include "widgets/custom_tile.h"

#include <algorithm>
#include <utility>

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "host/frame_handoff.h"
#include "widgets/colour_darken.h"

namespace {

constexpr int CUSTOM_OUTLINE_WIDTH = 4;
constexpr int CUSTOM_LABEL_LINE_SKIP = 70;  // percent
constexpr int NUMBER_AREA_SIZE = 56;
constexpr int ICON_ON_TOP_LABEL_SHIFT = 80;
constexpr int LABEL_EDGE_GAP = 2;  // a label kept inside its tile ends this far inside the outline

}  // namespace

// The base Tile is always built with font_segoe. `font` goes only to this class's label area,
// which is laid out with CUSTOM_LABEL_LINE_SKIP and `align`.
CustomTile::CustomTile(const rect& r, int numberFontSelect, const trueFont* fallbackFont, int radius,
                       const uint16_t* colours, const char* text, const char* numText, InTileAlignType inTileAlign,
                       IconAlignType iconAlign, const image* icon, bool centerIcon, int iconAreaHeight,
                       int labelBottomOffset, int iconVertOffset, const trueFont* font, textAlign_type align,
                       bool iconOnTop, uint16_t fontColour, int numberX, int numberY, int labelXUnits, int inset)
    : Tile(r, fallbackFont, radius, colours, text, inTileAlign, icon, centerIcon, font_segoe, align),
      numberFontSelect(numberFontSelect),
      iconAlign(iconAlign),
      iconAreaHeight(iconAreaHeight),
      labelBottomOffset(labelBottomOffset),
      iconVertOffset(iconVertOffset),
      iconOnTop(iconOnTop),
      fontColour(fontColour),
      numberX(numberX),
      numberY(numberY),
      labelXUnits(labelXUnits),
      inset(inset),
      shownFontColour(fontColour) {
    labelArea = gfx_textArea_create(labelPlace(), font, fontColour, this->text.c_str());
    textArea_params params{};
    params.align = align;
    params.lineSkipPercent = CUSTOM_LABEL_LINE_SKIP;
    gfx_textArea_setParams(labelArea, params);

    // Both digit fonts hold only the digits and the space.
    const trueFont* digits = numberFontSelect == 1 ? font_segoe_b : font_segoe_14b;
    // A null number text becomes an empty one. The area is a fixed 56x56 and is placed only when
    // drawn.
    numberArea = gfx_textArea_create(rect{0, 0, NUMBER_AREA_SIZE, NUMBER_AREA_SIZE}, digits, fontColour,
                                     numText != nullptr ? numText : "");
}

CustomTile::~CustomTile() {
    gfx_textArea_destroy(numberArea);
    gfx_textArea_destroy(labelArea);
}

void CustomTile::setText(const std::string& label) {
    Tile::setText(label);
    gfx_textArea_setText(labelArea, text.c_str());
}

void CustomTile::placeLabels() {
    Tile::placeLabels();
    gfx_textArea_setArea(labelArea, labelPlace());
}

void CustomTile::keepLabelInside(int left, int right) {
    rect place = labelPlace();
    gfx_textArea_setArea(labelArea, place);
    const int widest = labelArea->getDimentions().w;
    // This is the right end of the widest line as aligned in place. For a width of 300 and a
    // widest line of 200, a left-aligned label ends at left + 200, a centred one at left + 250 and
    // a right-aligned one at left + 300.
    int end = left + widest;
    if (labelArea->align() == TEXT_ALIGN_CENTER) {
        end = left + (place.w + widest) / 2;
    } else if (labelArea->align() == TEXT_ALIGN_RIGHT) {
        end = left + place.w;
    }
    if (end <= right) {
        return;  // the device's place leaves the label room
    }
    // Only the width changes, so the area spans from left to right inclusive.
    place.w = uint16_t(std::max(0, right - left + 1));
    gfx_textArea_setArea(labelArea, place);
}

void CustomTile::setNumText(std::string number) {
    gfx_textArea_setText(numberArea, number.c_str());
}

uint16_t CustomTile::darkenColor(uint16_t colour) {
    return widget_darken(colour);
}

void CustomTile::draw() {
    image* target = __framebuffer[1];
    const rect at = absBound();
    const int I = inset;
    const bool pressed = pressedNow();
    const uint8_t alpha = ecpp::drawingAlpha(*this);
    // Colours 0 and 2 fill and outline a pressed tile, and colours 1 and 3 a released one. The
    // rectangle is the tile inset by `inset` on every side.
    gfx_drawRoundedRectWithOutline(
        target, colours[pressed ? 0 : 1], colours[pressed ? 2 : 3], CUSTOM_OUTLINE_WIDTH,
        rect{int16_t(at.x + I), int16_t(at.y + I), uint16_t(std::max(0, at.w - 2 * I)), uint16_t(std::max(0, at.h - 2 * I))},
        radius, GFX_CORNERS_ALL, alpha);

    if (icon != nullptr) {
        // Only one placement of the main icon applies. An iconAlign other than the two named
        // values draws no main icon unless iconOnTop is set.
        if (iconOnTop) {
            gfx_blit_masked_alpha(icon, at.x + at.w / 2 - icon->width / 2, at.y + I + iconVertOffset + 16, target,
                                  iconColour, alpha);
        } else if (iconAlign == ICON_ALIGN_CENTRED) {
            gfx_blit_masked_alpha(icon, at.x + at.w / 2 - icon->width / 2 + iconHorizOffset,
                                  at.y + I + iconAreaHeight / 2 - icon->height / 2 + iconVertOffset, target,
                                  iconColour, alpha);
        } else if (iconAlign == ICON_ALIGN_TOP_RIGHT) {
            gfx_blit_masked_alpha(icon, at.x + at.w + iconHorizOffset - icon->width - 28,
                                  at.y + I + iconVertOffset + 16, target, iconColour, alpha);
        }
    }
    if (secondaryIcon != nullptr) {
        gfx_blit_masked_alpha(secondaryIcon, at.x + at.w / 2 - secondaryIcon->width / 2 + 24,
                              at.y + I + iconVertOffset + 120, target, iconColour, alpha);
    }

    // A new colour set through setFontColour reaches both areas here, once per change.
    if (fontColour != shownFontColour) {
        labelArea->setFontColor(fontColour);
        numberArea->setFontColor(fontColour);
        shownFontColour = fontColour;
    }

    // The label starts labelXUnits insets in, or 80 pixels further when the icon is on top. It
    // must end 6 pixels inside the inset rectangle's right edge: the 4-pixel outline plus the
    // 2-pixel gap.
    const int left = at.x + labelXUnits * I + (iconOnTop ? ICON_ON_TOP_LABEL_SHIFT : 0);
    keepLabelInside(left, at.x + at.w - I - CUSTOM_OUTLINE_WIDTH - LABEL_EDGE_GAP);
    fitLabel(labelArea);
    const int top = labelTop(at.y, at.h, labelBlock(labelArea), 3 * I + 4 * labelBottomOffset);
    gfx_textArea_drawAt(labelArea, target, left, top, alpha);
    gfx_textArea_drawAt(numberArea, target, at.x + numberX, at.y + numberY, alpha);
}
