/*
 * Counts the hold down and shows it: the element's lambda holds the count by reference and formats
 * it on every draw, so each tick shows without rebuilding the element.
 */
#include "widgets/hold_countdown.h"

#include "ecpp/object.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "widgets/plain_colours.h"

namespace {

constexpr int X = 880;
constexpr int Y = 720;
constexpr int CENTRE_SHIFT = 80;

}  // namespace

bool hold_countdownTick(int& tenths) {
    // At 1 or below the hold completes and the count stays put, so the last value shown is 0.1 s.
    if (tenths > 1) {
        --tenths;
        return false;
    }
    return true;
}

std::string hold_countdownText(int tenths) {
    return format::FormatBuffer<32>::string(tenths / 10, '.', tenths % 10, " s");
}

std::shared_ptr<ecpp::InlineUIElement> hold_countdownElement(const int& tenths) {
    return ecpp::makeShared<ecpp::InlineUIElement>(X, Y, [&tenths](int x, int y, uint8_t alpha) {
        const std::string text = hold_countdownText(tenths);
        int width = 0;
        gfx_sizeText(font_segoe_33b, &width, nullptr, text.c_str());
        gfx_drawTextA(__framebuffer[1], WHITE, alpha, font_segoe_33b, x - width / 2 + CENTRE_SHIFT, y, text.c_str());
    });
}
