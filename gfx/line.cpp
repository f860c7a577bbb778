#include "gfx/line.h"

void gfx_drawAAline(image* img, int x1, int y1, int x2, int y2, uint16_t colour, int width) {
    HwAlphaReset reset;
    if (img == nullptr || (y1 < 0 && y2 < 0)) {
        return;
    }
    y1 = std::max(y1, width);
    y2 = std::max(y2, width);
    if (gfx_isAlphaTarget(img)) {
        gfxAlgorithms::Line::draw<gfxAlgorithms::RGB565_ALPHA::blit>(x1, y1, x2, y2, colour, width, img, 0, 0);
    } else if (gfx_imageEncoding(img) == GFX_ENC_RGB565) {
        gfxAlgorithms::Line::draw<gfxAlgorithms::RGB565::blit>(x1, y1, x2, y2, colour, width, img, 0, 0);
    }
}
