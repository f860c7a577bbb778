#pragma once
// The image record: one heap block holding an 8-byte header followed by the payload.
// Frame buffers, the host screen, icons, loaded pictures and off-screen canvases all use it.

#include <cstddef>
#include <cstdint>

// Encodings, in the low four bits of `flags`.
enum gfx_encoding : uint32_t {
    GFX_ENC_RGB565 = 0,
    GFX_ENC_RGB565_RLEALPHA = 1,
    GFX_ENC_RGB565_ALPHA = 2,
    GFX_ENC_RGBA5658_RLE = 3,
    GFX_ENC_DXT1 = 4,
    GFX_ENC_RLEALPHA = 6,
    GFX_ENC_RLEALPHAPLUS = 7,
    GFX_ENC_EMBEDDED_SVGZ = 15,
};

constexpr uint32_t GFX_FLAG_ENCODING_MASK = 0x0F;
constexpr uint32_t GFX_FLAG_ALPHA_TARGET = 0x12;  // with mask 0x1F: colour plane + alpha plane
constexpr uint32_t GFX_FLAG_SWAPXY = 0x20;        // pixels stored column-major

struct image {
    uint16_t width;
    uint16_t height;
    uint32_t flags;
    // the payload follows the header in the same block
};
static_assert(sizeof(image) == 8, "the image header is 8 bytes");

// A rectangle covering columns x..x+w-1 and rows y..y+h-1.
struct rect {
    int16_t x;
    int16_t y;
    uint16_t w;
    uint16_t h;
};

inline uint32_t gfx_imageEncoding(const image* img) { return img->flags & GFX_FLAG_ENCODING_MASK; }
inline bool gfx_isAlphaTarget(const image* img) { return (img->flags & 0x1F) == GFX_FLAG_ALPHA_TARGET; }
inline bool gfx_isSwapXY(const image* img) { return (img->flags & GFX_FLAG_SWAPXY) != 0; }

inline uint8_t* gfx_imagePayload(image* img) { return reinterpret_cast<uint8_t*>(img) + sizeof(image); }
inline const uint8_t* gfx_imagePayload(const image* img) {
    return reinterpret_cast<const uint8_t*>(img) + sizeof(image);
}
// Colour plane of a raw RGB565 image or of an alpha target.
inline uint16_t* gfx_imagePixels(image* img) { return reinterpret_cast<uint16_t*>(gfx_imagePayload(img)); }
inline const uint16_t* gfx_imagePixels(const image* img) {
    return reinterpret_cast<const uint16_t*>(gfx_imagePayload(img));
}
// Alpha plane of an alpha target: width x height bytes after the colour plane.
inline uint8_t* gfx_imageAlphaPlane(image* img) {
    return gfx_imagePayload(img) + size_t(img->width) * img->height * 2;
}

image* gfx_createImageRaw(int w, int h);
image* gfx_createImage(int w, int h);
image* gfx_createImageAlpha(int w, int h);
void gfx_destroyImage(const image* img);
