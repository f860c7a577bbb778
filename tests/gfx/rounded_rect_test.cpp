#include "gfx/rounded_rect.h"

#include "gfx/blend.h"
#include "gfx/circle.h"
#include "test_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr uint16_t kRectBackground = 0x0000;
constexpr uint16_t kInk = 0xFFFF;

// Whether every changed pixel lies inside the rectangle.
bool onlyInside(TestCanvas& canvas, rect r) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if (!in && canvas.at(x, y) != kRectBackground) {
                return false;
            }
        }
    }
    return true;
}

bool filledExactly(TestCanvas& canvas, rect r) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if (canvas.at(x, y) != (in ? kInk : kRectBackground)) {
                return false;
            }
        }
    }
    return true;
}

TEST(RoundedRect, SquareCornersFillExactlyTheRectangle) {
    struct Case {
        rect r;
        int radius, corners;
    };
    const Case cases[] = {
        {{3, 2, 20, 15}, 0, 15},  {{3, 2, 20, 16}, 6, 0},  {{3, 2, 14, 15}, 6, 0},
        {{3, 2, 5, 4}, 6, 0},     {{3, 2, 9, 9}, 4, 0},    {{3, 2, 1, 1}, 5, 15},
        {{3, 2, 20, 15}, -3, 15},
    };
    for (const Case& k : cases) {
        TestCanvas canvas(30, 24, kRectBackground);
        gfx_drawRoundedRect(canvas.get(), kInk, k.r, k.radius, k.corners, 255);
        EXPECT_TRUE(filledExactly(canvas, k.r)) << k.r.w << "x" << k.r.h << " R" << k.radius;
        EXPECT_EQ(__hwalpha, 255);
    }
}

TEST(RoundedRect, SideOfTwoRadiiPlusOneIsOneDisc) {
    TestCanvas shape(40, 40, kRectBackground);
    gfx_drawRoundedRect(shape.get(), kInk, rect{10, 12, 15, 15}, 7, 15, 255);
    TestCanvas disc(40, 40, kRectBackground);
    gfx_drawAAFilledCircleA(disc.get(), 17, 19, 7, kInk, 255);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(shape.at(x, y), disc.at(x, y)) << x << "," << y;
        }
    }
}

// 40 x 20 at (5, 5), R = 8, all corners: top band 23 x 9 at (13, 5), bottom band 23 x 9 at
// (13, 16), middle band 40 x 2 at (5, 14), quarter discs in the corners.
TEST(RoundedRect, BandsAndCorners) {
    TestCanvas canvas(50, 30, kRectBackground);
    const rect r{5, 5, 40, 20};
    gfx_drawRoundedRect(canvas.get(), kInk, r, 8, 15, 255);
    for (int x = 13; x <= 35; ++x) {
        for (int y = 5; y <= 24; ++y) {
            ASSERT_EQ(canvas.at(x, y), kInk) << x << "," << y;
        }
    }
    for (int x = 5; x <= 44; ++x) {
        EXPECT_EQ(canvas.at(x, 14), kInk) << x;
        EXPECT_EQ(canvas.at(x, 15), kInk) << x;
    }
    EXPECT_EQ(canvas.at(5, 5), kRectBackground);
    EXPECT_EQ(canvas.at(44, 5), kRectBackground);
    EXPECT_EQ(canvas.at(44, 24), kRectBackground);
    EXPECT_EQ(canvas.at(5, 24), kRectBackground);
    EXPECT_TRUE(onlyInside(canvas, r));
    // The corners are the quarter discs of radius 8 round the corner centres.
    TestCanvas disc(50, 30, kRectBackground);
    gfx_drawAAFilledCircleA(disc.get(), 36, 16, 8, kInk, 255);
    for (int y = 16; y <= 24; ++y) {
        for (int x = 36; x <= 44; ++x) {
            ASSERT_EQ(canvas.at(x, y), disc.at(x, y)) << x << "," << y;
        }
    }

    // Only the top-left corner rounded: the others are square blocks.
    TestCanvas one(50, 30, kRectBackground);
    gfx_drawRoundedRect(one.get(), kInk, r, 8, GFX_CORNER_TOP_LEFT, 255);
    EXPECT_EQ(one.at(5, 5), kRectBackground);
    EXPECT_EQ(one.at(44, 5), kInk);
    EXPECT_EQ(one.at(44, 24), kInk);
    EXPECT_EQ(one.at(5, 24), kInk);
    EXPECT_TRUE(onlyInside(one, r));
}

// Where a pixel lies in a rounded rectangle with all corners rounded: well inside, well
// outside, or on the anti-aliased rim (within 1.5 pixels of the corner circle).
enum class Place { Inside, Outside, Rim };

