/*
 * Checks low-level text drawing against exact pixel values. It covers how a glyph's 5-bit levels
 * and the text alpha combine on a plain RGB565 target and on a target with per-pixel alpha, what
 * happens with characters a font lacks, and how image edges and clip rectangles cut the drawing.
 * Most tests draw with the sample test font, whose 'B' is a 4 × 2 box with the level alphas in
 * kGlyphB. They compare against gfx_blendRGB565 results or against the same text drawn another
 * way. Several also check that __hwalpha reads 255 after a draw.
 */
#include "gfx/blend.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "test_canvas.h"
#include "test_font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Shorthand for the sample test font that most tests draw with.
const trueFont* sample() { return sampleFont().font(); }

// Level alphas of the sample 'B', row by row (levels 31 16 16 0 / 8 8 8 31).
const uint8_t kGlyphB[2][4] = {{255, 131, 131, 0}, {65, 65, 65, 255}};

// Levels map onto 0 to 255 with truncation: level 16 gives 4080 / 31 = 131 and level 8 gives 65,
// the values in kGlyphB.
TEST(DrawText, LevelsGiveLevelTimes255Over31) {
    for (unsigned level = 0; level < 32; ++level) {
        EXPECT_EQ(gfx_glyphLevelAlpha(level), level * 255 / 31) << level;
    }
}

// For each alpha, including 0, the box must blend into the 0x1082 background at the product of the
// text alpha and the level alpha, and every other pixel must stay as it was.
TEST(DrawText, PlainTargetBlendsAtTheProductOfTextAlphaAndLevel) {
    for (int textAlpha : {255, 200, 128, 77, 3, 0}) {
        TestCanvas canvas(12, 10, 0x1082);
        // 'B' has top 4 and the font shifts by -3: its box starts at row y + 1.
        gfx_drawTextA(canvas.get(), 0xFFFF, uint8_t(textAlpha), sample(), 2, 3, "B");
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) {
                // The box of 'B' covers columns 2 to 5 and rows 4 and 5, which index kGlyphB from
                // (0, 0).
                const bool inBox = x >= 2 && x < 6 && y >= 4 && y < 6;
                const uint16_t expected =
                    inBox ? gfx_blendRGB565(0x1082, 0xFFFF, gfx_alphaProduct(textAlpha, kGlyphB[y - 4][x - 2]))
                          : 0x1082;
                ASSERT_EQ(canvas.at(x, y), expected) << textAlpha << " at " << x << "," << y;
            }
        }
        EXPECT_TRUE(canvas.intact());
        EXPECT_EQ(__hwalpha, 255);
    }
}

// At alpha 255 the level alone sets the blend. At alpha 128 a full level gives the same 0x7BEF as
// level 16 at full alpha.
TEST(DrawText, ExactPixelsOfFullAndHalfLevels) {
    TestCanvas canvas(8, 8, 0x0000);
    gfx_drawText(canvas.get(), 0xFFFF, sample(), 0, 3, "B");
    EXPECT_EQ(canvas.at(0, 4), 0xFFFF);  // level 31 at alpha 255: the exact colour
    EXPECT_EQ(canvas.at(1, 4), 0x7BEF);  // level 16: alpha 131, half way
    EXPECT_EQ(canvas.at(3, 4), 0x0000);  // level 0: unchanged
    TestCanvas half(8, 8, 0x0000);
    gfx_drawTextA(half.get(), 0xFFFF, 128, sample(), 0, 3, "B");
    EXPECT_EQ(half.at(0, 4), 0x7BEF);   // product(128, 255) = 128
}

