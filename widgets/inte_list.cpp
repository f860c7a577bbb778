/*
 * Maps entries onto lock flags through the ranges built in the constructor: rangeOf finds an
 * entry's range and position, isLocked turns them into a flag index and entryName into a name.
 * Each draw reloads the page and the flags from the model, then draws four rows a page and the
 * scroll bar; presses change flags and the page.
 */
#include "widgets/inte_list.h"

#include <algorithm>

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/program_modes.h"
#include "widgets/ui_config.h"

namespace {

constexpr int INTE_ROW_PITCH = 180;
constexpr int ROW_WIDTH = 1216;
constexpr int ROW_HEIGHT = 120;
constexpr int ROW_RADIUS = 20;
constexpr uint16_t ROW_COLOUR = 0x0861;
constexpr uint16_t ALL_COLOUR = 0xFFE0;
constexpr uint16_t NAME_COLOUR = 0xFFFF;
constexpr uint16_t BAR_COLOUR = 0xC618;
constexpr int TEXT_X = 20;
constexpr int INTE_TEXT_Y = 16;
constexpr int BOX_Y = 8;
constexpr int BAR_X = 1052;
// The device draws the check box 112 pixels from the row's right end, where the scroll bar
// covers all but a sliver of it; it goes whole just left of the bar instead. The rows, their
// touch areas and the bar stay where they are.
constexpr int BOX_SIZE = 112;
constexpr int BOX_GAP = 8;
// The box starts 1052 - 8 - 112 = 932 pixels into the row and ends 8 pixels before the bar.
constexpr int BOX_X = BAR_X - BOX_GAP - BOX_SIZE;
constexpr int BAR_WIDTH = 120;
constexpr int BUTTON_HEIGHT = 240;
constexpr int DOWN_BUTTON_Y = 420;
constexpr int DOWN_CARET_Y = 540;
constexpr int TRACK_Y = 120;
constexpr int TRACK_HEIGHT = 420;
constexpr int THUMB_X = 16;
constexpr int THUMB_WIDTH = 88;

rect at(int x, int y, int w, int h) { return rect{int16_t(x), int16_t(y), uint16_t(w), uint16_t(h)}; }

}  // namespace

InteList::InteList(DornaManager& model, int mode, rect r)
    : ecpp::UIElement(r),
      model(&model),
      uncheckedImage(image_icon_square_o),
      checkedImage(image_icon_check_square_o),
      mode(mode) {
    std::copy(std::begin(model.lockPrograms), std::end(model.lockPrograms), std::begin(locks));

    // A range is cut where the lock flags end: an index past them has no flag to show or set.
    auto addRange = [&](int rangeMode, int nameMode, bool emgItems) {
        const int offset = model.getModeOffset(rangeMode);
        // With an offset of 120 and 20 programmes, 128 - 120 = 8 entries are listed; an offset of
        // 128 or more lists none.
        const int count = std::clamp<int>(model.getModeElements(rangeMode), 0, std::max(0, MODEL_LOCK_FLAG_COUNT - offset));
        ranges.push_back(Range{offset, count, nameMode, emgItems});
    };
    if (mode != HOME_CUSTOM_MODE) {
        addRange(mode, mode, false);
    } else {
        // Home custom stands for the EMG items; the one-channel device lists its own custom
        // programmes before them.
        if (mirror_channels == 1) {
            addRange(HOME_CUSTOM_MODE, HOME_CUSTOM_MODE, false);
        }
        addRange(EMG_MODE, EMG_MODE, true);
    }
    entryCount = 1;
    for (const Range& range : ranges) {
        entryCount += range.count;
    }
    allNoneCheck();
    // (entryCount + 4) / 4 pages: 7 entries give 2 pages, 8 give 3.
    pageCount = (entryCount + 4) / 4;
    thumbHeightUnits = trackHeightUnits / pageCount;

    const rect origin = absBound();
    for (int i = 0; i < INTE_LIST_ROWS; ++i) {
        // Rows fall 180 pixels apart, leaving 60-pixel gaps between the 120-pixel rows; all these
        // rectangles are taken once, from the absolute bound at construction.
        rowRects[i] = at(origin.x, origin.y + INTE_ROW_PITCH * i, ROW_WIDTH, ROW_HEIGHT);
    }
    pageUpRect = at(origin.x + BAR_X, origin.y, BAR_WIDTH, BUTTON_HEIGHT);
    pageDownRect = at(origin.x + BAR_X, origin.y + DOWN_BUTTON_Y, BAR_WIDTH, BUTTON_HEIGHT);

    onTouchPressed([this](int x, int y) {
        const rect origin = absBound();
        press(x + origin.x, y + origin.y);
    });
}

InteList::~InteList() = default;

const InteList::Range* InteList::rangeOf(int n, int& position) const {
    if (n < 1) {
        return nullptr;
    }
    position = n - 1;
    for (const Range& range : ranges) {
        // With ranges of 5 and 10 entries, entry 8 starts at position 7, passes the first range
        // and ends as position 2 of the second.
        if (position < range.count) {
            return &range;
        }
        position -= range.count;
    }
    return nullptr;
}

int InteList::isLocked(int n) const {
    int position = 0;
    const Range* range = rangeOf(n, position);
    // That entry, with the second range at offset 40, gives 40 + 2 + 1 = 43; the added 1 keeps 0
    // for an entry not listed.
    return range != nullptr ? range->offset + position + 1 : 0;
}

