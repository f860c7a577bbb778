// Drawing of the parameter list: the total time, the type row, the visible parameter rows and
// the scroll bar, each at the list's drawing alpha.

#include <algorithm>
#include <string>

#include "ecpp/rounded_rect.h"
#include "gfx/blend.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/program_catalogue.h"
#include "protocol/phase_type_parser.h"
#include "protocol/program_record.h"
#include "widgets/custom_programme_rules.h"
#include "widgets/parameter_format.h"
#include "widgets/parameter_list.h"
#include "widgets/plain_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr uint16_t BOX = 0x0861;
constexpr uint16_t BUTTON_ACTIVE = mirror_channels == 1 ? 0x62B7 : 0x247D;
constexpr uint16_t BUTTON_INACTIVE = 0x3186;
constexpr uint16_t ICON_INACTIVE = 0x39E7;
constexpr uint16_t SCROLL = 0xC618;
constexpr int PARAMETER_BOX_RADIUS = 20;
constexpr int BUTTON_RADIUS = 16;
constexpr int SCROLL_RADIUS = 8;
constexpr int PARAMETER_TEXT_Y = 28;    // a row's texts below the top of its box
constexpr int ICON_Y = 8;     // the button icons below the top of their button
constexpr int THUMB_GAP = 16; // the thumb stays this far from the track's ends
// The total time's minutes beside the clock: at the device's place while their ink ends a few
// pixels left of the clock's ring (our digits are wider than the device's), else moved left to
// end there. The ring begins 10 pixels into the icon.
constexpr int CLOCK_X = 1152;
constexpr int CLOCK_Y = 108;
constexpr int CLOCK_RING_LEFT = CLOCK_X + 10;
constexpr int MINUTES_X = 1080;
constexpr int MINUTES_Y = 116;
constexpr int MINUTES_GAP = 4;

void box(image* target, uint16_t colour, rect r, int radius, uint8_t alpha) {
    gfx_drawRoundedRect(target, colour, r, radius, GFX_CORNERS_ALL, alpha);
}

// Where the ETS mode's name starts: each type of ETS phase has its own place, so the names
// line up as they do on the device.
int etsModeTextX(int x0, int type, int value) {
    switch (type) {
    case KQ_PHASE_ETS: return x0 + 580;
    case KQ_PHASE_ETS_30: return x0 + 600;
    case KQ_PHASE_ETS_24: return x0 + 624;
    default: return x0 + (value == 0 ? 592 : 604);
    }
}

}  // namespace

void ParameterList::draw() {
    image* target = __framebuffer[1];
    const uint8_t alpha = ecpp::drawingAlpha(*this);
    drawTotalTime(target, alpha);
    drawTypeRow(target, alpha);
    // The rows and the thumb show the same page: one the device reports past the type's pages
    // shows the last.
    const int parameters = PhaseTypeParser::getNumAdjustable(phaseType());
    const int shown = shownPage();
    for (int r = 0; r < PARAMETER_ROWS; ++r) {
        if (shown * PARAMETER_ROWS + r < parameters) {
            drawRow(target, r, alpha);
        }
    }
    if (parameters > PARAMETER_ROWS) {
        drawScrollBar(target, alpha);
    }
    if (manager.customProgramRefresh) {
        updateState();
        manager.customProgramRefresh = false;
    }
}

void ParameterList::drawTotalTime(image* target, uint8_t alpha) const {
    gfx_blit_masked_alpha(image_icon_clock_new, CLOCK_X, CLOCK_Y, target, WHITE, alpha);
    const std::string minutes = format::FormatBuffer<16>::raw("%02i", custom_totalTime(dorna_custom) / 60);
    int inkRight = 0;
    gfx_textInkColumns(font_segoe, minutes.c_str(), nullptr, &inkRight);
    const int x = std::min(MINUTES_X, CLOCK_RING_LEFT - MINUTES_GAP - 1 - inkRight);
    gfx_drawTextA(target, WHITE, alpha, font_segoe, x, MINUTES_Y, minutes.c_str());
}

