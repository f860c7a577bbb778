#include "gfx/line.h"

#include "gfx/blend.h"
#include "test_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

namespace {

using Pixels = std::map<std::pair<int, int>, int>;  // (x, y) -> alpha-plane value

// Draws into an alpha target (alpha 0 everywhere first) and returns every pixel whose alpha was
// set, with the alpha it received: edge pixels their coverage, solid pixels 255.
Pixels drawOnAlphaTarget(int w, int h, int x1, int y1, int x2, int y2, int width) {
    TestCanvas canvas(w, h, 0x0000, GFX_FLAG_ALPHA_TARGET, 0);
    gfx_drawAAline(canvas.get(), x1, y1, x2, y2, 0xFFFF, width);
    EXPECT_TRUE(canvas.intact());
    EXPECT_EQ(__hwalpha, 255);
    Pixels out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (canvas.alphaAt(x, y) != 0) {
                out[{x, y}] = canvas.alphaAt(x, y);
                EXPECT_EQ(canvas.at(x, y), 0xFFFF);
            } else {
                EXPECT_EQ(canvas.at(x, y), 0x0000) << x << "," << y;
            }
        }
    }
    return out;
}

TEST(AALine, HorizontalLineEdges) {
    const Pixels px = drawOnAlphaTarget(40, 70, 10, 50, 30, 50, 4);
    Pixels expected;
    for (int x = 10; x <= 30; ++x) {
        const bool end = x == 10 || x == 30;
        expected[{x, 47}] = end ? 142 : 255;
        expected[{x, 48}] = expected[{x, 49}] = expected[{x, 50}] = 255;
        expected[{x, 51}] = 28;
    }
    EXPECT_EQ(px, expected);
}

TEST(AALine, VerticalLineEdges) {
    const Pixels px = drawOnAlphaTarget(120, 50, 100, 20, 100, 40, 4);
    Pixels expected;
    for (int y = 20; y <= 40; ++y) {
        const bool end = y == 20 || y == 40;
        expected[{98, y}] = end ? 142 : 255;
        expected[{99, y}] = expected[{100, y}] = expected[{101, y}] = 255;
        expected[{102, y}] = 28;
    }
    EXPECT_EQ(px, expected);
}

// Slope 1/2: the run steps down every second column, with coverage 142 on both edges where the
// centre falls between two rows. The steep case is the same line transposed; drawing it from
// the other end gives the same pixels.
TEST(AALine, SlopedLines) {
    struct Sample {
        int along;
        int edgeBefore, firstSolid, edgeAfter;
        int alphaBefore, alphaAfter;
    };
    const Sample samples[] = {
        {10, 47, 48, 51, 142, 28}, {11, 47, 48, 51, 142, 142}, {12, 48, 49, 52, 255, 28},
        {29, 56, 57, 60, 142, 142}, {30, 57, 58, 61, 142, 28},
    };
    const Pixels shallow = drawOnAlphaTarget(40, 70, 10, 50, 30, 60, 4);
    const Pixels shallowReversed = drawOnAlphaTarget(40, 70, 30, 60, 10, 50, 4);
    EXPECT_EQ(shallow, shallowReversed);
    for (const Sample& s : samples) {
        EXPECT_EQ(shallow.at({s.along, s.edgeBefore}), s.alphaBefore) << s.along;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(shallow.at({s.along, s.firstSolid + k}), 255) << s.along;
        }
        EXPECT_EQ(shallow.at({s.along, s.edgeAfter}), s.alphaAfter) << s.along;
        EXPECT_EQ(shallow.count({s.along, s.edgeBefore - 1}), 0u);
        EXPECT_EQ(shallow.count({s.along, s.edgeAfter + 1}), 0u);
    }
    // Transposed: rows instead of columns, and the steep run sits one step further along.
    const Pixels steep = drawOnAlphaTarget(70, 40, 50, 10, 60, 30, 4);
    const Pixels steepReversed = drawOnAlphaTarget(70, 40, 60, 30, 50, 10, 4);
    EXPECT_EQ(steep, steepReversed);
    for (const Sample& s : samples) {
        EXPECT_EQ(steep.at({s.edgeBefore + 1, s.along}), s.alphaBefore) << s.along;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(steep.at({s.firstSolid + 1 + k, s.along}), 255) << s.along;
        }
        EXPECT_EQ(steep.at({s.edgeAfter + 1, s.along}), s.alphaAfter) << s.along;
    }
}

