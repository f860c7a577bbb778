/*
 * Exercises the gfxAlgorithms blitters one call at a time. Each test builds a TestCanvas and
 * constructs a blitter on it with an origin (and, for the alpha kinds, a blitter alpha). It then
 * draws single pixels, runs or rectangles through operator() or safe() and checks every pixel, the
 * count of changed pixels and that the canvas stays intact. Row-major, column-major (SWAPXY) and
 * alpha-plane targets are covered, as are the wrappers that filter colours, clip to a rectangle or
 * store into a fixed block. Raw blitters leave the shared __hwalpha at their alpha, so tests that
 * use them reset it to 255 at the end.
 */
#include "gfx/blitter_wrappers.h"
#include "gfx/blitters.h"

#include "test_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

using namespace gfxAlgorithms;

TEST(Blitter, SinglePixelIsBoundsTested) {
    struct Case {
        int x0, y0, x, y;
        bool drawn;
    };
    // The blitter adds its origin to each coordinate: origin (-2, -3) puts (2, 3) at target (0, 0)
    // and (1, 3) at x -1, outside; origin (3, 2) puts (5, 0) at x 8, past the 8-wide canvas.
    const Case cases[] = {
        {0, 0, 7, 5, true},  {0, 0, 8, 0, false}, {0, 0, 0, -1, false}, {0, 0, -1, 0, false}, {0, 0, 0, 6, false},
        {3, 2, 4, 3, true},  {3, 2, 5, 0, false}, {-2, -3, 2, 3, true},  {-2, -3, 1, 3, false},
    };
    for (const Case& k : cases) {
        TestCanvas canvas(8, 6, 0x0000);
        RGB565::blit b(canvas.get(), k.x0, k.y0);
        b(k.x, k.y, uint16_t(0xFFFF), uint8_t(255));
        EXPECT_EQ(canvas.countNot(0), k.drawn ? 1u : 0u) << k.x0 << "," << k.y0 << " " << k.x << "," << k.y;
        if (k.drawn) {
            EXPECT_EQ(canvas.at(k.x0 + k.x, k.y0 + k.y), 0xFFFF);
        }
        EXPECT_TRUE(canvas.intact());
        EXPECT_EQ(__hwalpha, 255);
    }
}

// Every rectangle fill covers exactly its intersection with the image, for plain, column-major
// and alpha targets alike.
TEST(Blitter, RectangleCoversExactlyItsIntersectionWithTheImage) {
    // Rectangles are (x, y, w, h). They include zero width or height, ones wholly outside, and one
    // at -1000 with size 65535, where x + w = 64535 still covers the whole image.
    const std::vector<std::tuple<int, int, int, int>> rects = {
        {1, 1, 3, 2},     {-3, 2, 5, 2},    {-10, 0, 5, 3},  {6, 4, 10, 10}, {8, 0, 2, 2},  {0, 6, 3, 3},
        {-4, -4, 20, 20}, {2, -1, 1, 2},    {3, 3, 0, 2},    {3, 3, 2, 0},   {7, 5, 1, 1},  {-1000, -1000, 65535, 65535},
    };
    const int W = 8, H = 6;
    for (auto [x, y, w, h] : rects) {
        auto expected = [&](int px, int py) { return px >= x && px < x + w && py >= y && py < y + h; };
        TestCanvas plain(W, H, 0x1111);
        RGB565::blit(plain.get(), 0, 0).safe(x, y, 0xF00F, uint16_t(w), uint16_t(h), 255);
        TestCanvas swapped(W, H, 0x1111, GFX_FLAG_SWAPXY);
        RGB565_SWAPXY::blit(swapped.get(), 0, 0).safe(x, y, 0xF00F, uint16_t(w), uint16_t(h), 100);
        TestCanvas alpha(W, H, 0x1111, GFX_FLAG_ALPHA_TARGET, 7);
        RGB565_ALPHA::blit(alpha.get(), 0, 0).safe(x, y, 0xF00F, uint16_t(w), uint16_t(h), 99);
        for (int py = 0; py < H; ++py) {
            for (int px = 0; px < W; ++px) {
                const bool in = expected(px, py);
                ASSERT_EQ(plain.at(px, py), in ? 0xF00F : 0x1111) << x << "," << y << " " << w << "x" << h;
                // The column-major canvas stores pixel (px, py) at px * H + py.
                ASSERT_EQ(swapped.raw(size_t(px) * H + py), in ? 0xF00F : 0x1111) << x << "," << y;
                ASSERT_EQ(alpha.at(px, py), in ? 0xF00F : 0x1111);
                // The alpha target stores the colour unblended and writes the call's alpha 99 into
                // the plane under the rectangle only.
                ASSERT_EQ(alpha.alphaAt(px, py), in ? 99 : 7);
            }
        }
        EXPECT_TRUE(plain.intact());
        EXPECT_TRUE(swapped.intact());
        EXPECT_TRUE(alpha.intact());
    }
}