void ParameterList::drawTypeRow(image* target, uint8_t alpha) const {
    const bool active = typeButtonsActive();
    box(target, BOX, typeBox, PARAMETER_BOX_RADIUS, alpha);
    box(target, active ? BUTTON_ACTIVE : BUTTON_INACTIVE, typePrevButton, BUTTON_RADIUS, alpha);
    box(target, active ? BUTTON_ACTIVE : BUTTON_INACTIVE, typeNextButton, BUTTON_RADIUS, alpha);
    const int textY = typeBox.y + PARAMETER_TEXT_Y;
    gfx_drawTextA(target, WHITE, alpha, config_main_screen_font_small, x0, textY, i18n("PhaseType"));
    gfx_drawTextA(target, WHITE, alpha, config_main_screen_font_small, x0 + 560, textY,
                  kqdevice_phase_type_label(phaseType()));
    const uint16_t icon = active ? WHITE : ICON_INACTIVE;
    gfx_blit_masked_alpha(image_icon_chevron_left, typePrevButton.x, typePrevButton.y + ICON_Y, target, icon, alpha);
    gfx_blit_masked_alpha(image_icon_chevron_right, typeNextButton.x, typeNextButton.y + ICON_Y, target, icon, alpha);
}

void ParameterList::drawRow(image* target, int row, uint8_t alpha) const {
    const size_t r = size_t(row);
    const uint16_t button = editable ? BUTTON_ACTIVE : BUTTON_INACTIVE;
    box(target, BOX, rowBoxes[r], PARAMETER_BOX_RADIUS, alpha);
    box(target, button, rowMinusButtons[r], BUTTON_RADIUS, alpha);
    box(target, button, rowPlusButtons[r], BUTTON_RADIUS, alpha);

    const int type = phaseType();
    const int id = rowParameter(row);
    const int textY = rowBoxes[r].y + PARAMETER_TEXT_Y;
    gfx_drawTextA(target, WHITE, alpha, config_main_screen_font_small, x0, textY, i18n(parameter_nameKey(id)));
    const int valueX = id == PARAM_ETS_MODE ? etsModeTextX(x0, type, values[r]) : x0 + 600;
    gfx_drawTextA(target, WHITE, alpha, config_main_screen_font_small, valueX, textY,
                  parameter_valueText(type, id, values[r], getEntryUnit(row)).c_str());

    const uint16_t icon = editable ? WHITE : ICON_INACTIVE;
    gfx_blit_masked_alpha(image_icon_minus, rowMinusButtons[r].x, rowMinusButtons[r].y + ICON_Y, target, icon, alpha);
    gfx_blit_masked_alpha(image_icon_plus, rowPlusButtons[r].x, rowPlusButtons[r].y + ICON_Y, target, icon, alpha);
}

void ParameterList::drawScrollBar(image* target, uint8_t alpha) const {
    const uint8_t barAlpha = gfx_alphaProduct(alpha, scrollOpacity);
    box(target, SCROLL, scrollUpButton, SCROLL_RADIUS, barAlpha);
    box(target, SCROLL, scrollDownButton, SCROLL_RADIUS, barAlpha);
    gfx_blit_masked_alpha(image_icon_caret_up, scrollUpButton.x, scrollUpButton.y, target, BOX, barAlpha);
    gfx_blit_masked_alpha(image_icon_caret_down, scrollDownButton.x, scrollDownButton.y + 120, target, BOX, barAlpha);
    gfx_drawRoundedRectWithOutline(target, BOX, SCROLL, 8, scrollTrack, SCROLL_RADIUS, GFX_CORNERS_ALL, barAlpha);

    const int shown = shownPage();
    int top = scrollTrack.y + shown * scrollThumbLength;
    int height = scrollThumbLength;
    if (shown == 0) {
        top += THUMB_GAP;
        height -= THUMB_GAP;
    }
    if (shown == pageCount - 1) {
        height -= THUMB_GAP;
    }
    box(target, SCROLL, rect{int16_t(scrollTrack.x + 16), int16_t(top), 88, uint16_t(std::max(0, height))},
        SCROLL_RADIUS, barAlpha);
}
