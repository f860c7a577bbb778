/*
 * Finds the band of rows where two same-sized RGB565 frames differ, then copies just that band, so
 * a caller can compare a new frame with its kept copy and bring the copy up to date.
 */
#include "host/frame_diff.h"

#include <cstring>

#include "gfx/image.h"

namespace {

bool rowDiffers(const image* a, const image* b, int y) {
    const size_t width = a->width;
    return std::memcmp(gfx_imagePixels(a) + size_t(y) * width, gfx_imagePixels(b) + size_t(y) * width,
                       width * sizeof(uint16_t)) != 0;
}

}  // namespace

HostRowBand host_changedRows(const image* frame, const image* shown) {
    HostRowBand band;
    const int height = frame->height;
    int first = 0;
    while (first < height && !rowDiffers(frame, shown, first)) {
        ++first;
    }
    if (first == height) {
        return band;
    }
    int last = height - 1;
    // The bottom scan stops at `first`, which is known to differ, so a frame with a single changed
    // row gives first == last.
    while (last > first && !rowDiffers(frame, shown, last)) {
        --last;
    }
    band.first = first;
    band.last = last;
    return band;
}

void host_copyRows(const image* from, image* to, HostRowBand band) {
    if (band.empty()) {
        return;
    }
    const size_t width = from->width;
    std::memcpy(gfx_imagePixels(to) + size_t(band.first) * width, gfx_imagePixels(from) + size_t(band.first) * width,
                size_t(band.rows()) * width * sizeof(uint16_t));
}
