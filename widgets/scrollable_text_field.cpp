#include "widgets/scrollable_text_field.h"

#include <algorithm>

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "host/frame_handoff.h"

namespace {

constexpr uint16_t BOX_COLOUR = 0x0861;
constexpr uint16_t FIELD_ARROW_COLOUR = 0xC618;
constexpr uint16_t TEXT_COLOUR = 0xFFFF;
constexpr int TEXT_WIDTH = 980;
constexpr int TEXT_HEIGHT = 600;
constexpr int TEXT_LEFT = 60;  // from the field's left edge
constexpr int TEXT_TOP = 40;
constexpr int BOX_LEFT = 40;
constexpr int FIELD_BOX_WIDTH = 1080;
constexpr int BOX_HEIGHT = 680;
constexpr int BUTTON_WIDTH = 120;
constexpr int BUTTON_HEIGHT = 240;
constexpr int BUTTON_FROM_RIGHT = 160;
constexpr int TOUCH_SIZE = 240;
constexpr int TOUCH_FROM_RIGHT = 280;
// Only the outer half of each button shows: the track covers the rest.
constexpr int BUTTON_SHOWN = 120;
// The first shown line starts a little above the box's text area.
constexpr int SCROLL_LEAD = 4;
// The text is laid out in this font in every build, so that nine lines fill the 600-pixel
// area: the scroll positions count on that.
const trueFont* const& TEXT_FONT = font_segoe_12;

}  // namespace

ScrollableTextField::ScrollableTextField(DornaManager& manager, const char* text, rect r)
    : ecpp::UIElement(r),
      manager(manager),
      boxRect{int16_t(r.x + BOX_LEFT), r.y, FIELD_BOX_WIDTH, BOX_HEIGHT},
      textX(int16_t(r.x + TEXT_LEFT)),
      textY(int16_t(r.y + TEXT_TOP)),
      upButtonRect{int16_t(r.x + r.w - BUTTON_FROM_RIGHT), r.y, BUTTON_WIDTH, BUTTON_HEIGHT},
      downButtonRect{int16_t(r.x + r.w - BUTTON_FROM_RIGHT), int16_t(r.y + r.h - BUTTON_HEIGHT), BUTTON_WIDTH,
                     BUTTON_HEIGHT},
      upTouchRect{int16_t(r.x + r.w - TOUCH_FROM_RIGHT), r.y, TOUCH_SIZE, TOUCH_SIZE},
      downTouchRect{int16_t(r.x + r.w - TOUCH_FROM_RIGHT), int16_t(r.y + r.h - TOUCH_SIZE), TOUCH_SIZE, TOUCH_SIZE},
      // From the middle of the up button to the middle of the down button.
      trackHeight(std::max(int(r.h) - 2 * BUTTON_SHOWN, 0)),
      repeat(HOLD_REPEAT_LIST_LIMIT, get_ticks_count()) {
    textArea = gfx_textArea_create(rect{textX, textY, TEXT_WIDTH, TEXT_HEIGHT}, TEXT_FONT, TEXT_COLOUR,
                                   text != nullptr ? text : "");
    textArea_params params{};
    params.align = TEXT_ALIGN_LEFT;
    gfx_textArea_setParams(textArea, params);
    textArea->getDimentions();  // lays the text out, so that its line count is known
    updateSteps();
    onTouch([this](int x, int y, ti_eventType type) { parser(x, y, type, get_ticks_count()); });
}

ScrollableTextField::~ScrollableTextField() {
    gfx_textArea_destroy(textArea);
}

void ScrollableTextField::updateSteps() {
    const int lines = gfx_textArea_lineCount(textArea);
    if (lines < SCROLL_TEXT_VISIBLE_LINES - 1) {
        return;
    }
    steps = std::max(lines - (SCROLL_TEXT_VISIBLE_LINES - 1), 1);
    thumbHeight = (trackHeight - 8 * thumbMargin) / steps;
}

void ScrollableTextField::mirrorSync() {
    // A position past the text's end would scroll it out of the box.
    currentStep = std::clamp(int(manager.screenParams[0]), 0, steps - 1);
}

void ScrollableTextField::changeStep(bool down) {
    if (down) {
        currentStep = std::min(currentStep + 1, steps - 1);
    } else {
        currentStep = std::max(currentStep - 1, 0);
    }
}

void ScrollableTextField::parser(int x, int y, ti_eventType type, uint32_t now) {
    if (steps <= 1) {
        return;
    }
    if (type != TI_HELD) {
        repeat.restart(now);
        return;
    }
    // The schedule runs on while the finger is held anywhere on the field, arrow or not.
    if (!repeat.step(now)) {
        return;
    }
    if (ecpp::isRectangleSelected(x, y, upTouchRect)) {
        changeStep(false);
    } else if (ecpp::isRectangleSelected(x, y, downTouchRect)) {
        changeStep(true);
    }
}

void ScrollableTextField::draw() {
    image* target = __framebuffer[1];
    updateSteps();
    mirrorSync();
    gfx_drawRoundedRect(target, BOX_COLOUR, boxRect, 4 * radiusUnits, GFX_CORNERS_ALL, 255);
    textArea->setPosition(textX, textY);
    textArea->setScrollTop(currentStep * gfx_textArea_lineSkip(textArea) + SCROLL_LEAD);
    // Clipped, so that the line below the last whole one stays inside the box.
    textArea->draw(target, ecpp::drawingAlpha(*this), true);
    if (steps > 1) {
        drawScrollBar(target);
    }
}

void ScrollableTextField::drawScrollBar(image* target) {
    const int radius = 4 * radiusUnits;
    gfx_drawRoundedRect(target, FIELD_ARROW_COLOUR, upButtonRect, radius, GFX_CORNERS_ALL, alpha);
    gfx_drawRoundedRect(target, FIELD_ARROW_COLOUR, downButtonRect, radius, GFX_CORNERS_ALL, alpha);
    gfx_blit_masked_alpha(image_icon_caret_up, upButtonRect.x, upButtonRect.y, target, BOX_COLOUR, alpha);
    gfx_blit_masked_alpha(image_icon_caret_down, upButtonRect.x, downButtonRect.y + downButtonRect.h - BUTTON_SHOWN,
                          target, BOX_COLOUR, alpha);

    const int top = upButtonRect.y + BUTTON_SHOWN;
    gfx_drawRoundedRectWithOutline(target, BOX_COLOUR, FIELD_ARROW_COLOUR, 4 * outlineUnits,
                                   rect{upButtonRect.x, int16_t(top), uint16_t(trackWidth), uint16_t(trackHeight)},
                                   radius, GFX_CORNERS_ALL, alpha);
    // The remainder of the division goes to the thumb, so that at the last step it ends where
    // the track's inside ends.
    const int inside = trackHeight - 8 * thumbMargin;
    const int pitch = inside / steps;
    thumbHeight = pitch + inside % steps;
    const int margin = 4 * thumbMargin;
    gfx_drawRoundedRect(target, FIELD_ARROW_COLOUR,
                        rect{int16_t(upButtonRect.x + margin), int16_t(top + margin + pitch * currentStep),
                             uint16_t(trackWidth - 2 * margin), uint16_t(thumbHeight)},
                        4 * thumbRadiusUnits, GFX_CORNERS_ALL, alpha);
}
