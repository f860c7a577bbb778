/*
 * Draws a text area inside a fixed rectangle, placing it vertically by the measured text height
 * each time it draws.
 */
#include "ecpp/text_block.h"

#include "ecpp/rounded_rect.h"
#include "host/frame_handoff.h"

namespace ecpp {

TextBlock::TextBlock(const rect& r, const std::string& text, const trueFont* font, uint16_t colour, TextAlign align,
                     VerticalAlign valign)
    : UIElement(r), area(r, font, colour, text), verticalAlign(valign) {
    area.setAlign(textAreaAlign(align));
}

void TextBlock::draw() {
    if (isHidden()) {
        return;
    }
    const rect at = absBound();
    const int textHeight = area.getDimentions().h;
    int y = at.y;
    if (verticalAlign == VerticalAlignMiddle) {
        // Middle centres the text in the element's height, e.g. a 40-pixel block with 24 pixels of
        // text starts 8 below the top; bottom, or any other value, puts it 16 below.
        y += (bound.h - textHeight) / 2;
    } else if (verticalAlign != VerticalAlignTop) {
        y += bound.h - textHeight;
    }
    area.setPosition(at.x, y);
    area.draw(__framebuffer[1], drawingAlpha(*this), clip);
}

}  // namespace ecpp
