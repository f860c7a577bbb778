#pragma once
// Translucent shapes made of overlapping parts. Drawn part by part with the shape's alpha, the
// pixels two parts share (a corner disc over a band, a rim over a filled row, an inside over its
// frame) would be blended twice and show more opaque than the rest. Instead the parts are drawn
// opaque and the area is then blended once, from what lay there before towards that result.
// Row-major targets only: column-major targets are never blended. UI thread only.

#include "gfx/blend.h"
#include "gfx/blitters.h"
#include "gfx/image.h"

#include <cstdint>
#include <vector>

namespace gfxAlgorithms {

// The pixels of a rectangle of a row-major target, clipped to the image, kept when it is built.
class OpacityLayer {
public:
    OpacityLayer(image* img, long long x, long long y, long long w, long long h);

    // Every kept pixel moved towards what the target holds now by the blend weight of `alpha`,
    // and written back.
    void blendBack(uint8_t alpha);

private:
    image* img_;
    detail::Box box_{0, 0, 0, 0};
    std::vector<uint16_t> kept_;
};

// Calls draw(alpha) for a shape that stays inside the w x h rectangle at (x, y) so that it comes
// out blended once with `alpha`: opaque shapes are drawn as they are, invisible ones not at all.
template <class Draw>
void drawWithOpacity(image* img, long long x, long long y, long long w, long long h, uint8_t alpha, Draw&& draw) {
    const uint32_t weight = gfx_blendWeight(alpha);
    if (weight == 0) {
        return;
    }
    if (weight == 32) {
        draw(uint8_t(255));
        return;
    }
    OpacityLayer layer(img, x, y, w, h);
    draw(uint8_t(255));
    layer.blendBack(alpha);
}

}  // namespace gfxAlgorithms
