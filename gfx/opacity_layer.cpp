/*
 * Saves a clipped rectangle of a row-major target and later mixes it once with what was drawn over
 * it.
 */
#include "gfx/opacity_layer.h"

#include <algorithm>
#include <cstddef>

namespace gfxAlgorithms {

OpacityLayer::OpacityLayer(image* img, long long x, long long y, long long w, long long h) : img_(img) {
    // When the rectangle lies wholly outside the image, the box and kept pixels stay empty and
    // blendBack does nothing.
    if (!detail::clipToImage(x, y, w, h, img->width, img->height, &box_)) {
        box_ = {0, 0, 0, 0};
        return;
    }
    kept_.resize(size_t(box_.w) * size_t(box_.h));
    const uint16_t* pixels = gfx_imagePixels(img_);
    for (int row = 0; row < box_.h; ++row) {
        const uint16_t* from = pixels + size_t(box_.y + row) * img_->width + box_.x;
        std::copy_n(from, box_.w, kept_.data() + size_t(row) * box_.w);
    }
}

void OpacityLayer::blendBack(uint8_t alpha) {
    const uint32_t weight = gfx_blendWeight(alpha);
    uint16_t* pixels = gfx_imagePixels(img_);
    for (int row = 0; row < box_.h; ++row) {
        uint16_t* target = pixels + size_t(box_.y + row) * img_->width + box_.x;
        uint16_t* kept = kept_.data() + size_t(row) * box_.w;
        // Weight 0 restores the saved pixels. Below 32 the mix is built in kept_, overwriting it,
        // and copied over the target. At 32 or more the opaque drawing stays.
        if (weight == 0) {
            std::copy_n(kept, box_.w, target);
        } else if (weight < 32) {
            gfx_blendSpan(kept, target, uint32_t(box_.w), weight);
            std::copy_n(kept, box_.w, target);
        }
    }
}

}  // namespace gfxAlgorithms