TEST(Blitter, RectangleBlendsBelowFullAlpha) {
    TestCanvas canvas(4, 4, 0x0000);
    // Origin (1, 1) moves the 2 x 2 rectangle to target (1, 1)-(2, 2); black towards white at
    // alpha 128 is weight 16, which gives 0x7BEF.
    RGB565::blitAlpha(canvas.get(), 1, 1, 255).safe(0, 0, 0xFFFF, 2, 2, 128);
    EXPECT_EQ(canvas.at(1, 1), 0x7BEF);
    EXPECT_EQ(canvas.at(2, 2), 0x7BEF);
    EXPECT_EQ(canvas.at(0, 0), 0x0000);
    EXPECT_EQ(canvas.at(3, 3), 0x0000);
    // The blitter alpha and the operation alpha combine: product(128, 128) = 64, weight 8.
    RGB565::blitAlpha(canvas.get(), 0, 0, 128).safe(0, 0, 0xFFFF, 1, 1, 128);
    EXPECT_EQ(canvas.at(0, 0), gfx_blendRGB565(0, 0xFFFF, 64));
    EXPECT_EQ(__hwalpha, 64);  // a raw blitter leaves its alpha; drawing calls reset it
    __hwalpha = 255;
}

// A column-major image of 5 x 3: pixel (x, y) lives at x * 3 + y. Its blitters never blend.
TEST(Blitter, ColumnMajorAddressingOfANonSquareImage) {
    TestCanvas canvas(5, 3, 0x0000, GFX_FLAG_SWAPXY);
    // Origin (1, 0) shifts every call one column right, so safe(3, 2) writes target (4, 2) at raw
    // index 4 * 3 + 2 = 14.
    RGB565_SWAPXY::blitAlpha b(canvas.get(), 1, 0, 255);
    b.safe(3, 2, 0xABCD, uint8_t(100));  // target (4, 2)
    EXPECT_EQ(canvas.raw(4 * 3 + 2), 0xABCD);
    b.safe(0, 0, 0x1234, uint8_t(0));  // a single pixel of alpha 0 still takes the colour
    EXPECT_EQ(canvas.raw(1 * 3 + 0), 0x1234);
    b.safe(4, 0, 0x5555, uint8_t(255));  // target x 5 is outside
    b.safe(0, 3, 0x5555, uint8_t(255));  // target y 3 is outside
    EXPECT_EQ(canvas.countNot(0), 2u);
    b.safe(0, 0, 0x7777, 5, 5, 0);  // rectangles of alpha 0 draw nothing
    EXPECT_EQ(canvas.countNot(0), 2u);
    b(0, 1, uint16_t(0x0F0F), 4, 255);  // a run goes along x, from column to column
    for (int x = 1; x < 5; ++x) {
        EXPECT_EQ(canvas.raw(size_t(x) * 3 + 1), 0x0F0F) << x;
    }
    EXPECT_TRUE(canvas.intact());
    __hwalpha = 255;
}