// With flags 0x12 and a starting alpha of 200 the canvas keeps an alpha per pixel. The text writes
// its colour and the alpha product into every box pixel, so the level-0 corner gets alpha 0
// instead of keeping 200. The box spans columns 1 to 4 and rows 1 and 2.
TEST(DrawText, AlphaTargetReceivesColourAndProductOverTheWholeBox) {
    TestCanvas canvas(10, 8, 0x1234, 0x12, 200);
    gfx_drawTextA(canvas.get(), 0xF800, 128, sample(), 1, 0, "B");
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inBox = x >= 1 && x < 5 && y >= 1 && y < 3;
            // transparent box pixels too: they clear what was there
            EXPECT_EQ(canvas.at(x, y), inBox ? 0xF800 : 0x1234) << x << "," << y;
            EXPECT_EQ(canvas.alphaAt(x, y), inBox ? gfx_alphaProduct(128, kGlyphB[y - 1][x - 1]) : 200)
                << x << "," << y;
        }
    }
    EXPECT_TRUE(canvas.intact());
}

// Drawn at (-2, -2), the glyphs are cut on the left and top. Whatever remains must carry an alpha
// no higher than the text alpha of 128, and at least one pixel must be drawn.
TEST(DrawText, AlphaTargetCutByTheBorderStaysBelowTheTextAlpha) {
    TestCanvas canvas(6, 4, 0, 0x12, 0);
    gfx_drawTextA(canvas.get(), 0xFFFF, 128, sample(), -2, -2, "AB\xC3\xA9");
    bool drawn = false;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_LE(canvas.alphaAt(x, y), 128);
            drawn = drawn || canvas.alphaAt(x, y) != 0;
        }
    }
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(canvas.intact());
}

// A character the sample font lacks draws the white square glyph and advances the pen as that
// glyph does: A advances 4 and the square 6, so B lands at 10.
TEST(DrawText, GlyphsFollowThePenAndMissingCharactersDrawTheWhiteSquare) {
    TestCanvas text(30, 12);
    gfx_drawText(text.get(), 0xFFFF, sample(), 0, 3, "A\xC3\xA3" "B");
    TestCanvas expected(30, 12);
    gfx_drawText(expected.get(), 0xFFFF, sample(), 0, 3, "A");
    gfx_drawText(expected.get(), 0xFFFF, sample(), 4, 3, "\xE2\x96\xA1");
    gfx_drawText(expected.get(), 0xFFFF, sample(), 10, 3, "B");
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(text.at(x, y), expected.at(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(expected.at(4, 4), 0xFFFF);  // the square's box: rows 4.., columns 4..7
}

TEST(DrawText, WithoutAWhiteSquareMissingCharactersAreSkipped) {
    const TestFont noSquare(12, -3, 12, {{'A', 4, 1, 3, 5, 4, {0xF8}}});
    TestCanvas withMissing(20, 10);
    TestCanvas without(20, 10);
    // Neither the lacking character nor the '\n' may draw anything or move the pen, so the result
    // must equal "AA".
    gfx_drawText(withMissing.get(), 0xFFFF, noSquare.font(), 0, 0, "A\xC3\xA3\n" "A");
    gfx_drawText(without.get(), 0xFFFF, noSquare.font(), 0, 0, "AA");
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(withMissing.at(x, y), without.at(x, y));
        }
    }
}

// With a null font, neither the plain call nor the clipped call may change any pixel.
TEST(DrawText, NullFontDrawsNothing) {
    TestCanvas canvas(10, 10, 0x4321);
    gfx_drawText(canvas.get(), 0xFFFF, nullptr, 0, 0, "A");
    gfx_drawTextA_clip({0, 0, 10, 10}, canvas.get(), 0xFFFF, 255, nullptr, 0, 0, "A");
    EXPECT_EQ(canvas.countNot(0x4321), 0u);
}