TEST(AALine, RawTargetBlendsEdgesAndStoresSolidPixels) {
    TestCanvas canvas(40, 60, 0x0000);
    gfx_drawAAline(canvas.get(), 10, 50, 30, 50, 0xFFFF, 4);
    EXPECT_EQ(canvas.at(10, 47), gfx_blendRGB565(0, 0xFFFF, 142));
    EXPECT_EQ(canvas.at(20, 47), 0xFFFF);
    EXPECT_EQ(canvas.at(20, 49), 0xFFFF);
    EXPECT_EQ(canvas.at(20, 51), gfx_blendRGB565(0, 0xFFFF, 28));
    EXPECT_EQ(canvas.at(9, 49), 0x0000);
    EXPECT_EQ(canvas.at(31, 49), 0x0000);
    EXPECT_EQ(canvas.at(20, 52), 0x0000);
    EXPECT_EQ(__hwalpha, 255);

    // Equal end points: the single row is drawn as start row and as end row, so its edge
    // pixels are blended twice.
    TestCanvas dot(20, 20, 0x0000);
    gfx_drawAAline(dot.get(), 10, 10, 10, 10, 0xFFFF, 4);
    const uint16_t once = gfx_blendRGB565(0, 0xFFFF, 142);
    EXPECT_EQ(dot.at(8, 10), gfx_blendRGB565(once, 0xFFFF, 142));
    EXPECT_EQ(dot.at(9, 10), 0xFFFF);
    EXPECT_EQ(dot.at(11, 10), 0xFFFF);
    EXPECT_EQ(dot.at(12, 10), gfx_blendRGB565(gfx_blendRGB565(0, 0xFFFF, 28), 0xFFFF, 28));
    EXPECT_EQ(dot.countNot(0), 5u);
}

TEST(AALine, EndPointsNearTheTopAreMovedDownToTheWidth) {
    EXPECT_EQ(drawOnAlphaTarget(30, 20, 2, 2, 20, -5, 4), drawOnAlphaTarget(30, 20, 2, 4, 20, 4, 4));
    EXPECT_TRUE(drawOnAlphaTarget(30, 20, 2, -1, 20, -3, 4).empty());
}

TEST(AALine, LinesCrossingTheEdgesAreClipped) {
    // x1, y1, x2, y2, width, whether anything is visible
    const int lines[][6] = {
        {-50, 3, 200, 40, 8, 1},  {5, 30, 12, -40, 8, 1},       {-2000000000, 6, 2000000000, 6, 4, 1},
        {15, 5, 15, 2000000000, 4, 1}, {19, 9, 25, 9, 4, 1},     {0, 5, 19, 5, 1000000, 0},
        {3, 5, 3, 5, -8, 1},
    };
    for (const auto& l : lines) {
        TestCanvas raw(20, 10, 0x0000);
        gfx_drawAAline(raw.get(), l[0], l[1], l[2], l[3], 0xFFFF, l[4]);
        EXPECT_TRUE(raw.intact()) << l[0];
        EXPECT_EQ(raw.countNot(0) > 0, l[5] == 1) << l[0];
        TestCanvas alpha(20, 10, 0x0000, GFX_FLAG_ALPHA_TARGET, 0);
        gfx_drawAAline(alpha.get(), l[0], l[1], l[2], l[3], 0xFFFF, l[4]);
        EXPECT_TRUE(alpha.intact()) << l[0];
        EXPECT_EQ(__hwalpha, 255);
    }
}

