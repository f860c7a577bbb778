/*
 * Wraps one FreeType library and two faces: setSize gives both faces the same pixel size, and
 * render takes a character from the primary face, or from the fallback when the primary lacks it,
 * copying the anti-aliased bitmap and its metrics into a RenderedGlyph.
 */
#include "glyph_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

namespace fontgen {

namespace {

FT_Face openFace(FT_Library library, const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot open font file " + path);
    }
    return face;
}

}  // namespace

// A throw from the constructor skips the destructor, so an already opened primary face and the
// library are released here before the exception goes on.
GlyphRenderer::GlyphRenderer(const std::string& primaryPath, const std::string& fallbackPath) {
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("cannot initialise FreeType");
    }
    try {
        primary = openFace(library, primaryPath);
        fallback = openFace(library, fallbackPath);
    } catch (...) {
        if (primary != nullptr) {
            FT_Done_Face(primary);
        }
        FT_Done_FreeType(library);
        throw;
    }
}

GlyphRenderer::~GlyphRenderer() {
    FT_Done_Face(fallback);
    FT_Done_Face(primary);
    FT_Done_FreeType(library);
}

void GlyphRenderer::setSize(double emPixels) {
    // FreeType sizes are 26.6 fixed point, so 12.5 pixels becomes 800; at 72 dpi a point is a
    // pixel, and a width of 0 means the same as the height.
    const auto size = FT_F26Dot6(std::lround(emPixels * 64));
    for (FT_Face face : {primary, fallback}) {
        if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0) {
            throw std::runtime_error("cannot set the rendering size");
        }
    }
}

RenderedGlyph GlyphRenderer::render(uint16_t character) {
    FT_Face face = primary;
    FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0) {
        face = fallback;
        index = FT_Get_Char_Index(face, character);
    }
    if (index == 0) {
        throw std::runtime_error("no face has character U+" + std::to_string(character));
    }
    // Light hinting keeps the outlines' shapes and widths but snaps them to whole rows, so
    // stems and the baseline stay crisp at these sizes.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        throw std::runtime_error("cannot render character U+" + std::to_string(character));
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // An empty bitmap, as for a blank, passes whatever its layout; otherwise rows must be 8-bit
    // grey and stored top-down.
    if (bitmap.rows != 0 && (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0)) {
        throw std::runtime_error("unexpected bitmap layout");
    }
    RenderedGlyph glyph;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.aboveBase = slot->bitmap_top;
    // Adding 32 before the shift rounds the 26.6 advance to whole pixels: 460 gives 7 and 480
    // gives 8.
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        // Rows are read by pitch, which may exceed the width by padding.
        const unsigned char* src = bitmap.buffer + size_t(row) * size_t(bitmap.pitch);
        for (int col = 0; col < glyph.width; ++col) {
            glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(col)] = src[col];
        }
    }
    return glyph;
}

}  // namespace fontgen
