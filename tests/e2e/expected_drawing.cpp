/*
 * Compares a rectangle of a screenshot, pixel by pixel, with a fresh 1280×960 frame that starts as
 * plain background and then holds only what `draw` adds.
 */
#include "tests/e2e/expected_drawing.h"

#include "gfx/fill.h"
#include "tests/e2e/harness/colours.h"

namespace e2e {

namespace {
}

bool showsDrawing(const Screenshot& shot, int x, int y, int w, int h, const std::function<void(image*)>& draw) {
    image* expected = gfx_createImage(1280, 960);
    gfx_fillColorA(expected, 0, 0, 1279, 959, BACKGROUND, 255);
    draw(expected);
    bool same = true;
    // The loops stop at the first differing pixel, and the rectangle must lie inside 1280×960
    // because the frame is indexed without checks.
    for (int py = y; py < y + h && same; ++py) {
        for (int px = x; px < x + w && same; ++px) {
            same = shot.rgb565At(px, py) == gfx_imagePixels(expected)[py * 1280 + px];
        }
    }
    gfx_destroyImage(expected);
    return same;
}

}  // namespace e2e
