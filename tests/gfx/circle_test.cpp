#include "gfx/circle.h"

#include "gfx/blend.h"
#include "gfx/blitter_wrappers.h"
#include "test_canvas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace gfxAlgorithms;

// The pixels of a canvas window as rows of hex words, ".." for the untouched background.
std::vector<std::string> window(TestCanvas& canvas, int x0, int y0, int w, int h, uint16_t background) {
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) {
            char cell[8];
            const uint16_t p = canvas.at(x, y);
            std::snprintf(cell, sizeof cell, p == background ? "  .. " : " %04X", p);
            row += cell;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Circle, RadiusFiveDisc) {
    TestCanvas canvas(40, 40, 0xFFFF);
    gfx_drawAAFilledCircleA(canvas.get(), 20, 20, 5, 0x0000, 255);
    const std::vector<std::string> expected = {
        "  ..   ..   ..   ..   ..   ..   ..   ..   ..   ..   ..   ..   .. ",
        "  ..   ..   ..   ..  632C 10A2 0000 10A2 632C  ..   ..   ..   .. ",
        "  ..   ..  0000 0000 0000 0000 0000 0000 0000 0000 0000  ..   .. ",
        "  ..   ..  0000 0000 0000 0000 0000 0000 0000 0000 0000  ..   .. ",
        "  ..  632C 0000 0000 0000 0000 0000 0000 0000 0000 0000 632C  .. ",
        "  ..  10A2 0000 0000 0000 0000 0000 0000 0000 0000 0000 10A2  .. ",
        "  ..  0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000  .. ",
        "  ..  10A2 0000 0000 0000 0000 0000 0000 0000 0000 0000 10A2  .. ",
        "  ..  632C 0000 0000 0000 0000 0000 0000 0000 0000 0000 632C  .. ",
        "  ..   ..  0000 0000 0000 0000 0000 0000 0000 0000 0000  ..   .. ",
        "  ..   ..  0000 0000 0000 0000 0000 0000 0000 0000 0000  ..   .. ",
        "  ..   ..   ..   ..  632C 10A2 0000 10A2 632C  ..   ..   ..   .. ",
        "  ..   ..   ..   ..   ..   ..   ..   ..   ..   ..   ..   ..   .. ",
    };
    EXPECT_EQ(window(canvas, 14, 14, 13, 13, 0xFFFF), expected);
    EXPECT_EQ(canvas.at(24, 24), 0x0000);  // i stays 4 where two whole roots follow each other
    EXPECT_EQ(canvas.countNot(0xFFFF), 9u * 9 + 4 * 5);
    EXPECT_EQ(__hwalpha, 255);
}

TEST(Circle, RadiusZeroIsAPlusOfFivePixels) {
    TestCanvas canvas(9, 9, 0x0000);
    gfx_drawAAFilledCircleA(canvas.get(), 4, 4, 0, 0xFFFF, 255);
    EXPECT_EQ(canvas.countNot(0), 5u);
    for (auto [x, y] : {std::pair{4, 4}, {3, 4}, {5, 4}, {4, 3}, {4, 5}}) {
        EXPECT_EQ(canvas.at(x, y), 0xFFFF) << x << "," << y;
    }
}

TEST(Circle, QuadrantsAndTheirSharedPixels) {
    auto draw = [](unsigned parts, uint8_t alpha) {
        auto canvas = std::make_unique<TestCanvas>(40, 40, 0x0000);
        Circle::drawParts<RGB565::blitAlpha>(9, parts, 0xFFFF, canvas->get(), 20, 20, alpha);
        return canvas;
    };
    // Bit 16 changes nothing.
    auto all = draw(31, 255);
    auto four = draw(15, 255);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(all->at(x, y), four->at(x, y));
        }
    }
    // Each quadrant alone stays on its side of the centre and includes the centre row; the
    // centre column belongs to the right half, so a left quadrant leaves it to the rim.
    struct Quadrant {
        unsigned bit;
        int sx, sy;
    };
    for (Quadrant q : {Quadrant{1, 1, -1}, {2, 1, 1}, {4, -1, 1}, {8, -1, -1}}) {
        auto one = draw(q.bit, 255);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (one->at(x, y) != 0) {
                    ASSERT_GE((x - 20) * q.sx, 0) << q.bit << " " << x << "," << y;
                    ASSERT_GE((y - 20) * q.sy, 0) << q.bit << " " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(one->at(20 + 5 * q.sx, 20), 0xFFFF) << q.bit;
        EXPECT_EQ(one->at(20, 20 + 5 * q.sy), q.sx > 0 ? 0xFFFF : 0x0000) << q.bit;
        EXPECT_EQ(one->at(20 + q.sx, 20 + 5 * q.sy), 0xFFFF) << q.bit;
        EXPECT_EQ(one->at(20, 20 + 9 * q.sy), 0xFFFF) << q.bit;  // rim on the axis
    }
    // Below full alpha, pixels on the axes are blended once per quadrant: the rim pixel on the
    // vertical axis belongs to two quadrants.
    auto half = draw(31, 128);
    const uint16_t once = gfx_blendRGB565(0, 0xFFFF, 128);
    EXPECT_EQ(half->at(20, 11), gfx_blendRGB565(once, 0xFFFF, 128));
    EXPECT_EQ(half->at(11, 20), gfx_blendRGB565(once, 0xFFFF, 128));
    EXPECT_EQ(__hwalpha, 255);
}

