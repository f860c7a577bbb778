// The drawing of the play list: the hand-switch follow, the visible rows with their hold bar,
// names and pencils, and the scroll bar; or, for the one-channel build's mode 0, the six tiles.

#include <algorithm>

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/rounded_rect.h"
#include "gfx/text_area.h"
#include "host/frame_handoff.h"
#include "screens/programs/play_list.h"
#include "screens/programs/play_list_colours.h"
#include "widgets/plain_colours.h"
#include "widgets/ui_config.h"

namespace {

// Fill colour of the scroll bar's body and of its thumb.
constexpr uint16_t SCROLL_COLOUR = 0x867F;
// A one-line name starts this many pixels below the row's top; a name that wraps to two lines is
// moved up to TWO_LINE_NAME_TOP so both lines fit in the row.
constexpr int NAME_TOP = 68;
constexpr int TWO_LINE_NAME_TOP = 20;
// The pencil sits this many pixels left of the row's right edge, 8 pixels below its top.
constexpr int PENCIL_FROM_RIGHT = 88;
constexpr int TRACK_RADIUS = 8;

}  // namespace

void PlayList::draw() {
    // The hand-switch follow runs before anything is drawn; when it asks for a screen switch, this
    // frame draws nothing of the list.
    if (followHandSwitch()) {
        return;
    }
    // Names and the pencil fade with the element's drawing alpha, while the shapes use the list's
    // own `alpha` field.
    const uint8_t textAlpha = ecpp::drawingAlpha(*this);
    if (tileView()) {
        drawTiles(textAlpha);
        return;
    }
    // At most three rows, fewer when the list has fewer entries: with two entries only rows 0 and
    // 1 are drawn.
    const int rows = std::min<int>(PLAY_LIST_ROWS, int(entries.size()));
    for (int r = 0; r < rows; ++r) {
        const int entry = entryAt(r);
        // entryAt gives -1 past the last entry, so the rows below it stay empty.
        if (entry < 0) {
            break;
        }
        drawRow(r, entry, textAlpha);
    }
    // The scroll bar appears only when there is something to scroll, that is more than three rows.
    if (rowCount > PLAY_LIST_ROWS) {
        drawScrollBar();
    }
}

void PlayList::drawRow(int row, int entry, uint8_t textAlpha) {
    image* target = __framebuffer[1];
    const rect& r = rowRects[size_t(row)];
    // The row's position in the list is the first visible step plus the row: step 4, row 2 gives
    // position 6.
    const size_t i = size_t(currentStep) + size_t(row);
    // The group of the custom programme at that position is refreshed from the model on every
    // draw; the size check keeps the index inside customProgrammes.
    if (i < model->customProgrammes.size()) {
        model->customProgrammes[i].group = model->getCustomProtocolCategory(int(i));
    }
    const bool userDefined = custom || model->getModeType(mode) != 0;
    // Preset rows take the twelve-entry palette by the colour of entry % 6, so entry 7 is coloured
    // like entry 1; user-defined rows take the eight-entry palette by the entry itself.
    const uint16_t fill = userDefined ? play_list_colours2[getColor(entry)] : play_list_colours[getColor(entry % 6)];
    const uint16_t outline =
        userDefined ? play_list_outline_colours2[getColor(entry)] : play_list_outline_colours[getColor(entry % 6)];
    // Outline width and corner radius are in units of 4 pixels: the defaults give a 4-pixel
    // outline and a 32-pixel radius.
    gfx_drawRoundedRectWithOutline(target, fill, outline, 4 * outlineUnits, r, 4 * radiusUnits, GFX_CORNERS_ALL,
                                   alpha);
    // The device's mark is row + 1, so mark 0 never matches: mark 2 puts the hold bar on row 1.
    if (holdActive && heldRowMark == row + 1) {
        drawHoldBar(r, entry);
    }
    drawName(r, getEntryText(row), textAlpha);
    // The pencil shows only on rows that can be renamed: user-defined programmes with the lock
    // off.
    if (!model->lockActive && userDefined) {
        gfx_blit_masked_alpha(image_icon_pencil24, r.x + r.w - PENCIL_FROM_RIGHT, r.y + 8, target, WHITE, textAlpha);
    }
}