TEST(Blitter, RunsOfEachKind) {
    static const uint16_t src[4] = {0xFFFF, 0xF81F, 0x07E0, 0x0000};
    struct Case {
        const char* name;
        std::function<void(image*)> draw;
        std::vector<uint16_t> expected;  // pixels 0..4 of row 1
    };
    const uint16_t base = 0x0841;
    // Each case draws into row 1 of a 5 x 3 canvas filled with base. The masked source run stores
    // src ANDed with 0x07E0, that is 0x07E0, 0x0000 and 0x07E0.
    const std::vector<Case> cases = {
        {"colour run opaque", [](image* i) { RGB565::blit(i, 0, 0)(1, 1, uint16_t(0xF800), 3, 255); },
         {base, 0xF800, 0xF800, 0xF800, base}},
        {"colour run alpha 0", [](image* i) { RGB565::blit(i, 0, 0)(1, 1, uint16_t(0xF800), 3, 0); },
         {base, base, base, base, base}},
        {"colour run half", [](image* i) { RGB565::blit(i, 0, 0)(0, 1, uint16_t(0xFFFF), 2, 128); },
         {gfx_blendRGB565(base, 0xFFFF, 128), gfx_blendRGB565(base, 0xFFFF, 128), base, base, base}},
        {"blitAlpha composes", [](image* i) { RGB565::blitAlpha(i, 0, 0, 128)(0, 1, uint16_t(0xFFFF), 1, 128); },
         {gfx_blendRGB565(base, 0xFFFF, 64), base, base, base, base}},
        {"source run copies", [](image* i) { RGB565::blit(i, 0, 0)(1, 1, src, 4, 255); },
         {base, 0xFFFF, 0xF81F, 0x07E0, 0x0000}},
        {"source run blends", [](image* i) { RGB565::blitAlpha(i, 0, 0, 128)(0, 1, src, 2, 255); },
         {gfx_blendRGB565(base, 0xFFFF, 128), gfx_blendRGB565(base, 0xF81F, 128), base, base, base}},
        // The masked kind ANDs single colours with its mask and blends them...
        {"masked colour run", [](image* i) { RGB565::blitMaskedAlpha(i, 0, 0, 0xF800, 128)(0, 1, uint16_t(0xFFFF), 1, 255); },
         {gfx_blendRGB565(base, 0xF800, 128), base, base, base, base}},
        // ...but stores a row of source colours ANDed and unblended wherever its alpha is not 0,
        {"masked source run", [](image* i) { RGB565::blitMaskedAlpha(i, 0, 0, 0x07E0, 128)(0, 1, src, 3, 255); },
         {0x07E0, 0x0000, 0x07E0, base, base}},
        {"masked source run alpha 0", [](image* i) { RGB565::blitMaskedAlpha(i, 0, 0, 0x07E0, 0)(0, 1, src, 3, 255); },
         {base, base, base, base, base}},
        // ...while the masked source kind blends such rows unmasked.
        {"source-masked source run",
         [](image* i) { RGB565::blitSourceMaskedAlpha(i, 0, 0, 0x07E0, 128, 0, 0, 9, 9)(0, 1, src, 2, 255); },
         {gfx_blendRGB565(base, 0xFFFF, 128), gfx_blendRGB565(base, 0xF81F, 128), base, base, base}},
        {"source-masked colour run",
         [](image* i) { RGB565::blitSourceMaskedAlpha(i, 0, 0, 0x001F, 255, 0, 0, 9, 9)(0, 1, uint16_t(0xFFFF), 2, 255); },
         {0x001F, 0x001F, base, base, base}},
    };
    for (const Case& k : cases) {
        TestCanvas canvas(5, 3, base);
        k.draw(canvas.get());
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(canvas.at(x, 1), k.expected[size_t(x)]) << k.name << " x=" << x;
        }
        // Matching the changed-pixel count to the non-base expected values shows that nothing
        // outside the listed pixels changed; the masked run's 0x0000 counts because it differs
        // from base.
        EXPECT_EQ(canvas.countNot(base), size_t(std::count_if(k.expected.begin(), k.expected.end(),
                                                              [&](uint16_t v) { return v != base; })))
            << k.name;
        EXPECT_TRUE(canvas.intact()) << k.name;
    }
    __hwalpha = 255;
}

