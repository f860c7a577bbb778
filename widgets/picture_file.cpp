/*
 * Loads pictures into unique_ptrs whose deleter frees them through gfx.
 */
#include "widgets/picture_file.h"

#include "gfx/image_file.h"

void PictureRelease::operator()(image* picture) const {
    gfx_destroyImage(picture);
}

PicturePtr picture_load(const char* path) {
    return PicturePtr(gfx_loadImage(path));
}