void PlayList::drawHoldBar(const rect& r, int entry) {
    const uint32_t now = get_ticks_count();
    if (holdRestart) {
        // A restart times the hold from this frame; 0 means not yet started, so a tick count of 0
        // is stored as 1.
        holdStart = now != 0 ? now : 1;
        holdRestart = false;
    }
    if (holdStart == 0) {
        holdStart = now != 0 ? now : 1;
    }
    // Capped at the hold's duration, so the bar stops at full width; the unsigned subtraction
    // stays correct across a tick wrap.
    const uint32_t elapsed = std::min<uint32_t>(now - holdStart, holdDuration);
    // Nothing is drawn during the first 1/25 of the hold (119 ms with the default 2984 ms), so a
    // short tap shows no bar.
    if (elapsed <= uint32_t(holdDuration / 25)) {
        return;
    }
    // The width is rounded down to a multiple of 4 pixels: a 1000-pixel row half-way through 2984
    // ms gives 1492 × 1000 / 11936 = 125, so 500 pixels.
    const int width = 4 * int(elapsed * r.w / (4u * holdDuration));
    // The bar's shade always comes from the user-defined palette, whatever palette the row itself
    // uses.
    gfx_drawRoundedRect(__framebuffer[1], play_list_holdBarColour(play_list_colours2[getColor(entry)]),
                        rect{int16_t(r.x + 12), int16_t(r.y + 4), uint16_t(width), uint16_t(r.h - 8)},
                        4 * radiusUnits, GFX_CORNERS_ALL, alpha);
}

void PlayList::drawName(const rect& r, const std::string& name, uint8_t textAlpha) {
    StandaloneTextArea area(rect{r.x, int16_t(r.y + NAME_TOP), r.w, uint16_t(r.h - NAME_TOP)},
                            config_main_screen_font_big, WHITE, name);
    area.setAlign(TEXT_ALIGN_CENTER);
    // The text is laid out first, so that lineCount is known before the position is chosen.
    area.getDimentions();
    if (area.lineCount() == 2) {
        area.setPosition(r.x, r.y + TWO_LINE_NAME_TOP);
    }
    area.draw(__framebuffer[1], textAlpha, false);
}

void PlayList::drawScrollBar() {
    image* target = __framebuffer[1];
    const rect& s = scrollRect;
    gfx_drawRoundedRect(target, SCROLL_COLOUR, s, 4 * radiusUnits, GFX_CORNERS_ALL, alpha);
    // The carets are drawn in black over the upper and lower ends; the track is inset 32 pixels at
    // each side and 160 at the top and bottom.
    gfx_blit_masked_alpha(image_icon_caret_up, s.x + 80, s.y + 20, target, BLACK, alpha);
    gfx_blit_masked_alpha(image_icon_caret_down, s.x + 80, s.y + s.h - 140, target, BLACK, alpha);
    gfx_drawRoundedRect(target, BLACK,
                        rect{int16_t(s.x + 32), int16_t(s.y + 160), uint16_t(s.w - 64), uint16_t(s.h - 320)},
                        TRACK_RADIUS, GFX_CORNERS_ALL, 255);
    // Truncated towards zero, so that the first step puts the thumb at the track's top.
    const int offset = 4 * (((thumbStep + 1) * currentStep - 1) / 10);
    gfx_drawRoundedRect(target, SCROLL_COLOUR,
                        rect{int16_t(s.x + 36), int16_t(s.y + 164 + offset), uint16_t(s.w - 72),
                             uint16_t(4 * (thumbStep / 10))},
                        TRACK_RADIUS, GFX_CORNERS_ALL, 255);
}

void PlayList::drawTiles(uint8_t textAlpha) {
    image* target = __framebuffer[1];
    for (int k = 0; k < PLAY_LIST_TILES; ++k) {
        // With the lock on, a tile whose programme is not in the lock set is skipped and leaves a
        // gap; tile k shows programme k + 1 of mode 0.
        if (model->lockActive && model->getLockProgram(k) == 0) {
            continue;
        }
        const rect& t = tileRects[size_t(k)];
        gfx_drawRoundedRectWithOutline(target, play_list_colours[getColor(k)], play_list_outline_colours[getColor(k)],
                                       4 * outlineUnits, t, 4 * radiusUnits, GFX_CORNERS_ALL, alpha);
        drawName(t, model->getStimProgramName(k + 1, 0, false), textAlpha);
    }
}