// Each canvas gets two layered draws, the second in green at alpha 100, so the formatted calls
// must match the plain ones in both the text and the alpha.
TEST(DrawText, FormattedVariantsDrawTheFormattedText) {
    TestCanvas formatted(40, 10);
    TestCanvas plain(40, 10);
    gfx_drawTextF(formatted.get(), 0xFFFF, sample(), 0, 0, "%s%c", "AB", 'g');
    gfx_drawTextFA(formatted.get(), 0x07E0, 100, sample(), 0, 0, "%d", 5);
    gfx_drawText(plain.get(), 0xFFFF, sample(), 0, 0, "ABg");
    gfx_drawTextA(plain.get(), 0x07E0, 100, sample(), 0, 0, "5");
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(formatted.at(x, y), plain.at(x, y));
        }
    }
}

// Drawn into a small image at any position, a text gives exactly the pixels of the same text
// drawn into a large image that holds it whole, and touches nothing outside the image.
TEST(DrawText, PartlyOutsideTheImageDrawsOnlyThePixelsInside) {
    // The small canvas maps onto the large one shifted by this margin on both axes, and the
    // comparison applies the same shift.
    const int margin = 20;
    const std::string text = "ABg\xC3\xA9z";
    // The positions put the text partly off each edge, and some put most of it outside. Each
    // position is tried on a plain target and on one with per-pixel alpha (flags 0x12).
    for (auto [x, y] : {std::pair{-3, -2}, {-12, 0}, {5, 4}, {8, -6}, {-40, 0}, {14, 0}, {0, 9}}) {
        for (uint32_t flags : {0u, 0x12u}) {
            TestCanvas small(16, 8, 0x0841, flags, 9);
            TestCanvas large(16 + 2 * margin, 8 + 2 * margin, 0x0841, flags, 9);
            gfx_drawTextA(small.get(), 0xF81F, 180, sample(), x, y, text.c_str());
            gfx_drawTextA(large.get(), 0xF81F, 180, sample(), x + margin, y + margin, text.c_str());
            for (int py = 0; py < 8; ++py) {
                for (int px = 0; px < 16; ++px) {
                    ASSERT_EQ(small.at(px, py), large.at(px + margin, py + margin)) << x << "," << y;
                    if (flags != 0) {
                        ASSERT_EQ(small.alphaAt(px, py), large.alphaAt(px + margin, py + margin));
                    }
                }
            }
            EXPECT_TRUE(small.intact());
        }
    }
}

// The clips lie inside the image, equal it, overhang it, reach beyond it, or are a single pixel.
// Inside a clip the pixels must equal an unclipped draw; outside it colour and alpha must stay
// 0x0841 and 9.
TEST(DrawTextClip, DrawsTheUnclippedPixelsInsideTheClipAndNothingOutside) {
    const rect clips[] = {{3, 2, 6, 3}, {0, 0, 30, 12}, {-5, -5, 9, 8}, {20, 6, 40, 40}, {2, 1, 1, 1}};
    for (const rect& clip : clips) {
        for (uint32_t flags : {0u, 0x12u}) {
            TestCanvas clipped(30, 12, 0x0841, flags, 9);
            TestCanvas whole(30, 12, 0x0841, flags, 9);
            gfx_drawTextA_clip(clip, clipped.get(), 0xFFE0, 230, sample(), -1, 2, "AgB\xC3\xA9z");
            gfx_drawTextA(whole.get(), 0xFFE0, 230, sample(), -1, 2, "AgB\xC3\xA9z");
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 30; ++x) {
                    const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                    ASSERT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : 0x0841) << x << "," << y;
                    if (flags != 0) {
                        ASSERT_EQ(clipped.alphaAt(x, y), inside ? whole.alphaAt(x, y) : 9);
                    }
                }
            }
            EXPECT_TRUE(clipped.intact());
            EXPECT_EQ(__hwalpha, 255);
        }
    }
}