TEST(Blitter, AlphaTargetRunsReplaceColourAndAlpha) {
    TestCanvas canvas(4, 2, 0x1111, GFX_FLAG_ALPHA_TARGET, 200);
    const uint16_t src[2] = {0xAAAA, 0x5555};
    // Alpha 0 on an alpha target still stores the colour and writes 0 into the plane for columns 0
    // and 1; column 2 keeps its 200.
    RGB565_ALPHA::blit(canvas.get(), 0, 0)(0, 0, uint16_t(0xFFFF), 2, 0);  // alpha 0 is written too
    // The blitter alpha 128 combined with the run alpha 255 gives 128, which lands in the plane
    // while the source colours are stored unblended.
    RGB565_ALPHA::blitAlpha(canvas.get(), 0, 0, 128)(2, 1, src, 2, 255);
    EXPECT_EQ(canvas.at(0, 0), 0xFFFF);
    EXPECT_EQ(canvas.alphaAt(0, 0), 0);
    EXPECT_EQ(canvas.alphaAt(1, 0), 0);
    EXPECT_EQ(canvas.alphaAt(2, 0), 200);
    EXPECT_EQ(canvas.at(2, 1), 0xAAAA);
    EXPECT_EQ(canvas.at(3, 1), 0x5555);
    EXPECT_EQ(canvas.alphaAt(2, 1), 128);
    EXPECT_EQ(canvas.alphaAt(3, 1), 128);
    EXPECT_TRUE(canvas.intact());
    __hwalpha = 255;
}

TEST(FilteringBlitter, RectangleCallsTheFilterTwicePerPixelColumnByColumn) {
    TestCanvas canvas(6, 4, 0x0000);
    std::vector<std::tuple<int, int, uint16_t>> calls;
    auto filter = [&](int x, int y, uint16_t c) {
        calls.emplace_back(x, y, c);
        return uint16_t(x * 16 + y + (c == 0x00FF ? 0x1000 : 0));
    };
    FilteringBlitter<RGB565::blitAlpha> b(filter, canvas.get(), 1, 1, uint8_t(255));
    // Origin (1, 1) puts the 4 x 2 rectangle at target columns -1 to 2 and rows 1 to 2. Clipping
    // leaves 3 columns by 2 rows, which is 6 pixels and so 12 filter calls.
    b.safe(-2, 0, 0x00FF, 4, 2, 255);  // clipped to target columns 0..2, rows 1..2
    ASSERT_EQ(calls.size(), 12u);
    // First the clipped top-left with the given colour, then the pixel with that answer.
    EXPECT_EQ(calls[0], std::make_tuple(0, 1, uint16_t(0x00FF)));
    // The first call returns 0 * 16 + 1 + 0x1000 = 0x1001, and the asserted second call of each
    // pixel receives that answer. Pixels go column by column, so calls[5] is the second call for
    // (1, 1). The stored pixel is the second answer, so (2, 2) holds 2 * 16 + 2.
    EXPECT_EQ(calls[1], std::make_tuple(0, 1, uint16_t(0x1001)));
    EXPECT_EQ(calls[3], std::make_tuple(0, 2, uint16_t(0x1001)));
    EXPECT_EQ(calls[5], std::make_tuple(1, 1, uint16_t(0x1001)));
    EXPECT_EQ(canvas.at(2, 2), 2 * 16 + 2);
    EXPECT_EQ(canvas.countNot(0), 6u);
    EXPECT_TRUE(canvas.intact());

    // A default-constructed std::function throws std::bad_function_call when called, and safe()
    // lets the exception through.
    FilteringBlitter<RGB565::blitAlpha> empty({}, canvas.get(), 0, 0, uint8_t(255));
    EXPECT_THROW(empty.safe(0, 0, 0xFFFF), std::bad_function_call);
    __hwalpha = 255;
}

