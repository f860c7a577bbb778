/*
 * Measures a text element once at construction and draws it each frame. Without a wrapping width
 * it is one line, sized by gfx_sizeText and shifted within its bound by its alignment. With a
 * wrapping width it is laid out by the text-area routine, which reports the wrapped height. Both
 * the layout pass and the wrapped drawing take their parameters from params.
 */
#include "ecpp/text_element.h"

#include "ecpp/rounded_rect.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"

namespace ecpp {

textAlign_type textAreaAlign(TextAlign align) {
    switch (align) {
    case TextAlignLeft:
        return TEXT_ALIGN_LEFT;
    case TextAlignRight:
        return TEXT_ALIGN_RIGHT;
    default:
        // Centre also covers any value outside the enum.
        return TEXT_ALIGN_CENTER;
    }
}

textArea_params TextElementBase<UIElement>::params() const {
    return textArea_params{textAreaAlign(align), lineSkipPercent, fontForTag, 0, nullptr, clip};
}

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
    // Without a font the element keeps a zero-sized bound, and draw does nothing.
    if (font == nullptr) {
        return;
    }
    if (this->width != 0) {
        // Laid out without drawing, only to learn the height.
        textArea_params layout = params();
        // Clipping is turned off for the measurement, since the layout rectangle has height 0.
        layout.clip = false;
        gfx_drawTextArea(nullptr, 0, font, rect{0, 0, this->width, 0}, &layout, this->text.c_str());
        bound.w = this->width;
        bound.h = uint16_t(layout.textHeight);
    } else {
        int w = 0;
        int h = 0;
        gfx_sizeText(font, &w, &h, this->text.c_str());
        bound.w = uint16_t(w);
        bound.h = uint16_t(h);
    }
    // base is the resting rectangle that fades return to, so it takes the measured size as well.
    base = bound;
}

void TextElementBase<UIElement>::draw() {
    if (font == nullptr) {
        return;
    }
    const rect at = absBound();
    if (width != 0) {
        // A wrapped text fades with its own opacity only.
        textArea_params drawing = params();
        gfx_drawTextAreaA(__framebuffer[1], colour, opacity, font, at, &drawing, text.c_str());
        return;
    }
    int textWidth = 0;
    gfx_sizeText(font, &textWidth, nullptr, text.c_str());
    int offset = 0;
    if (align == TextAlignRight) {
        // The offset matters only if bound.w was widened after construction; e.g. with a bound 100
        // wide and text 60 wide, right puts the text at 40 and centre at 50 - 30 = 20.
        offset = bound.w - textWidth;
    } else if (align == TextAlignCenter) {
        offset = bound.w / 2 - textWidth / 2;
    }
    gfx_drawTextA(__framebuffer[1], colour, drawingAlpha(*this), font, at.x + offset, at.y, text.c_str());
}

}  // namespace ecpp