// Lines that lie wholly inside the image are written straight into its pixels; every other line
// goes through the blitter's bounds tests. Both must leave the same pixels, alphas and current
// alpha, whatever the line's slope, direction, width and place, on either kind of target and at
// any blitter origin: each line of the table is drawn mirrored about either axis and from both
// ends, at every width, over a noisy background, once as `draw` does it and once on the
// bounds-tested path alone. The first case that differs stops the comparison.
template <class B>
void expectDirectPathMatchesBoundsTestedPath(uint32_t flags) {
    constexpr int w = 64;
    constexpr int h = 48;
    // x1, y1, x2, y2 on a 64 x 48 image
    const int lines[][4] = {
        {10, 20, 50, 27},  {30, 8, 36, 40},   {10, 10, 30, 30},   {5, 24, 58, 24},    {32, 3, 32, 44},
        {20, 20, 20, 20},  {20, 20, 21, 20},  {20, 20, 20, 21},   {20, 20, 23, 21},   // inside
        {0, 24, 63, 24},   {1, 2, 60, 3},     {2, 45, 61, 46},    {1, 1, 1, 46},      {62, 2, 62, 45},
        {4, 5, 9, 44},     {0, 0, 63, 47},    {6, 0, 6, 47},      {0, 6, 0, 6},       {3, 47, 60, 47},
        {3, 48, 60, 48},   {64, 3, 64, 40},   // at the edges, and just beyond them
        {-20, 10, 40, 30}, {30, -10, 35, 60}, {50, 20, 90, 25},   {10, 40, 20, 70},   {-5, -5, 70, 60},
        {-30, 10, -2, 40}, {70, 5, 100, 6},   {10, -40, 50, -3},  {5, 50, 60, 80},    // across, outside
        {-2000000000, 20, 2000000000, 22},    {31, -2000000000, 33, 2000000000},
    };
    const int widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, -5};
    const int origins[][2] = {{0, 0}, {-9, 13}};
    constexpr uint16_t colour = 0xC3A5;

    TestCanvas direct(w, h, 0, flags);
    TestCanvas checked(w, h, 0, flags);
    uint32_t seed = 1;
    for (const auto& l : lines) {
        for (int variant = 0; variant < 8; ++variant) {
            const bool reversed = (variant & 1) != 0;
            auto x = [&](int v) { return (variant & 2) != 0 ? w - 1 - v : v; };
            auto y = [&](int v) { return (variant & 4) != 0 ? h - 1 - v : v; };
            const int x1 = x(reversed ? l[2] : l[0]);
            const int y1 = y(reversed ? l[3] : l[1]);
            const int x2 = x(reversed ? l[0] : l[2]);
            const int y2 = y(reversed ? l[1] : l[3]);
            direct.fillNoise(seed);
            checked.fillNoise(seed);
            ++seed;
            for (int width : widths) {
                for (const auto& o : origins) {
                    SCOPED_TRACE(::testing::Message() << "line " << x1 << "," << y1 << " " << x2 << "," << y2
                                                      << " width " << width << " origin " << o[0] << "," << o[1]);
                    __hwalpha = 7;
                    gfxAlgorithms::Line::draw<B>(x1, y1, x2, y2, colour, width, direct.get(), o[0], o[1]);
                    const uint16_t directAlpha = __hwalpha;
                    __hwalpha = 7;
                    B b(checked.get(), o[0], o[1]);
                    gfxAlgorithms::Line::detail::walk(b, x1, y1, x2, y2, colour, width, false);
                    const uint16_t checkedAlpha = __hwalpha;
                    __hwalpha = 255;
                    ASSERT_EQ(directAlpha, checkedAlpha);
                    ASSERT_EQ(direct.differences(checked), 0u);
                    ASSERT_TRUE(direct.intact());
                }
            }
        }
    }
}

TEST(AALine, LinesInsideTheImageGetThePixelsOfTheBoundsTestedPath) {
    {
        SCOPED_TRACE("plain target");
        expectDirectPathMatchesBoundsTestedPath<gfxAlgorithms::RGB565::blit>(0);
    }
    {
        SCOPED_TRACE("alpha target");
        expectDirectPathMatchesBoundsTestedPath<gfxAlgorithms::RGB565_ALPHA::blit>(GFX_FLAG_ALPHA_TARGET);
    }
}

}  // namespace