TEST(ClippedBlitter, DrawsOnlyInsideTheNormalisedClip) {
    struct Case {
        rect clip;
        int left, right, top, bottom;  // expected visible target columns / rows, inclusive
    };
    const Case cases[] = {
        {{2, 1, 3, 2}, 2, 4, 1, 2},
        {{10, 0, 0, 4}, 9, 10, 0, 3},   // width 0 at x = 10: columns 9 and 10
        {{12, 0, 0, 4}, 11, 11, 0, 3},  // the same at the right edge: column 12 is outside
        {{-5, -5, 8, 7}, 0, 2, 0, 1},
        {{8, 3, 50, 50}, 8, 11, 3, 5},  // 12 x 6 image
    };
    // Expected columns run from x to x + w - 1 with the ends swapped when w is 0 (so x 10 gives 9
    // and 10), then are cut to the 12 x 6 image; rows follow the same rule.
    for (const Case& k : cases) {
        TestCanvas canvas(12, 6, 0x0000);
        ClippedBlitter<RGB565::blitAlpha> b(k.clip, canvas.get(), 0, 0, uint8_t(255));
        for (int y = -2; y < 8; ++y) {
            // Each row from -2 to 7 gets a 20-pixel run starting at x -3 that reaches past every
            // edge, so only the clip limits what is drawn.
            b(-3, y, uint16_t(0xFFFF), 20, 255);
        }
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool in = x >= k.left && x <= k.right && y >= k.top && y <= k.bottom;
                ASSERT_EQ(canvas.at(x, y), in ? 0xFFFF : 0x0000) << k.clip.x << " " << x << "," << y;
            }
        }
        EXPECT_TRUE(canvas.intact());
    }
    TestCanvas canvas(12, 6, 0x0000);
    ClippedBlitter<RGB565::blitAlpha> b(rect{2, 2, 2, 2}, canvas.get(), 0, 0, uint8_t(255));
    const uint16_t src[4] = {1, 2, 3, 4};
    // The clip keeps columns 2 and 3 of row 2. The run's first pixel at column 1 and its last at
    // column 4 fall outside, and each kept pixel at column x takes src[x - 1].
    b(1, 2, src, 4, 255);  // source colours stay with their pixels
    EXPECT_EQ(canvas.at(2, 2), 2);
    EXPECT_EQ(canvas.at(3, 2), 3);
    EXPECT_EQ(canvas.countNot(0), 2u);
    __hwalpha = 255;
}

TEST(StaticRawBlitter, StoresUnblendedIntoItsBlock) {
    uint16_t block[16] = {};
    // StaticRawBlitter<4> writes into a 4-wide row-major block at index y * 4 + x.
    StaticRawBlitter<4> b(block);
    b(1, 2, uint16_t(0x1234), 3, 10);
    // Alpha is ignored: the run with alpha 10 and this pixel with alpha 0 store their colours as
    // given, while x 4 on the next line lies past the 4-wide block and is dropped.
    b.safe(0, 3, 0x4321, 0);
    b.safe(4, 0, 0xFFFF, 255);
    EXPECT_EQ(block[2 * 4 + 1], 0x1234);
    EXPECT_EQ(block[2 * 4 + 3], 0x1234);
    EXPECT_EQ(block[3 * 4 + 0], 0x4321);
    // Four pixels are written (three from the run and one single), leaving 12 of the 16 at zero.
    EXPECT_EQ(std::count(block, block + 16, 0), 12);
}

}  // namespace
