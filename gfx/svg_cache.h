#pragma once
// Rendered pictures of the images that carry SVG data instead of pixels (EMBEDDED_SVGZ).
// Each is rendered once, on first use, and kept for the rest of the process.
//
// Threads: UI thread only. `image2render` has no lock; `doExit` is read without one, and once
// it is set nothing is rendered or looked up any more.

#include <unordered_map>

#include "gfx/image.h"
#include "gfx/svg_render.h"

// Image record -> its rendered picture (null while rendering fails). Entries are never removed
// and pictures never freed; the map itself is never destroyed, so a draw that races the end of
// the process still finds valid pictures.
using SvgRenderCache = std::unordered_map<const image*, svgrender_image*>;
extern SvgRenderCache& image2render;

// Layout of an EMBEDDED_SVGZ payload.
constexpr size_t GFX_SVGZ_LENGTH_OFFSET = 8;         // u32 bytes of SVG data
constexpr size_t GFX_SVGZ_DESIGN_HEIGHT_OFFSET = 14; // u16 height of the SVG at scale 1
constexpr size_t GFX_SVGZ_DATA_OFFSET = 16;          // plain or gzip-compressed SVG

// The rendered form of an EMBEDDED_SVGZ image at the record's height, in format 0
// (bytes blue, green, red, alpha; straight alpha); null when it cannot be rendered or the
// program is exiting.
svgrender_image* svgLazyRender(const image* img);
