/*
 * Turns rendered glyphs into one trueFont byte record. placeGlyph fits each glyph into the font's
 * rows, buildFontRecord lays out the glyph data and the header tables, and renderFont runs both
 * over a design's characters. Glyph records are concatenated with printable ASCII first, and each
 * offset is counted from the glyph-size field. Printable characters whose offset fits in 16 bits
 * go in the fixed quick table; every other character goes in a counted code table of codes
 * followed by 32-bit offsets.
 */
#include "font_record.h"

#include <stdexcept>

namespace fontgen {

namespace {

constexpr int quickFirst = 0x20;
constexpr int quickLast = 0x7E;
// 4 metric bytes + 95 quick entries × 2 bytes (190) + 2 reserved = 196.
constexpr size_t headerBytes = 196;   // metrics, quick table and two reserved bytes
constexpr uint32_t firstGlyphOffset = 4;  // glyph offsets count from the glyph-size field

void put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = uint8_t(value);
    out[at + 1] = uint8_t(value >> 8);
}

void append16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void append32(std::vector<uint8_t>& out, uint32_t value) {
    append16(out, value & 0xFFFF);
    append16(out, value >> 16);
}

}  // namespace

GlyphBox placeGlyph(const RenderedGlyph& glyph, const FontDesign& design) {
    GlyphBox box;
    box.bearing = glyph.left;
    box.width = glyph.width;
    box.height = glyph.height;
    box.advance = glyph.advance;
    box.coverage = glyph.coverage;
    // For example, baselineRow 33, aboveBase 20 and shift -11 give top 33 − 20 + 11 = 24. A top of
    // 130 adds 3 zero rows of `width` pixels above, raises height by 3 and stores 127.
    box.top = design.baselineRow - glyph.aboveBase - design.baselineShift;
    if (box.top > 127) {
        const int extra = box.top - 127;
        box.coverage.insert(box.coverage.begin(), size_t(extra) * size_t(box.width), 0);
        box.height += extra;
        box.top = 127;
    }
    return box;
}

std::vector<uint8_t> buildFontRecord(const FontDesign& design, const std::map<uint16_t, GlyphBox>& glyphs) {
    // Printable ASCII first, so that as much of it as possible lies within reach of the
    // 16-bit quick table; the rest in code order.
    std::vector<uint8_t> glyphData;
    std::map<uint16_t, uint32_t> offsets;
    auto place = [&](uint16_t c, const GlyphBox& box) {
        offsets[c] = firstGlyphOffset + uint32_t(glyphData.size());
        const std::vector<uint8_t> record = encodeGlyphRecord(box);
        glyphData.insert(glyphData.end(), record.begin(), record.end());
    };
    for (const auto& [c, box] : glyphs) {
        if (c >= quickFirst && c <= quickLast) {
            place(c, box);
        }
    }
    for (const auto& [c, box] : glyphs) {
        if (c < quickFirst || c > quickLast) {
            place(c, box);
        }
    }

    std::vector<uint8_t> out(headerBytes, 0);
    out[0] = design.height;
    out[1] = uint8_t(design.baselineShift);
    out[2] = design.descentLine;
    out[3] = design.lineHeight;
    std::vector<uint16_t> codes;
    for (const auto& [c, offset] : offsets) {
        // Every real offset is at least 4, so a quick entry left at 0 in the zeroed header can
        // only mean the character is absent.
        const bool quick = c >= quickFirst && c <= quickLast && offset <= 0xFFFF;
        if (quick) {
            put16(out, 4 + 2 * size_t(c - quickFirst), offset);
        } else {
            codes.push_back(c);
        }
    }
    // The count is written as 16 bits, so more codes could not be represented.
    if (codes.size() > 0xFFFF) {
        throw std::runtime_error("too many characters for the code table");
    }
    append16(out, uint32_t(codes.size()));
    for (uint16_t c : codes) {
        append16(out, c);
    }
    for (uint16_t c : codes) {
        append32(out, offsets[c]);
    }
    // The glyph-size field is the origin of every offset, which is why the first glyph sits at
    // offset 4.
    append32(out, uint32_t(glyphData.size()));
    out.insert(out.end(), glyphData.begin(), glyphData.end());
    return out;
}

std::vector<uint8_t> renderFont(const FontDesign& design, GlyphRenderer& renderer) {
    renderer.setSize(design.emPixels);
    std::map<uint16_t, GlyphBox> glyphs;
    for (uint16_t c : design.characters) {
        glyphs[c] = placeGlyph(renderer.render(c), design);
    }
    return buildFontRecord(design, glyphs);
}

}  // namespace fontgen
