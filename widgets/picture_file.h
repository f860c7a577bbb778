#pragma once
// A picture read from the data directory (img/*.kqb), owned by the screen that shows it and
// released with it. A file that is missing or unreadable gives an empty picture, after the one
// line the loader prints about it; screens draw their page without it. UI thread only.

#include <memory>

#include "gfx/image.h"

struct PictureRelease {
    void operator()(image* picture) const;
};

using PicturePtr = std::unique_ptr<image, PictureRelease>;

PicturePtr picture_load(const char* path);