void InteList::allNoneCheck() {
    all = true;
    for (const Range& range : ranges) {
        for (int i = range.offset; i < range.offset + range.count; ++i) {
            all = all && locks[i];
        }
    }
}

void InteList::press(int x, int y) {
    for (int i = 0; i < INTE_LIST_ROWS; ++i) {
        // The entry in row i of the current page: page 2, row 1 is entry 9.
        const int n = page * INTE_LIST_ROWS + i;
        if (n >= entryCount || !ecpp::isRectangleSelected(x, y, rowRects[i])) {
            continue;
        }
        if (n == 0) {
            all = !all;
            for (const Range& range : ranges) {
                std::fill(locks + range.offset, locks + range.offset + range.count, all);
            }
        } else if (bool& flag = locks[isLocked(n) - 1]; flag) {
            flag = false;
            all = false;
        } else {
            flag = true;
            allNoneCheck();
        }
    }
    // The page buttons overlap the rows' right ends: one press may act on a row and a page.
    if (ecpp::isRectangleSelected(x, y, pageUpRect) && page > 0) {
        --page;
    }
    if (ecpp::isRectangleSelected(x, y, pageDownRect) && page < pageCount - 1) {
        ++page;
    }
}

std::string InteList::entryName(int n) {
    if (n == 0) {
        return i18n("All");
    }
    int position = 0;
    const Range* range = rangeOf(n, position);
    if (range == nullptr) {
        return std::string();
    }
    // EMG items are named by their position within the range, programmes by their 1-based position
    // in the range's name mode.
    return range->emgItems ? std::string(model->getLockedItems(position))
                           : model->getStimProgramName(position + 1, range->nameMode, false);
}

void InteList::refreshFromDevice() {
    // A page byte past the list shows the last page: 7 with 3 pages shows page 2.
    page = std::clamp<int>(model->screenParams[0], 0, pageCount - 1);
    for (int i = 0; i < MODEL_LOCK_FLAG_COUNT; ++i) {
        // Flag i is bit i % 32 of mask word i / 32: flag 40 is bit 8 of word 1.
        locks[i] = (model->lockMasks[i / 32] >> (i % 32)) & 1u;
    }
    allNoneCheck();
}

void InteList::draw() {
    refreshFromDevice();
    image* target = __framebuffer[1];
    drawRows(target, ecpp::drawingAlpha(*this));
    drawScrollBar(target);
}

void InteList::drawRows(image* target, uint8_t textAlpha) {
    for (int i = 0; i < INTE_LIST_ROWS; ++i) {
        const int n = page * INTE_LIST_ROWS + i;
        if (n >= entryCount) {
            break;
        }
        const rect& r = rowRects[i];
        // The row background is opaque; the text and the check box fade with the element's drawing
        // alpha.
        gfx_drawRoundedRect(target, ROW_COLOUR, r, ROW_RADIUS, GFX_CORNERS_ALL, 255);
        const bool checked = n == 0 ? all : locks[isLocked(n) - 1];
        const uint16_t colour = n == 0 ? ALL_COLOUR : NAME_COLOUR;
        gfx_drawTextA(target, colour, textAlpha, config_main_screen_font_big, r.x + TEXT_X, r.y + INTE_TEXT_Y,
                      entryName(n).c_str());
        gfx_blit_masked_alpha(checked ? checkedImage : uncheckedImage, r.x + BOX_X, r.y + BOX_Y, target, colour,
                              textAlpha);
    }
}

void InteList::drawScrollBar(image* target) {
    const rect origin = absBound();
    // Sizes are kept in 4-pixel units: radiusUnits 2 gives 8-pixel corners and outlineUnits 2 an
    // 8-pixel outline.
    const int radius = 4 * radiusUnits;
    gfx_drawRoundedRect(target, BAR_COLOUR, pageUpRect, radius, GFX_CORNERS_ALL, 255);
    gfx_drawRoundedRect(target, BAR_COLOUR, pageDownRect, radius, GFX_CORNERS_ALL, 255);
    // The carets take the row colour to stand out on the bar-coloured buttons.
    gfx_blit_masked_alpha(image_icon_caret_up, origin.x + BAR_X, origin.y, target, ROW_COLOUR, alpha);
    gfx_blit_masked_alpha(image_icon_caret_down, origin.x + BAR_X, origin.y + DOWN_CARET_Y, target, ROW_COLOUR, alpha);
    gfx_drawRoundedRectWithOutline(target, ROW_COLOUR, BAR_COLOUR, 4 * outlineUnits,
                                   at(origin.x + BAR_X, origin.y + TRACK_Y, BAR_WIDTH, TRACK_HEIGHT), radius,
                                   GFX_CORNERS_ALL, 255);
    gfx_drawRoundedRect(target, BAR_COLOUR, thumbRect(), radius, GFX_CORNERS_ALL, alpha);
}

rect InteList::thumbRect() const {
    // With many pages the thumb is shorter than its margins; it then shrinks to nothing rather
    // than being drawn upwards.
    const rect origin = absBound();
    // With 2 pages thumbHeightUnits is 105 / 2 = 52, so page 1's thumb starts 4 * (34 + 52) = 344
    // pixels down and is 4 * (52 - 8) = 176 pixels high.
    return at(origin.x + BAR_X + THUMB_X, origin.y + 4 * (34 + thumbHeightUnits * page), THUMB_WIDTH,
              std::max(0, 4 * (thumbHeightUnits - 2 * thumbMarginUnits)));
}
