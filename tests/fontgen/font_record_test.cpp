// The font generator's records as the graphics library reads them.

#include "gfx/font.h"
#include "tools/fontgen/font_record.h"
#include "tools/fontgen/glyph_encoder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Expands a code stream into one level per pixel of a box of `pixels` pixels.
std::vector<int> decodeLevels(const uint8_t* codes, int pixels) {
    // Each byte holds a level in its upper five bits and a run of 1 to 7 in its lower three; a run
    // of 0 fills the rest of the box. The final resize trims any run that overshoots the box. For
    // example, byte 0x0A is level 1 for two pixels.
    std::vector<int> levels;
    while (int(levels.size()) < pixels) {
        const int level = *codes >> 3;
        const int run = *codes & 7;
        const int count = run == 0 ? pixels - int(levels.size()) : run;
        levels.insert(levels.end(), size_t(count), level);
        ++codes;
    }
    levels.resize(size_t(pixels));
    return levels;
}

// A deterministic varied mask that differs with the seed: ramps of values up to 255, and where the
// formula exceeds 255 either a full pixel (every ninth index) or an empty one, giving both runs
// and single changes.
std::vector<uint8_t> patternCoverage(int pixels, int seed) {
    std::vector<uint8_t> coverage(size_t(pixels), 0);
    for (int i = 0; i < pixels; ++i) {
        const int v = (i * 37 + seed * 11) % 300;
        coverage[size_t(i)] = uint8_t(v > 255 ? (i % 9 == 0 ? 255 : 0) : v);
    }
    return coverage;
}

// The expected levels match rounding coverage × 31 / 255 to the nearest: 4 gives 0.49 and so 0, 5
// gives 0.61 and so 1, 251 gives 30.5 and so 31. Level 31 must read back as alpha 255.
TEST(GlyphEncoder, LevelsRoundToTheNearestOfThirtyTwo) {
    EXPECT_EQ(fontgen::coverageLevel(0), 0);
    EXPECT_EQ(fontgen::coverageLevel(4), 0);
    EXPECT_EQ(fontgen::coverageLevel(5), 1);
    EXPECT_EQ(fontgen::coverageLevel(128), 16);
    EXPECT_EQ(fontgen::coverageLevel(250), 30);
    EXPECT_EQ(fontgen::coverageLevel(251), 31);
    EXPECT_EQ(fontgen::coverageLevel(255), 31);
    EXPECT_EQ(gfx_glyphLevelAlpha(fontgen::coverageLevel(255)), 255);
}

// maxBytes bounds each stream. The long tail's 40 opaque pixels take five runs of 7 and one of 5,
// six bytes, and its transparent end one run-0 byte. Every stream must decode to each pixel's
// level, and a run of 0 may appear only in the last byte.
TEST(GlyphEncoder, StreamsDecodeToTheLevelsOfEveryPixel) {
    struct Case {
        std::vector<uint8_t> coverage;
        size_t maxBytes;
    };
    std::vector<uint8_t> longTail(40, 255);
    longTail.insert(longTail.end(), 30, 0);
    const Case cases[] = {
        {{}, 1},                              // an empty box is one 0x00 byte
        {std::vector<uint8_t>(100, 0), 1},    // all transparent: one byte
        {std::vector<uint8_t>(7, 255), 1},
        {std::vector<uint8_t>(15, 255), 1},   // the final run takes one byte whatever its length
        {longTail, 7},                        // 40 opaque: six bytes, the tail one byte
        {patternCoverage(600, 1), 600},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> codes = fontgen::encodeCoverage(c.coverage);
        EXPECT_LE(codes.size(), c.maxBytes);
        const std::vector<int> levels = decodeLevels(codes.data(), int(c.coverage.size()));
        for (size_t i = 0; i < c.coverage.size(); ++i) {
            ASSERT_EQ(levels[i], fontgen::coverageLevel(c.coverage[i])) << i;
        }
        for (size_t i = 0; i + 1 < codes.size(); ++i) {
            EXPECT_NE(codes[i] & 7, 0) << "run 0 only ends a stream";
        }
    }
    EXPECT_EQ(fontgen::encodeCoverage({}), std::vector<uint8_t>{0x00});
}

