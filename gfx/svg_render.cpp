// SVG rendering over librsvg (parsing and drawing) and cairo (the pixel surface).
// Threads: runs on its caller's thread; `__format` is only touched from the UI thread.

#define RSVG_DISABLE_DEPRECATION_WARNINGS
#include "gfx/svg_render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

int __format = SVGRENDER_FORMAT_ARGB;

// The block handed out: the surface first, the caller's record one word later.
struct SvgBlock {
    cairo_surface_t* surface;
    svgrender_image image;
};

// Pixel counts beyond what cairo's image surfaces accept are refused before converting to int.
constexpr float kMaxSide = 32767.0f;
// A picture without a stated size takes the extent of what it draws, which a few bytes can make
// enormous; no picture larger than this in all is rendered (64 MiB of pixels).
constexpr long long kMaxPixels = 4096LL * 4096LL;

bool outputSide(int designSide, float scale, int* out) {
    const float side = std::ceil(float(designSide) * scale);
    if (!(side >= 0.0f && side <= kMaxSide)) {
        return false;
    }
    *out = int(side);
    return true;
}

// A side of a picture fitted into a box side of `box`. The scale held as a float can lie a
// little above the exact ratio, and its ceiling a pixel beyond the box; the side is taken from
// the exact ratio, less a rounding error's worth, and never exceeds the box.
int fittedSide(int designSide, double ratio, int box) {
    const double side = std::ceil(double(designSide) * ratio - 1e-6);
    return side < double(box) ? int(side) : box;
}

void setMasks(svgrender_image* img) {
    if (__format == SVGRENDER_FORMAT_RGBA) {
        img->rmask = 0xFF000000u;
        img->gmask = 0x00FF0000u;
        img->bmask = 0x0000FF00u;
        img->amask = 0x000000FFu;
    } else {
        img->rmask = 0x00FF0000u;
        img->gmask = 0x0000FF00u;
        img->bmask = 0x000000FFu;
        img->amask = 0xFF000000u;
    }
}

// Converts the surface's premultiplied words in place; returns whether every pixel is opaque.
bool straightenPixels(uint8_t* data, int width, int height, int stride) {
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) < 255) {
                opaque = false;
            }
            row[x] = svgrender_straightPixel(row[x], __format);
        }
    }
    return opaque;
}

// Renders a handle (which it releases) at `scale`, or at the largest scale that fits the box
// when both sides of the box are at least 1.
svgrender_image* renderHandle(RsvgHandle* handle, float scale, int maxWidth, int maxHeight) {
    if (handle == nullptr) {
        return nullptr;
    }
    RsvgDimensionData size{};
    rsvg_handle_get_dimensions(handle, &size);
    // A picture without extent has no scale that fits a box and nothing to draw.
    if (size.width <= 0 || size.height <= 0) {
        g_object_unref(handle);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    bool sized = false;
    if (maxWidth >= 1 && maxHeight >= 1) {
        const double ratio = std::min(double(maxWidth) / size.width, double(maxHeight) / size.height);
        scale = float(ratio);
        width = fittedSide(size.width, ratio, maxWidth);
        height = fittedSide(size.height, ratio, maxHeight);
        sized = width <= kMaxSide && height <= kMaxSide;
    } else {
        sized = outputSide(size.width, scale, &width) && outputSide(size.height, scale, &height);
    }
    if (sized && static_cast<long long>(width) * height > kMaxPixels) {
        std::fprintf(stderr, "SVG picture too large: %d x %d pixels (the limit is %lld pixels)\n", width, height,
                     kMaxPixels);
        g_object_unref(handle);
        return nullptr;
    }
    cairo_surface_t* surface = nullptr;
    if (sized) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cairo_image_surface_create() failed\n");
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
        g_object_unref(handle);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cairo_create() failed\n");
        g_object_unref(handle);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_scale(cr, double(scale), double(scale));
    const bool drawn = rsvg_handle_render_cairo(handle, cr);
    cairo_surface_flush(surface);
    if (!drawn || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "Error while rendering image: %d\n", int(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        cairo_destroy(cr);
        g_object_unref(handle);
        return nullptr;
    }
    g_object_unref(handle);
    cairo_destroy(cr);

    auto* block = static_cast<SvgBlock*>(std::malloc(sizeof(SvgBlock)));
    if (block == nullptr) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    block->surface = surface;
    svgrender_image* img = &block->image;
    img->data = cairo_image_surface_get_data(surface);
    img->width = cairo_image_surface_get_width(surface);
    img->height = cairo_image_surface_get_height(surface);
    img->stride = cairo_image_surface_get_stride(surface);
    setMasks(img);
    img->opaque = straightenPixels(img->data, img->width, img->height, img->stride);
    return img;
}

RsvgHandle* handleFromData(const void* data, int length) {
    if (data == nullptr || length <= 0) {
        return nullptr;
    }
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(static_cast<const guint8*>(data), gsize(length), &error);
    g_clear_error(&error);
    return handle;
}

RsvgHandle* handleFromFile(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path, &error);
    g_clear_error(&error);
    return handle;
}

}  // namespace

uint32_t svgrender_straightPixel(uint32_t p, int format) {
    const uint32_t a = p >> 24;
    if (a == 0) {
        return 0;
    }
    uint32_t r = (p >> 16) & 0xFF;
    uint32_t g = (p >> 8) & 0xFF;
    uint32_t b = p & 0xFF;
    if (a < 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
    }
    if (format == SVGRENDER_FORMAT_RGBA) {
        return (r << 24) | (g << 16) | (b << 8) | a;
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void svgrender_cleanup() {}

void svgrender_free(svgrender_image* img) {
    if (img == nullptr) {
        return;
    }
    auto* block = reinterpret_cast<SvgBlock*>(reinterpret_cast<char*>(img) - offsetof(SvgBlock, image));
    cairo_surface_destroy(block->surface);
    std::free(block);
}

svgrender_image* svgrender_load(const void* data, int length, float scale) {
    return renderHandle(handleFromData(data, length), scale, -1, -1);
}

svgrender_image* svgrender_loadFile(const char* path, float scale) {
    return renderHandle(handleFromFile(path), scale, -1, -1);
}

svgrender_image* svgrender_loadFile_fit(const char* path, int maxWidth, int maxHeight) {
    return renderHandle(handleFromFile(path), 1.0f, maxWidth, maxHeight);
}

svgrender_image* svgrender_load_fit(const void* data, int length, int maxWidth, int maxHeight) {
    return renderHandle(handleFromData(data, length), 1.0f, maxWidth, maxHeight);
}

void svgrender_set_format(int format) {
    __format = format;
}