Place placeIn(rect r, int R, int px, int py) {
    if (px < r.x || py < r.y || px >= r.x + r.w || py >= r.y + r.h) {
        return Place::Outside;
    }
    const int left = r.x + R, right = r.x + r.w - R - 1, top = r.y + R, bottom = r.y + r.h - R - 1;
    const int cx = px < left ? left : px > right ? right : px;
    const int cy = py < top ? top : py > bottom ? bottom : py;
    const double d = std::hypot(px - cx, py - cy);
    return d <= R - 1.5 ? Place::Inside : d >= R + 1.5 ? Place::Outside : Place::Rim;
}

// Every channel of `p` at most that of `limit`.
bool notAbove(uint16_t p, uint16_t limit) {
    return (p >> 11) <= (limit >> 11) && ((p >> 5) & 63) <= ((limit >> 5) & 63) && (p & 31) <= (limit & 31);
}

bool near(uint16_t p, uint16_t q) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    return close(p >> 11, q >> 11) && close((p >> 5) & 63, (q >> 5) & 63) && close(p & 31, q & 31);
}

// A translucent shape is blended once everywhere, like a flat fill of the same opacity: the
// pixels its parts share (corner discs and bands, rims and filled rows) are not made more
// opaque, and the rim keeps its soft edge, its coverage combined with the opacity.
TEST(RoundedRect, LowerOpacityBlendsEveryPixelOnce) {
    const rect r{5, 5, 40, 24};
    const int R = 8;
    // The rim pixel right of the top-right corner centre on the top row is the outer pixel of
    // the circle's step j = 1: coverage 255 - ((65536 - frac(sqrt(R^2 - 1)) * 65536) * 255 >> 16).
    const double root = std::sqrt(double(R * R - 1));
    const uint32_t D = 65536 - uint32_t((root - std::floor(root)) * 65536);
    const uint8_t rim = uint8_t(255 - ((D * 255) >> 16));
    for (int alpha : {255, 221, 128, 40}) {
        SCOPED_TRACE(alpha);
        TestCanvas canvas(50, 34, kRectBackground);
        gfx_drawRoundedRect(canvas.get(), kInk, r, R, 15, uint8_t(alpha));
        const uint16_t once = gfx_blendRGB565(kRectBackground, kInk, uint8_t(alpha));
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const uint16_t p = canvas.at(x, y);
                ASSERT_TRUE(notAbove(p, once)) << x << "," << y << ": " << std::hex << p;
                const Place place = placeIn(r, R, x, y);
                if (place != Place::Rim) {
                    ASSERT_EQ(p, place == Place::Inside ? once : kRectBackground) << x << "," << y;
                }
            }
        }
        const int cx = r.x + r.w - R - 1;
        EXPECT_TRUE(near(canvas.at(cx + 1, r.y), gfx_blendRGB565(kRectBackground, kInk, gfx_alphaProduct(alpha, rim))))
            << std::hex << canvas.at(cx + 1, r.y);
        EXPECT_EQ(__hwalpha, 255);
    }
}