TEST(DrawTextClip, AClipBesideTheImageDrawsNothing) {
    // Each clip lies wholly beside, above, below or past the corner of the 30 × 12 image, so no
    // pixel may change.
    const rect clips[] = {{40, 0, 10, 12}, {0, 30, 30, 5}, {-20, 0, 10, 12}, {0, -20, 30, 8}, {30, 12, 5, 5}};
    for (const rect& clip : clips) {
        TestCanvas canvas(30, 12, 0x0841, 0, 0);
        gfx_drawText_clip(clip, canvas.get(), 0xFFFF, sample(), 0, 0, "AAAAAAAA");
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 30; ++x) {
                ASSERT_EQ(canvas.at(x, y), 0x0841) << clip.x << "," << clip.y << " at " << x << "," << y;
            }
        }
        EXPECT_TRUE(canvas.intact());
    }
}

// A clip of width 0 at x 10 still lets the text change columns 9 and 10, and no other columns.
TEST(DrawTextClip, AZeroWidthClipIsNormalisedToTheTwoColumnsAroundIt) {
    TestCanvas canvas(30, 12);
    gfx_drawText_clip({10, 0, 0, 12}, canvas.get(), 0xFFFF, sample(), 0, 3, "AAAAAA");
    for (int x = 0; x < 30; ++x) {
        size_t changed = 0;
        for (int y = 0; y < 12; ++y) {
            changed += canvas.at(x, y) != 0;
        }
        EXPECT_EQ(changed > 0, x == 9 || x == 10) << x;
    }
}

// The box's top-left goes exactly at (5, 6). Its first row holds levels 31 16 16 0, so (5, 6) is
// full white and (8, 6) stays black, and 7 of the 8 box pixels change.
TEST(DrawGlyph, DrawsTheBoxAtThePositionIgnoringTopAndBearing) {
    TestCanvas canvas(10, 10);
    gfx_drawGlyphA(canvas.get(), 0xFFFF, 255, 5, 6, gfx_fontGlyph(sample(), 'B'));
    EXPECT_EQ(canvas.at(5, 6), 0xFFFF);
    EXPECT_EQ(canvas.at(8, 7), 0xFFFF);
    EXPECT_EQ(canvas.at(8, 6), 0x0000);
    EXPECT_EQ(canvas.countNot(0), 7u);
    EXPECT_EQ(__hwalpha, 255);
}

// Every pixel a built-in font draws into an alpha target carries one of the 32 level alphas,
// and no pixel lies right of the advances or below the measured height.
TEST(DrawTextBuiltin, EveryFontDrawsLevelAlphasWithinItsMeasuredBox) {
    // The 32 alphas a level can produce, including 0 for level 0.
    std::set<int> levelAlphas;
    for (int level = 0; level < 32; ++level) {
        levelAlphas.insert(level * 255 / 31);
    }
    const trueFont* fonts[] = {font_segoe_10, font_segoe_12, font_segoe_14,  font_segoe_17,  font_segoe,
                               font_segoe_18b, font_segoe_b, font_segoe_14b, font_segoe_28b, font_segoe_33b};
    for (const trueFont* font : fonts) {
        const char* text = "0123 456789";
        int width = 0;
        int height = 0;
        // gfx_sizeText gives the width and height that every drawn pixel must stay within.
        gfx_sizeText(font, &width, &height, text);
        // A target with per-pixel alpha starting at 0. It is 40 columns wider than the text, so
        // drawing at x 20 leaves room on both sides.
        TestCanvas canvas(width + 40, 200, 0, 0x12, 0);
        gfx_drawText(canvas.get(), 0xFFFF, font, 20, 0, text);
        int drawn = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < width + 40; ++x) {
                const int a = canvas.alphaAt(x, y);
                ASSERT_EQ(levelAlphas.count(a), 1u) << a;
                if (a != 0) {
                    ++drawn;
                    EXPECT_LT(y, height);
                    EXPECT_LT(x, 20 + width);
                    EXPECT_GE(x, 20);
                }
            }
        }
        // More than 100 lit pixels shows that the font actually drew the digits.
        EXPECT_GT(drawn, 100);
        EXPECT_TRUE(canvas.intact());
    }
}

}  // namespace
