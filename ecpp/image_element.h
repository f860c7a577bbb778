#pragma once
// An image at the element's position: in the image's own colours (colour 0xFFFF) or as a mask
// filled with a colour. It fades like any item. UI thread only.

#include <cstdint>

#include "ecpp/item.h"
#include "gfx/image.h"

namespace ecpp {

class ImageElement : public Item {
public:
    // The image is borrowed and may be null.
    ImageElement(const image* img, uint16_t colour);

    void draw() override;

    const image* img;
    uint16_t colour;
};

}  // namespace ecpp
