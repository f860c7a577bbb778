/*
 * Shows a day counter with previous and next boxes for the history store's daily entries, or a
 * centred "Empty" when there are none. The day comes from the manager's screen parameters, with
 * 255 standing for the summary. Each draw copies that day into the store and marks the day
 * changed. A press on either box steps the store's day, wrapping through the summary.
 */
#include "widgets/day_indicator.h"

#include "ecpp/item.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/rounded_rect.h"
#include "gfx/text_area.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "widgets/ui_config.h"

namespace {

constexpr uint8_t SUMMARY_DAY = 255;
constexpr uint16_t BOX_FILL = 0xCA72;
constexpr uint16_t BOX_OUTLINE = 0xEB76;
constexpr uint16_t TEXT_COLOUR = 0xFFFF;

void drawCentred(image* target, rect area, uint8_t alpha, const std::string& text) {
    textArea_params params{};
    params.align = TEXT_ALIGN_CENTER;
    gfx_drawTextAreaA(target, TEXT_COLOUR, alpha, config_main_screen_font_big, area, &params, text.c_str());
}

}  // namespace

DayIndicator::DayIndicator(DornaManager& manager, rect r, HistoryStore& store)
    : ecpp::UIElement(r), manager(manager), store(store) {}

std::string DayIndicator::counterText() const {
    const uint8_t day = manager.screenParams[1];
    // The summary shows as 0 and day d as d + 1, so with 4 entries the counter reads 0/4, then 1/4
    // up to 4/4.
    const int shown = day == SUMMARY_DAY ? 0 : day + 1;
    return format::FormatBuffer<1024>::raw("%d/%d", shown, store.dailyEntriesCount());
}

void DayIndicator::draw() {
    const uint8_t day = manager.screenParams[1];
    store.dayChanged = true;
    store.dayToShow = day == SUMMARY_DAY ? -1 : day;

    image* target = __framebuffer[1];
    if (target == nullptr) {
        return;
    }
    if (store.dailyEntriesCount() <= 0) {
        drawCentred(target, rect{0, 400, 1280, 960}, alpha, i18n("Empty"));
        return;
    }
    for (const auto& [box, chevron] : {std::pair{prevRect, image_icon_chevron_left},
                                       std::pair{nextRect, image_icon_chevron_right}}) {
        gfx_drawRoundedRectWithOutline(target, BOX_FILL, BOX_OUTLINE, 4, box, 16, GFX_CORNERS_ALL, alpha);
        gfx_blit_masked_alpha(chevron, box.x, box.y + 8, target, TEXT_COLOUR, alpha);
    }
    // The counter is centred in a 220x120 box placed relative to the previous box.
    drawCentred(target, rect{int16_t(prevRect.x + 124), int16_t(prevRect.y + 20), 220, 120}, alpha, counterText());
}

void DayIndicator::parser(int x, int y) {
    if (ecpp::isRectangleSelected(x, y, prevRect)) {
        changeDay(false);
    } else if (ecpp::isRectangleSelected(x, y, nextRect)) {
        changeDay(true);
    }
}

void DayIndicator::changeDay(bool forward) {
    const int count = store.dailyEntriesCount();
    if (forward) {
        // Example with 3 entries: forward goes -1, 0, 1, 2 and then back to -1. Backward goes from
        // -1 to 2 and from 0 to -1.
        store.dayToShow = store.dayToShow < count - 1 ? store.dayToShow + 1 : -1;
    } else {
        store.dayToShow = store.dayToShow <= -1 ? count - 1 : store.dayToShow - 1;
    }
    store.dayChanged = true;
}
