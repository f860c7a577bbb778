#pragma once
// SVG pictures (plain or gzip-compressed, in memory or in a file) rendered into 32-bit images
// with straight (not premultiplied) alpha. These functions form a small exported interface of
// the program, so they keep C linkage and these exact names. A load yields null on failure; a
// picture over 4096 x 4096 pixels in all is refused with a message on standard error.
//
// Threads: none of its own. The output format is a plain process-wide value, read by every
// load and set only by svgrender_set_format; all calls come from one thread (the UI thread).

#include <cstdint>

#define SVGRENDER_API extern "C" __attribute__((visibility("default")))

// Lives in one malloc block behind a hidden word that holds the cairo surface owning `data`.
struct svgrender_image {
    uint8_t* data;  // rows of 32-bit pixel words in machine byte order
    int width;
    int height;
    int stride;     // bytes from one row to the next
    uint32_t rmask;
    uint32_t gmask;
    uint32_t bmask;
    uint32_t amask;
    bool opaque;    // every pixel has alpha 255
};

// Pixel word layouts selectable with svgrender_set_format.
enum svgrender_format : int {
    SVGRENDER_FORMAT_ARGB = 0,  // 0xAARRGGBB: bytes B, G, R, A in memory on a little-endian host
    SVGRENDER_FORMAT_RGBA = 1,  // 0xRRGGBBAA
};

SVGRENDER_API void svgrender_cleanup();
SVGRENDER_API void svgrender_free(svgrender_image* img);
SVGRENDER_API svgrender_image* svgrender_load(const void* data, int length, float scale);
SVGRENDER_API svgrender_image* svgrender_loadFile(const char* path, float scale);
SVGRENDER_API svgrender_image* svgrender_loadFile_fit(const char* path, int maxWidth, int maxHeight);
SVGRENDER_API svgrender_image* svgrender_load_fit(const void* data, int length, int maxWidth,
                                                  int maxHeight);
SVGRENDER_API void svgrender_set_format(int format);

// One premultiplied cairo ARGB32 word turned into a straight-alpha word of the given format.
uint32_t svgrender_straightPixel(uint32_t premultiplied, int format);