// The same for a framed shape: the inside's corners, drawn over the frame's corner discs, and
// the frame's corner rings come out as the inside and the frame colour blended once.
TEST(RoundedRect, LowerOpacityFramesBlendEveryPixelOnce) {
    const rect r{5, 5, 40, 24};
    const int R = 8, o = 4;
    const rect inner{int16_t(r.x + o), int16_t(r.y + o), uint16_t(r.w - 2 * o), uint16_t(r.h - 2 * o)};
    const uint16_t frame = 0xFFFF, inside = 0x8410;
    for (int alpha : {255, 221, 128}) {
        SCOPED_TRACE(alpha);
        TestCanvas canvas(50, 34, kRectBackground);
        gfx_drawRoundedRectWithOutline(canvas.get(), inside, frame, o, r, R, 15, uint8_t(alpha));
        const uint16_t frameOnce = gfx_blendRGB565(kRectBackground, frame, uint8_t(alpha));
        const uint16_t insideOnce = gfx_blendRGB565(kRectBackground, inside, uint8_t(alpha));
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const uint16_t p = canvas.at(x, y);
                ASSERT_TRUE(notAbove(p, frameOnce)) << x << "," << y << ": " << std::hex << p;
                const Place outerPlace = placeIn(r, R, x, y);
                const Place innerPlace = placeIn(inner, R, x, y);
                if (outerPlace == Place::Outside) {
                    ASSERT_EQ(p, kRectBackground) << x << "," << y;
                } else if (innerPlace == Place::Inside) {
                    ASSERT_EQ(p, insideOnce) << x << "," << y;
                } else if (outerPlace == Place::Inside && innerPlace == Place::Outside) {
                    ASSERT_EQ(p, frameOnce) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(__hwalpha, 255);
    }
}

TEST(RoundedRect, FilterColoursEveryPixelByItsPosition) {
    TestCanvas canvas(50, 30, kRectBackground);
    auto filter = [](int x, int y, uint16_t) { return uint16_t(0x8000 | (x << 6) | y); };
    gfx_drawRoundedRect(canvas.get(), kInk, rect{5, 5, 40, 20}, 8, 15, 255, filter);
    for (auto [x, y] : {std::pair{20, 6}, {5, 14}, {44, 15}, {20, 24}, {9, 9}, {40, 20}}) {
        EXPECT_EQ(canvas.at(x, y), filter(x, y, 0)) << x << "," << y;
    }
    EXPECT_EQ(canvas.at(5, 5), kRectBackground);
}

// Frame of 4 around 40 x 20, R = 8: frame bands 23 x 4 (top, bottom) and 4 x 2 (left, right),
// then the inside 32 x 12 at (9, 9) with R = 8, whose top and bottom parts overlap.
TEST(RoundedRect, Outline) {
    const uint16_t frame = 0xC618;
    TestCanvas canvas(50, 30, kRectBackground);
    const rect r{5, 5, 40, 20};
    gfx_drawRoundedRectWithOutline(canvas.get(), kInk, frame, 4, r, 8, 15, 255);
    for (int x = 13; x <= 35; ++x) {
        for (int y : {5, 8, 21, 24}) {
            ASSERT_EQ(canvas.at(x, y), frame) << x << "," << y;
        }
    }
    for (int x = 17; x <= 32; ++x) {
        for (int y = 9; y <= 20; ++y) {
            ASSERT_EQ(canvas.at(x, y), kInk) << x << "," << y;
        }
    }
    for (int y : {14, 15}) {
        EXPECT_EQ(canvas.at(5, y), frame);
        EXPECT_EQ(canvas.at(8, y), frame);
        EXPECT_EQ(canvas.at(41, y), frame);
        EXPECT_EQ(canvas.at(44, y), frame);
        EXPECT_EQ(canvas.at(10, y), kInk);
        EXPECT_EQ(canvas.at(39, y), kInk);
    }
    EXPECT_EQ(canvas.at(5, 5), kRectBackground);
    EXPECT_TRUE(onlyInside(canvas, r));
    EXPECT_EQ(__hwalpha, 255);

    // Square corners: the frame is a plain rectangle of frame colour under the inside.
    TestCanvas square(50, 30, kRectBackground);
    gfx_drawRoundedRectWithOutline(square.get(), kInk, frame, 2, rect{5, 5, 10, 8}, 0, 15, 255);
    EXPECT_EQ(square.at(5, 5), frame);
    EXPECT_EQ(square.at(6, 12), frame);
    EXPECT_EQ(square.at(7, 7), kInk);
    EXPECT_EQ(square.at(12, 10), kInk);
    EXPECT_EQ(square.at(13, 10), frame);
}

// Radii and outlines larger than the rectangle, and rectangles crossing the image edges: every
// pixel drawn lies inside both the rectangle and the image.
TEST(RoundedRect, OversizedPartsStayInsideTheRectangleAndTheImage) {
    struct Case {
        rect r;
        int radius, outline;
    };
    const Case cases[] = {
        {{4, 4, 20, 10}, 100, 0},  {{4, 4, 20, 10}, 12, 3},  {{4, 4, 6, 20}, 9, 2},   {{4, 4, 20, 10}, 3, 50},
        {{4, 4, 20, 10}, 0, 7},    {{4, 4, 20, 10}, 2, -5},  {{-10, -6, 30, 20}, 6, 3}, {{20, 15, 30, 20}, 7, 2},
        {{4, 4, 0, 10}, 3, 1},     {{4, 4, 20, 10}, 1000000000, 1000000000},
    };
    for (const Case& k : cases) {
        TestCanvas filled(30, 20, kRectBackground);
        gfx_drawRoundedRect(filled.get(), kInk, k.r, k.radius, 15, 255);
        EXPECT_TRUE(filled.intact());
        EXPECT_TRUE(onlyInside(filled, k.r)) << k.r.x << " " << k.radius;
        TestCanvas framed(30, 20, kRectBackground);
        gfx_drawRoundedRectWithOutline(framed.get(), kInk, 0x1234, k.outline, k.r, k.radius, 15, 255);
        EXPECT_TRUE(framed.intact());
        EXPECT_TRUE(onlyInside(framed, k.r)) << k.r.x << " " << k.radius << " " << k.outline;
        EXPECT_EQ(__hwalpha, 255);
    }
}

TEST(RoundedRect, ColumnMajorTargetsAreUnblendedAndSkipTransparentFills) {
    TestCanvas canvas(30, 20, kRectBackground, GFX_FLAG_SWAPXY);
    gfx_drawRoundedRect(canvas.get(), 0x1234, rect{2, 3, 20, 10}, 0, 15, 100);
    EXPECT_EQ(canvas.raw(size_t(2) * 20 + 3), 0x1234);
    EXPECT_EQ(canvas.raw(size_t(21) * 20 + 12), 0x1234);
    EXPECT_EQ(canvas.countNot(kRectBackground), 200u);
    TestCanvas none(30, 20, kRectBackground, GFX_FLAG_SWAPXY);
    gfx_drawRoundedRect(none.get(), 0x1234, rect{2, 3, 20, 10}, 0, 15, 0);
    EXPECT_EQ(none.countNot(kRectBackground), 0u);
    EXPECT_TRUE(canvas.intact());
}

}  // namespace
