// The drawing of the selection list: its visible rows, then the arrows and the scroll bar when
// there is anything to scroll.

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "widgets/plain_colours.h"
#include "widgets/selection_list.h"

namespace {

// Fill of both arrow buttons and of the scroll thumb, and the outline of the scroll track.
constexpr uint16_t LIST_ARROW_COLOUR = 0xC618;
// The icon frame is a square of this side at the row's top-left corner; two-line text starts 240
// pixels in, which keeps it clear of the frame.
constexpr int ICON_FRAME = 200;
constexpr int ICON_FRAME_OUTLINE = 8;
constexpr int TWO_LINE_TEXT_X = 240;
constexpr int ONE_LINE_TEXT_X = 20;
// The mark's left edge, counted back from the row's right edge before the selected shift of 8 and
// the icon X offset are added.
constexpr int MARK_FROM_RIGHT = 128;

}  // namespace

// Draws one row per touch rectangle, starting from the entry at currentStep and stopping at the
// first index that is not an entry, so a short last page leaves the later rectangles blank.
// entryTextYOffset is reset to 7 on every call, which puts one-line text 28 pixels below the row
// top.
void SelectionList::draw() {
    entryTextYOffset = 7;
    triggerListRefresh();
    // Text, icons and marks use this alpha, while the rounded rectangles use the member alpha.
    const uint8_t textAlpha = ecpp::drawingAlpha(*this);
    for (size_t row = 0; row < touchables.size(); ++row) {
        const int entry = currentStep + int(row);
        if (!isEntry(entry)) {
            break;
        }
        triggerSelectabilityCheckRequest(entry);
        drawRow(int(row), entry, textAlpha);
    }
    // With a single step nothing scrolls, so no arrows or track are drawn.
    if (steps > 1) {
        drawScrollingArrows();
    }
}

void SelectionList::drawRow(int row, int entry, uint8_t textAlpha) {
    image* target = __framebuffer[1];
    const rect r = touchables[size_t(row)];
    const size_t e = size_t(entry);
    const int rowRadius = 16 * radiusUnits;
    // Index into four text colours: 2 for a white background plus 1 if selectable. A white
    // selectable entry takes textColours[3], and a non-white unselectable one takes
    // textColours[0].
    const uint16_t colour = textColours[2 * (entryColours[e] == WHITE) + (selectable[e] ? 1 : 0)];
    // Offsets are in units of 4 pixels. The background starts here and widens by
    // 4*additionalEntryWidth, while the icon frame and the mark stay placed on r.
    const int textX = r.x + 4 * additionalEntryOffset;

    gfx_drawRoundedRect(target, entryColours[e],
                        rect{int16_t(textX), r.y, uint16_t(r.w + 4 * additionalEntryWidth), r.h}, rowRadius,
                        GFX_CORNERS_ALL, alpha);

    if (icons[e] != nullptr) {
        gfx_drawRoundedRectWithOutline(target, 0x0000, WHITE, ICON_FRAME_OUTLINE,
                                       rect{r.x, r.y, ICON_FRAME, ICON_FRAME}, 4 * radiusUnits, GFX_CORNERS_ALL,
                                       alpha);
        gfx_blit_masked_alpha(icons[e], r.x + 4 * iconOffsets[e].x, r.y + 4 * iconOffsets[e].y, target, WHITE,
                              textAlpha);
    }

    if (twoLines) {
        gfx_drawTextA(target, colour, textAlpha, line1Font, textX + TWO_LINE_TEXT_X, r.y + 20, textLine1[e].c_str());
        gfx_drawTextA(target, colour, textAlpha, line2Font, textX + TWO_LINE_TEXT_X, r.y + 120, textLine2[e].c_str());
    } else {
        // One-line rows ignore the colour scheme and always draw white in font_segoe_17.
        gfx_drawTextA(target, WHITE, textAlpha, font_segoe_17, textX + ONE_LINE_TEXT_X, r.y + 4 * entryTextYOffset,
                      textLine1[e].c_str());
    }

    const image* mark = selected[e] ? checkedImage : uncheckedImage;
    if (mark != nullptr) {
        // Example: with r.x 0, r.w 1000 and no icon offset, a selected mark starts at 880 and an
        // unselected one at 872.
        gfx_blit_masked_alpha(mark, r.x + r.w - MARK_FROM_RIGHT + 8 * (selected[e] ? 1 : 0) + 4 * iconXOffset,
                              r.y + 4 * iconYOffset + 8, target, colour, textAlpha);
    }
}

void SelectionList::drawScrollingArrows() {
    image* target = __framebuffer[1];
    const int radius = 4 * radiusUnits;
    for (const rect& arrow : {upArrowRect, downArrowRect}) {
        gfx_drawRoundedRect(target, LIST_ARROW_COLOUR, arrow, radius, GFX_CORNERS_ALL, alpha);
    }
    gfx_blit_masked_alpha(image_icon_caret_up, upArrowRect.x, upArrowRect.y, target, SELECTION_LIST_ENTRY_COLOUR,
                          alpha);
    gfx_blit_masked_alpha(image_icon_caret_down, downArrowRect.x, downArrowRect.y, target,
                          SELECTION_LIST_ENTRY_COLOUR, alpha);

    const int ux = upArrowRect.x;
    const int uy = upArrowRect.y;
    // The track starts right under a 120-pixel up arrow; the thumb keeps a margin inside it.
    const rect track{int16_t(ux), int16_t(uy + 120), uint16_t(4 * trackWidth),
                     uint16_t(4 * (scrollFieldHeight + 2 * thumbMargin))};
    gfx_drawRoundedRectWithOutline(target, SELECTION_LIST_ENTRY_COLOUR, LIST_ARROW_COLOUR, 4 * outlineUnits, track, radius,
                                   GFX_CORNERS_ALL, alpha);
    // The thumb moves 4*thumbHeight pixels per step. At step 0 its top is uy+136, 16 pixels into
    // the track, matching its 16-pixel left inset; with thumbHeight 10 at step 2 its top is
    // uy+216.
    const rect thumb{int16_t(ux + 16), int16_t(uy + 4 * (34 + thumbHeight * currentStep)), 88,
                     uint16_t(4 * thumbHeight)};
    gfx_drawRoundedRect(target, LIST_ARROW_COLOUR, thumb, radius, GFX_CORNERS_ALL, alpha);
}
