/*
 * Hands a zero-size element's absolute position and drawing alpha to a callback that does all the
 * drawing; an empty callback draws nothing.
 */
#include "ecpp/inline_ui_element.h"

#include "ecpp/rounded_rect.h"

namespace ecpp {

InlineUIElement::InlineUIElement(int x, int y, std::function<void(int, int, uint8_t)> fn)
    : UIElement(rect{int16_t(x), int16_t(y), 0, 0}), fn(std::move(fn)) {}

void InlineUIElement::draw() {
    if (!fn) {
        return;
    }
    const rect at = absBound();
    fn(at.x, at.y, drawingAlpha(*this));
}

}  // namespace ecpp
