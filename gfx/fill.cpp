/*
 * Fills a rectangle given by two corners in any order. It tells an observer of the unclamped box,
 * clamps the box to the image, and fills it through the blitter of the image's encoding. That
 * blitter's origin is the clamped top-left corner, so the fill starts at its (0, 0).
 */
#include "gfx/fill.h"

#include "gfx/blend.h"
#include "gfx/draw_observer.h"

#include <algorithm>
#include <cstdlib>

void gfx_fillColorA(image* img, int x1, int y1, int x2, int y2, uint16_t colour, uint8_t alpha) {
    HwAlphaReset reset;
    if (img == nullptr) {
        return;
    }
    if (gfx_drawObserved()) {  // the box is worked out only for an observer: any corners may come here
        gfx_tellShape(img, colour, alpha, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                      std::abs(y2 - y1) + 1, 0);
    }
    // Example: corners (10, 5) and (3, -2) on a 100 x 100 image give xmin 3, ymin 0, xmax 10, ymax
    // 5, so an 8 x 6 fill, while the observer was told y -2 and h 8.
    const long long xmin = std::max(std::min(x1, x2), 0);
    const long long ymin = std::max(std::min(y1, y2), 0);
    const long long xmax = std::min(std::max(x1, x2), img->width - 1);
    const long long ymax = std::min(std::max(y1, y2), img->height - 1);
    const long long w = xmax - xmin + 1;
    const long long h = ymax - ymin + 1;
    if (w <= 0 || h <= 0) {
        return;
    }
    __hwalpha = 255;
    switch (gfx_imageEncoding(img)) {
    case GFX_ENC_RGB565:
        // Row-major whatever the column-major flag says.
        gfxAlgorithms::Fill::color<gfxAlgorithms::RGB565::blitAlpha>(colour, alpha, uint16_t(w), uint16_t(h), img,
                                                                      int(xmin), int(ymin), uint8_t(255));
        break;
    case GFX_ENC_RGB565_ALPHA:
        gfxAlgorithms::Fill::color<gfxAlgorithms::RGB565_ALPHA::blit>(colour, alpha, uint16_t(w), uint16_t(h), img,
                                                                       int(xmin), int(ymin));
        break;
    default:
        break;
    }
}
