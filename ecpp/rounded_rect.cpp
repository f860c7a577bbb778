/*
 * Draws a filled rounded rectangle into the back buffer, with an alpha that combines the element's
 * opacity and its parent's.
 */
#include "ecpp/rounded_rect.h"

#include "gfx/blend.h"
#include "gfx/rounded_rect.h"
#include "host/frame_handoff.h"

namespace ecpp {

uint8_t drawingAlpha(const Item& item) {
    // A top-level item has no parent to dim it, so 255 leaves its own opacity unchanged through
    // the product.
    const uint8_t parentOpacity = item.parentItem != nullptr ? item.parentItem->opacity : 255;
    return gfx_alphaProduct(item.opacity, parentOpacity);
}

RoundedRect::RoundedRect(const rect& r, uint16_t colour, int radius) : UIElement(r), colour(colour), radius(radius) {}

void RoundedRect::draw() {
    if (isHidden()) {
        return;
    }
    gfx_drawRoundedRect(__framebuffer[1], colour, absBound(), radius, corners, drawingAlpha(*this));
}

}  // namespace ecpp
