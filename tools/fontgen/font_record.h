#pragma once
// Assembles a trueFont record: the 4-byte metrics, the quick table of printable ASCII, the
// code table and the glyph records. Multi-byte fields are little-endian.

#include "font_table.h"
#include "glyph_encoder.h"
#include "glyph_renderer.h"

#include <cstdint>
#include <map>
#include <vector>

namespace fontgen {

// Places a rendered glyph in the font's rows. A box whose top lies further below the line
// than the top field can hold grows upwards by transparent rows; the pixels stay where they were.
GlyphBox placeGlyph(const RenderedGlyph& glyph, const FontDesign& design);

// The record of the given glyphs (character -> box), with the font's metrics.
std::vector<uint8_t> buildFontRecord(const FontDesign& design, const std::map<uint16_t, GlyphBox>& glyphs);

// Renders every character of the font and builds its record.
std::vector<uint8_t> renderFont(const FontDesign& design, GlyphRenderer& renderer);

}  // namespace fontgen
