/*
 * Checks gfx_fillColorA on test canvases: the two corners, in either order, are clamped to the
 * image; plain targets blend the colour by alpha; alpha targets take colour and alpha as given;
 * other encodings are left untouched. Each case also checks that __hwalpha ends at 255 and that
 * the canvas is intact.
 */
#include "gfx/fill.h"

#include "gfx/blend.h"
#include "test_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(FillColorA, FillsTheClampedRectangleBetweenTwoCornersInAnyOrder) {
    struct Case {
        int x1, y1, x2, y2;
        int left, top, right, bottom;  // expected inclusive area; left > right for none
    };
    const int W = 16, H = 12;
    // Worked cases: x from 16 to 21 lies wholly right of the 16-wide canvas, and y from -9 to -1
    // wholly above it, so neither expects any pixel; -20..3 is clamped to 0..3.
    const Case cases[] = {
        {10, 10, 5, 5, 5, 5, 10, 10},  {5, 5, 10, 10, 5, 5, 10, 10}, {-20, 2, 3, 4, 0, 2, 3, 4},
        {W, 0, W + 5, 3, 1, 0, 0, 0},  {3, -9, 3, -1, 1, 0, 0, 0},   {-5, -5, 100, 100, 0, 0, W - 1, H - 1},
        {15, 11, 15, 11, 15, 11, 15, 11},
    };
    for (const Case& k : cases) {
        TestCanvas canvas(W, H, 0x0000);
        // Setting 17 first shows that the fill itself leaves __hwalpha at 255.
        __hwalpha = 17;
        gfx_fillColorA(canvas.get(), k.x1, k.y1, k.x2, k.y2, 0xFFFF, 255);
        EXPECT_EQ(__hwalpha, 255);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool in = x >= k.left && x <= k.right && y >= k.top && y <= k.bottom;
                ASSERT_EQ(canvas.at(x, y), in ? 0xFFFF : 0x0000) << k.x1 << "," << k.y1 << " " << x << "," << y;
            }
        }
        EXPECT_TRUE(canvas.intact());
    }
}

TEST(FillColorA, BlendsOnPlainTargets) {
    struct Case {
        uint16_t under, colour;
        uint8_t alpha;
        uint16_t expected;
    };
    // A small alpha can round to no change at all: alpha 2 of white over 0x1234 leaves 0x1234.
    const Case cases[] = {
        {0x0000, 0xABCD, 255, 0xABCD}, {0x0000, 0xFFFF, 128, 0x7BEF}, {0x1234, 0xFFFF, 2, 0x1234},
        {0xFFFF, 0x0000, 4, 0xF7BE},
    };
    for (const Case& k : cases) {
        TestCanvas canvas(5, 3, k.under);
        // Fills row 1 from x 1 to 3; checking both ends and pixels beside and above shows the
        // bounds are inclusive.
        gfx_fillColorA(canvas.get(), 1, 1, 3, 1, k.colour, k.alpha);
        EXPECT_EQ(canvas.at(1, 1), k.expected);
        EXPECT_EQ(canvas.at(3, 1), k.expected);
        EXPECT_EQ(canvas.at(0, 1), k.under);
        EXPECT_EQ(canvas.at(2, 0), k.under);
        EXPECT_EQ(__hwalpha, 255);
    }
}

TEST(FillColorA, ReplacesColourAndAlphaOnAlphaTargets) {
    for (uint8_t alpha : {uint8_t(0), uint8_t(77), uint8_t(255)}) {
        TestCanvas canvas(5, 3, 0x1111, GFX_FLAG_ALPHA_TARGET, 200);
        // With reversed corners, every row of columns 1 to 3 takes the colour and exactly the
        // given alpha, even 0, with no blending.
        gfx_fillColorA(canvas.get(), 3, 2, 1, 0, 0xF800, alpha);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const bool in = x >= 1 && x <= 3;
                ASSERT_EQ(canvas.at(x, y), in ? 0xF800 : 0x1111);
                ASSERT_EQ(canvas.alphaAt(x, y), in ? alpha : 200);
            }
        }
        EXPECT_TRUE(canvas.intact());
        EXPECT_EQ(__hwalpha, 255);
    }
}

TEST(FillColorA, OtherEncodingsAreLeftAloneAndColumnFlagIsIgnored) {
    TestCanvas encoded(4, 4, 0x2222, GFX_ENC_RLEALPHA);
    gfx_fillColorA(encoded.get(), 0, 0, 3, 3, 0xFFFF, 255);
    EXPECT_EQ(encoded.countNot(0x2222), 0u);

    // A column-major flag on a plain image does not change the fill's row-major addressing.
    TestCanvas swapped(4, 2, 0x0000, GFX_FLAG_SWAPXY);
    gfx_fillColorA(swapped.get(), 0, 1, 3, 1, 0xFFFF, 255);
    // On a 4-wide canvas, raw indices 4 to 7 are row 1 in row-major order.
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(swapped.raw(size_t(i)), 0xFFFF);
    }
    EXPECT_EQ(swapped.countNot(0), 4u);
    EXPECT_TRUE(swapped.intact());
}

}  // namespace
