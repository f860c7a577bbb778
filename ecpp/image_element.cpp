/*
 * Draws a borrowed image at the item's absolute position, blended as is or as a colour-filled
 * mask, at the item's drawing alpha.
 */
#include "ecpp/image_element.h"

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "host/frame_handoff.h"

namespace ecpp {

ImageElement::ImageElement(const image* img, uint16_t colour) : img(img), colour(colour) {
    // The bound takes the image's size; with a null image the bound is left as it is and nothing
    // is drawn.
    if (img != nullptr) {
        bound.w = img->width;
        bound.h = img->height;
    }
}

void ImageElement::draw() {
    if (img == nullptr) {
        return;
    }
    const rect at = absBound();
    if (colour == 0xFFFF) {
        gfx_blit_alpha(img, at.x, at.y, __framebuffer[1], drawingAlpha(*this));
    } else {
        gfx_blit_masked_alpha(img, at.x, at.y, __framebuffer[1], colour, drawingAlpha(*this));
    }
}

}  // namespace ecpp
