#pragma once
// Flat rectangles: `Fill::color` fills through any blitter kind; `gfx_fillColorA` fills a
// rectangle of a plain image or an alpha target. UI thread only.

#include "gfx/blitters.h"
#include "gfx/image.h"

#include <cstdint>
#include <utility>

namespace gfxAlgorithms::Fill {

// Builds a blitter of kind B from the trailing arguments and fills w x h from its origin.
template <class B, class... Args>
void color(uint16_t colour, uint8_t alpha, uint16_t w, uint16_t h, Args&&... blitterArgs) {
    B blitter(std::forward<Args>(blitterArgs)...);
    blitter.safe(0, 0, colour, w, h, alpha);
}

}  // namespace gfxAlgorithms::Fill

// Fills the rectangle between two opposite corners (both inclusive, any order), clamped to the
// image. A plain image is blended (alpha 255 writes the exact colour); on an alpha target the
// colour plane receives the colour and the alpha plane the alpha, replacing both. Images of
// other encodings are left alone.
void gfx_fillColorA(image* img, int x1, int y1, int x2, int y2, uint16_t colour, uint8_t alpha);
