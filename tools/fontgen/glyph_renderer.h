#pragma once
// Renders single characters with FreeType from a primary face, falling back to a second face
// for characters the primary one lacks.

#include <cstdint>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace fontgen {

// A rendered glyph: an 8-bit coverage box placed relative to the pen and the baseline.
struct RenderedGlyph {
    int width = 0;
    int height = 0;
    int left = 0;        // columns from the pen to the first column of the box
    int aboveBase = 0;   // rows from the first row of the box down to the baseline
    int advance = 0;     // pen advance in whole pixels
    std::vector<uint8_t> coverage;  // width x height, row by row, 0..255
};

class GlyphRenderer {
public:
    // Throws std::runtime_error when a face cannot be opened.
    GlyphRenderer(const std::string& primaryPath, const std::string& fallbackPath);
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    void setSize(double emPixels);
    // Throws std::runtime_error when neither face has the character.
    RenderedGlyph render(uint16_t character);

private:
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* primary = nullptr;
    FT_FaceRec_* fallback = nullptr;
};

}  // namespace fontgen
