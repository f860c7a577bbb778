/*
 * Both makers build one element that differs only in centring; the text function is moved into the
 * drawing lambda and called on every draw, so each frame shows its current result.
 */
#include "widgets/inline_text.h"

#include <utility>

#include "ecpp/object.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"

namespace {

std::shared_ptr<ecpp::InlineUIElement> make(int x, int y, const trueFont* font, uint16_t colour, bool centred,
                                            std::function<std::string()> text) {
    return ecpp::makeShared<ecpp::InlineUIElement>(
        x, y, [font, colour, centred, text = std::move(text)](int ax, int ay, uint8_t alpha) {
            const std::string shown = text();
            int width = 0;
            // Left-aligned text is never measured: width stays 0 and the text starts at x.
            if (centred) {
                gfx_sizeText(font, &width, nullptr, shown.c_str());
            }
            // Centred: a text 200 pixels wide at x = 640 starts at 540.
            gfx_drawTextA(__framebuffer[1], colour, alpha, font, ax - width / 2, ay, shown.c_str());
        });
}

}  // namespace

std::shared_ptr<ecpp::InlineUIElement> inlineText_make(int x, int y, const trueFont* font, uint16_t colour,
                                                       std::function<std::string()> text) {
    return make(x, y, font, colour, false, std::move(text));
}

std::shared_ptr<ecpp::InlineUIElement> inlineText_makeCentred(int x, int y, const trueFont* font, uint16_t colour,
                                                              std::function<std::string()> text) {
    return make(x, y, font, colour, true, std::move(text));
}