// Each glyph's advance is set to its character code so a found glyph shows which entry it came
// from. The quick table's two-byte entry for character c sits at record offset 4 + 2 × (c − 0x20);
// a nonzero entry means the table reaches that glyph, and the test expects some but not all to be
// reached. A missing character finds nothing, while gfx_fontGlyph returns the 0x25A1 glyph
// instead.
TEST(FontRecord, GlyphsBeyondTheQuickTablesReachAreFoundInTheCodeTable) {
    fontgen::FontDesign design{"test", 200, -20, 150, 200, fontgen::Weight::regular, 100, 120, {}};
    std::map<uint16_t, fontgen::GlyphBox> glyphs;
    // 95 large glyphs of about 6 kB each push the upper ASCII range past 64 kB.
    for (uint16_t c = 0x20; c <= 0x7E; ++c) {
        glyphs[c] = fontgen::GlyphBox{10, 1, 120, 100, c, patternCoverage(120 * 100, c)};
    }
    glyphs[0xE9] = fontgen::GlyphBox{5, 0, 3, 3, 0xE9, std::vector<uint8_t>(9, 255)};
    glyphs[0x25A1] = fontgen::GlyphBox{5, 0, 4, 4, 0xA1, std::vector<uint8_t>(16, 255)};
    const std::vector<uint8_t> record = fontgen::buildFontRecord(design, glyphs);
    const auto* font = reinterpret_cast<const trueFont*>(record.data());

    EXPECT_EQ(font->height, 200);
    EXPECT_EQ(font->baselineShift, -20);
    int inQuickTable = 0;
    for (const auto& [c, box] : glyphs) {
        const uint8_t* found = gfx_fontFindGlyph(font, c);
        ASSERT_NE(found, nullptr) << c;
        const gfx_glyph glyph = gfx_glyphFields(found);
        EXPECT_EQ(glyph.advance, box.advance) << c;  // each advance names its character
        EXPECT_EQ(glyph.width, box.width);
        EXPECT_EQ(glyph.top, box.top);
        const std::vector<int> levels = decodeLevels(glyph.codes, glyph.width * glyph.height);
        for (size_t i = 0; i < box.coverage.size(); i += 97) {
            ASSERT_EQ(levels[i], fontgen::coverageLevel(box.coverage[i]));
        }
        if (c <= 0x7E) {
            inQuickTable += (record[4 + 2 * (c - 0x20)] | record[5 + 2 * (c - 0x20)]) != 0;
        }
    }
    EXPECT_GT(inQuickTable, 0);
    EXPECT_LT(inQuickTable, 95);
    EXPECT_EQ(gfx_fontFindGlyph(font, 0xE3), nullptr);
    EXPECT_EQ(gfx_fontGlyph(font, 0xE3), gfx_fontFindGlyph(font, 0x25A1));
}

// The third case differs from the first in one field, and its box grows from 3 to 13 rows while
// the expected top stops at 127, as it does for the empty space glyph. The check at the bottom
// holds the last row where the rendering put it, and the final 255 shows the added rows went on
// top.
TEST(FontRecord, BoxesBelowTheTopFieldsReachGrowUpwardsWithoutMovingPixels) {
    const fontgen::FontDesign design{"test", 181, -38, 142, 180, fontgen::Weight::bold, 134, 109, {}};
    struct Case {
        fontgen::RenderedGlyph glyph;
        int top;
        int height;
    };
    const Case cases[] = {
        {{2, 3, 1, 30, 10, std::vector<uint8_t>(6, 255)}, 117, 3},  // fits: unchanged
        {{0, 0, 0, 0, 35, {}}, 127, 20},                            // the space on the baseline
        {{2, 3, 1, 10, 10, std::vector<uint8_t>(6, 255)}, 127, 13},
    };
    for (const Case& c : cases) {
        const fontgen::GlyphBox box = fontgen::placeGlyph(c.glyph, design);
        EXPECT_EQ(box.top, c.top);
        EXPECT_EQ(box.height, c.height);
        EXPECT_EQ(box.coverage.size(), size_t(box.width * box.height));
        // the bottom row stays where the rendering put it
        EXPECT_EQ(design.baselineShift + box.top + box.height,
                  design.baselineRow - c.glyph.aboveBase + c.glyph.height);
        if (box.width > 0) {
            EXPECT_EQ(box.coverage.back(), 255);
        }
    }
}

}  // namespace