TEST(Circle, DiscsCrossingTheEdgesAreClipped) {
    const int discs[][3] = {{0, 0, 6}, {19, 5, 8}, {10, -3, 5}, {10, 12, 4}, {-15, 5, 20}, {10, 5, 60000}};
    for (const auto& d : discs) {
        TestCanvas canvas(20, 10, 0x0000);
        gfx_drawAAFilledCircleA(canvas.get(), d[0], d[1], d[2], 0xFFFF, 255);
        EXPECT_TRUE(canvas.intact()) << d[0] << "," << d[1];
        EXPECT_GT(canvas.countNot(0), 0u) << d[0] << "," << d[1];
    }
    // A disc centred on the left edge draws only its right half (and its centre column).
    TestCanvas half(20, 20, 0x0000);
    gfx_drawAAFilledCircleA(half.get(), 0, 10, 6, 0xFFFF, 255);
    TestCanvas whole(40, 20, 0x0000);
    gfx_drawAAFilledCircleA(whole.get(), 20, 10, 6, 0xFFFF, 255);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(half.at(x, y), whole.at(x + 20, y));
        }
    }
}

TEST(Circle, HugeOrNegativeRadiiDrawNothingAndReturnAtOnce) {
    TestCanvas canvas(20, 10, 0x0000);
    const auto start = std::chrono::steady_clock::now();
    for (int r : {-1, 65536, 1000000000, 2147483647}) {
        gfx_drawAAFilledCircleA(canvas.get(), 10, 5, r, 0xFFFF, 255);
    }
    gfx_drawAAFilledCircleA(canvas.get(), 2147483647, -2147483647 - 1, 5000, 0xFFFF, 255);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(canvas.countNot(0), 0u);
    EXPECT_TRUE(canvas.intact());
    EXPECT_EQ(__hwalpha, 255);
}

// Column-major targets are never blended: even the rim pixels of weight 0 take the colour, so
// the disc gets a solid outer ring.
TEST(Circle, ColumnMajorTargetsGetUnblendedDiscs) {
    TestCanvas canvas(30, 20, 0x0000, GFX_FLAG_SWAPXY);
    gfx_drawAAFilledCircleA(canvas.get(), 15, 10, 4, 0x1234, 100);
    auto px = [&](int x, int y) { return canvas.raw(size_t(x) * 20 + y); };
    EXPECT_EQ(px(15, 10), 0x1234);
    EXPECT_EQ(px(15, 5), 0x1234);  // outer rim pixel at radius + 1
    EXPECT_EQ(px(20, 10), 0x1234);
    EXPECT_EQ(px(15, 4), 0x0000);
    for (size_t i = 0; i < 30 * 20; ++i) {
        ASSERT_TRUE(canvas.raw(i) == 0 || canvas.raw(i) == 0x1234);
    }
    EXPECT_TRUE(canvas.intact());
}

TEST(Circle, FilterSeesImageCoordinatesOfEveryDrawnPixel) {
    TestCanvas canvas(30, 30, 0x0000);
    auto filter = [](int x, int y, uint16_t) { return uint16_t(0x8000 | (x << 6) | y); };
    Circle::drawParts<FilteringBlitter<RGB565::blitAlpha>>(6, 31, 0xFFFF, filter, canvas.get(), 15, 14, uint8_t(255));
    EXPECT_EQ(canvas.at(15, 14), filter(15, 14, 0));
    EXPECT_EQ(canvas.at(12, 17), filter(12, 17, 0));
    EXPECT_EQ(canvas.at(15, 8), filter(15, 8, 0));
    EXPECT_EQ(__hwalpha, 255);
}

}  // namespace
