#include "ecpp/text_element.h"

#include "core/host/frame_handoff.h"
#include "ecpp/rounded_rect.h"
#include "gfx/text.h"

namespace ecpp {

TextElementBase<UIElement>::TextElementBase(const std::string& text, const trueFont* font, uint16_t colour,
                                            TextAlign align, int width, int lineSkipPercent, FontForTag fontForTag)
    : UIElement(rect{0, 0, 0, 0}),
      text(text),
      font(font),
      colour(colour),
      align(align),
      width(uint16_t(width < 0 ? 0 : width)),
      lineSkipPercent(lineSkipPercent),
      fontForTag(fontForTag) {
    if (font == nullptr) {
        return;
    }
    int w = 0;
    int h = 0;
    gfx_sizeText(font, &w, &h, this->text.c_str());
    bound.w = uint16_t(w);
    bound.h = uint16_t(h);
    base = bound;
}

void TextElementBase<UIElement>::draw() {
    if (font == nullptr) {
        return;
    }
    const rect at = absBound();
    int textWidth = 0;
    gfx_sizeText(font, &textWidth, nullptr, text.c_str());
    int offset = 0;
    if (align == TextAlignRight) {
        offset = bound.w - textWidth;
    } else if (align == TextAlignCenter) {
        offset = bound.w / 2 - textWidth / 2;
    }
    gfx_drawTextA(__framebuffer[1], colour, drawingAlpha(*this), font, at.x + offset, at.y, text.c_str());
}

}  // namespace ecpp
