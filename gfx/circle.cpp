#include "gfx/circle.h"

#include "gfx/draw_observer.h"

void gfx_drawAAFilledCircleA(image* img, int cx, int cy, int r, uint16_t colour, uint8_t alpha) {
    HwAlphaReset reset;
    if (img == nullptr || r < 0 || r > gfxAlgorithms::Circle::kMaxRadius) {
        return;
    }
    const uint32_t encoding = gfx_imageEncoding(img);
    if (encoding != GFX_ENC_RGB565 && encoding != GFX_ENC_RGB565_ALPHA) {
        return;
    }
    if (gfx_drawObserved()) {  // the box is worked out only for an observer: any radius may come here
        gfx_tellShape(img, colour, alpha, cx - r, cy - r, 2 * r + 1, 2 * r + 1, r);
    }
    // The rim reaches one pixel beyond the radius. A disc that cannot touch the image is not
    // walked, which also keeps every coordinate far from the int limits.
    const long long reach = (long long)r + 2;
    if ((long long)cx + reach < 0 || (long long)cy + reach < 0 || (long long)cx - reach >= img->width ||
        (long long)cy - reach >= img->height) {
        return;
    }
    if (gfx_isSwapXY(img)) {
        gfxAlgorithms::Circle::drawParts<gfxAlgorithms::RGB565_SWAPXY::blitAlpha>(r, 31, colour, img, cx, cy, alpha);
    } else {
        gfxAlgorithms::Circle::drawParts<gfxAlgorithms::RGB565::blitAlpha>(r, 31, colour, img, cx, cy, alpha);
    }
}
