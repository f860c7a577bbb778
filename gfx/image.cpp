/*
 * Allocates images as one 8-byte-aligned heap block holding the header and then the payload, and
 * frees them. The plain image's pixels are left unset in the raw version and zeroed, which is
 * black in RGB565, in the other.
 */
#include "gfx/image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Negative or oversized requests are treated as failed allocations rather than wrapping.
bool imageBytes(int w, int h, size_t bytesPerPixel, size_t* out) {
    // The limit matches the header's 16-bit width and height.
    if (w < 0 || h < 0 || w > 0xFFFF || h > 0xFFFF) {
        return false;
    }
    *out = sizeof(image) + size_t(w) * size_t(h) * bytesPerPixel;
    return true;
}

void reportAllocFailure() {
    std::printf("Image alloc failed!\n");
    std::printf("%s: debug_extmem not implemented\n", "gfx_createImageRaw");
}

}  // namespace

image* gfx_createImageRaw(int w, int h) {
    size_t bytes = 0;
    void* block = nullptr;
    if (imageBytes(w, h, 2, &bytes)) {
        // The size is rounded up to a multiple of 8, as aligned_alloc requires; e.g. 320 x 240
        // gives 8 + 153600 = 153608, already a multiple.
        block = std::aligned_alloc(8, (bytes + 7) & ~size_t(7));
    }
    // A rejected size and a failed allocation are reported alike.
    if (block == nullptr) {
        reportAllocFailure();
        return nullptr;
    }
    auto* img = static_cast<image*>(block);
    img->width = uint16_t(w);
    img->height = uint16_t(h);
    img->flags = GFX_ENC_RGB565;
    return img;
}

image* gfx_createImage(int w, int h) {
    image* img = gfx_createImageRaw(w, h);
    if (img != nullptr) {
        std::memset(gfx_imagePayload(img), 0, size_t(w) * size_t(h) * 2);
    }
    return img;
}

image* gfx_createImageAlpha(int w, int h) {
    size_t bytes = 0;
    // Three bytes per pixel: two in the colour plane and one in the alpha plane. A failure here
    // returns null without a report.
    if (!imageBytes(w, h, 3, &bytes)) {
        return nullptr;
    }
    void* block = std::aligned_alloc(8, (bytes + 7) & ~size_t(7));
    if (block == nullptr) {
        return nullptr;
    }
    // Zeroing the whole block, header included, before the header is set leaves both planes at 0.
    std::memset(block, 0, bytes);
    auto* img = static_cast<image*>(block);
    img->width = uint16_t(w);
    img->height = uint16_t(h);
    img->flags = GFX_FLAG_ALPHA_TARGET;
    return img;
}

void gfx_destroyImage(const image* img) {
    // free does nothing when given null.
    std::free(const_cast<image*>(img));
}
