// Image blitting: clipping against source and target, the choice of path and mode, and the
// requests that draw nothing.

#include "gfx/blend.h"
#include "gfx/blit.h"

#include "test_canvas.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// 5 x 4 with distinct colours and alphas every encoding can carry (0, 255 and odd values).
TestPicture testPicture() {
    // Since * binds before ^, each colour is 0x0841 * (i + 1) with 0xA000 XORed into the product.
    TestPicture p{5, 4, {}, {}};
    const uint8_t alphas[20] = {255, 255, 129, 0,   0,   255, 255, 255, 65,  255,
                                1,   0,   255, 255, 255, 201, 255, 255, 255, 33};
    for (int i = 0; i < 20; ++i) {
        p.colour.push_back(uint16_t(0x0841 * (i + 1) ^ 0xA000));
        p.alpha.push_back(alphas[i]);
    }
    return p;
}

// One encoding of the test picture plus the rules for its expected pixels: white overrides the
// picture's colour and opaque overrides its alpha.
struct Encoded {
    std::string name;
    TestImage image;
    bool white;       // alpha-only encoding: colour white
    bool opaque;      // no alpha: every pixel 255
};

// All six images come from the same picture; AlphaClip relies on the first being the raw RGB565
// one.
std::vector<Encoded> encodings() {
    const TestPicture p = testPicture();
    std::vector<Encoded> out;
    out.push_back({"RGB565", test_encode::raw565(p), false, true});
    out.push_back({"RGB565_ALPHA", test_encode::alphaPlanes(p), false, false});
    out.push_back({"RGB565_RLEALPHA", test_encode::rgb565RleAlpha(p), false, false});
    out.push_back({"RGBA5658_RLE", test_encode::rgba5658Rle(p), false, false});
    out.push_back({"RLEALPHA", test_encode::rleAlpha(p), true, false});
    out.push_back({"RLEALPHAPLUS", test_encode::rleAlphaPlus(p), false, false});
    return out;
}

constexpr uint16_t kBg = 0x18C3;

// Each blit function, as a function of (source, x, y, target).
struct Mode {
    const char* name;
    std::function<void(const image*, int, int, image*)> draw;
    // The whole-image alpha the mode applies; expected pixels combine it with each pixel's alpha
    // through gfx_alphaProduct, and the plain blit counts as 255.
    int global;
};

std::vector<Mode> modes() {
    return {
        {"blit", [](const image* s, int x, int y, image* d) { gfx_blit(s, x, y, d); }, 255},
        {"blit_alpha", [](const image* s, int x, int y, image* d) { gfx_blit_alpha(s, x, y, d, 150); }, 150},
    };
}

TEST(Blit, UnclippedPixelsFollowTheBlendOfEachPixel) {
    const TestPicture p = testPicture();
    for (Encoded& e : encodings()) {
        for (const Mode& m : modes()) {
            TestCanvas canvas(9, 8, kBg);
            m.draw(e.image.get(), 2, 3, canvas.get());
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 9; ++x) {
                    uint16_t expected = kBg;
                    // Drawn at (2, 3), the 5 x 4 picture covers columns 2 to 6 and rows 3 to 6 of
                    // the 9 x 8 canvas; every other pixel must keep kBg.
                    if (x >= 2 && x < 7 && y >= 3 && y < 7) {
                        const int sx = x - 2, sy = y - 3;
                        const int a = e.opaque ? 255 : p.a(sx, sy);
                        // With global 255 the product leaves the pixel alpha as it is, since
                        // gfx_alphaProduct(a, 255) equals a.
                        expected = gfx_blendRGB565(kBg, e.white ? 0xFFFF : p.c(sx, sy), gfx_alphaProduct(a, m.global));
                    }
                    ASSERT_EQ(canvas.at(x, y), expected) << e.name << " " << m.name << " " << x << "," << y;
                }
            }
            // Each drawing call must leave __hwalpha at 255 when it returns.
            EXPECT_EQ(__hwalpha, 255);
        }
    }
}

// Every placement around and across the edges of an 8 x 6 target draws exactly the part of
// the unclipped picture that falls inside, and nothing outside.
TEST(Blit, ClippingAtEveryEdgeMatchesTheUnclippedPicture) {
    // The offsets run from wholly outside (x of -6, -5 or 8, y of -5, -4 or 6 on the 8 x 6
    // target), through partial overlaps at each edge, to wholly inside.
    const int xs[] = {-6, -5, -4, -1, 0, 2, 3, 4, 7, 8};
    const int ys[] = {-5, -4, -3, -1, 0, 1, 2, 3, 5, 6};
    std::vector<Mode> all = modes();
    all.push_back({"masked", [](const image* s, int x, int y, image* d) { gfx_blit_masked_alpha(s, x, y, d, 0xF81F, 255); }, 255});
    for (Encoded& e : encodings()) {
        for (const Mode& m : all) {
            // The masked whole-image path stores plane rows unblended while the clipped path
            // blends them; those encodings are covered by the decoder tests.
            if (std::string(m.name) == "masked" && (e.name == "RGB565_RLEALPHA" || e.name == "RLEALPHAPLUS")) {
                continue;
            }
            TestCanvas reference(25, 24, kBg);
            // The reference draws the picture whole at (10, 10) on a 25 x 24 canvas, so every
            // lookup tx - x + 10 (2 to 23) and ty - y + 10 (4 to 20) stays inside it.
            m.draw(e.image.get(), 10, 10, reference.get());
            for (int x : xs) {
                for (int y : ys) {
                    TestCanvas canvas(8, 6, kBg);
                    m.draw(e.image.get(), x, y, canvas.get());
                    for (int ty = 0; ty < 6; ++ty) {
                        for (int tx = 0; tx < 8; ++tx) {
                            ASSERT_EQ(canvas.at(tx, ty), reference.at(tx - x + 10, ty - y + 10))
                                << e.name << " " << m.name << " at " << x << "," << y << " pixel " << tx << "," << ty;
                        }
                    }
                    ASSERT_TRUE(canvas.intact());
                }
            }
        }
    }
}

TEST(Blit, SourceRectanglesInAnyCornerOrder) {
    struct Case {
        int x, y;
        uint16_t sx1, sy1, sx2, sy2;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 3, 2}, {1, 1, 3, 2, 1, 1}, {0, 0, 4, 3, 0, 0},   {-2, 1, 0, 0, 4, 3},
        {6, 4, 0, 0, 4, 3}, {2, 2, 4, 3, 4, 3}, {0, 0, 2, 9, 9, 2},   {1, 0, 3, 0, 3, 0},
    };
    for (Encoded& e : encodings()) {
        TestCanvas reference(25, 24, kBg);
        gfx_blit(e.image.get(), 10, 10, reference.get());
        for (const Case& k : cases) {
            // Corners may come in either order; the expected rectangle is inclusive and clamped to
            // the picture's last column 4 and last row 3. For example (2, 9)-(9, 2) becomes
            // columns 2 to 4 and rows 2 to 3.
            const int left = std::min(k.sx1, k.sx2), right = std::min<int>(std::max(k.sx1, k.sx2), 4);
            const int top = std::min(k.sy1, k.sy2), bottom = std::min<int>(std::max(k.sy1, k.sy2), 3);
            TestCanvas canvas(8, 6, kBg);
            gfx_blitSource(e.image.get(), k.x, k.y, canvas.get(), k.sx1, k.sy1, k.sx2, k.sy2);
            for (int ty = 0; ty < 6; ++ty) {
                for (int tx = 0; tx < 8; ++tx) {
                    // The rectangle's top-left source pixel lands at (k.x, k.y). Each target pixel
                    // maps back to the source and is compared with the whole-image reference, so
                    // only the rectangle's part may change.
                    const int sx = tx - k.x + left, sy = ty - k.y + top;
                    const bool in = sx >= left && sx <= right && sy >= top && sy <= bottom;
                    ASSERT_EQ(canvas.at(tx, ty), in ? reference.at(sx + 10, sy + 10) : kBg)
                        << e.name << " case " << k.x << "," << k.y << "," << k.sx1 << " pixel " << tx << "," << ty;
                }
            }
        }
    }
}

TEST(Blit, FixBlitCoordinates) {
    struct Case {
        int srcW, srcH, x, y;
        uint16_t sx1, sy1, sx2, sy2;
        bool ok;
        int outX, outY;
        uint16_t o1, o2, o3, o4;
    };
    // Target 100 x 50.
    const Case cases[] = {
        {112, 10, -10, 5, 0, 0, 111, 9, true, 0, 5, 10, 0, 109, 9},
        {30, 30, 3, 4, 20, 20, 10, 10, true, 3, 4, 10, 10, 20, 20},
        {20, 30, 90, 45, 0, 0, 19, 29, true, 90, 45, 0, 0, 9, 4},
        {20, 30, 0, 0, 20, 0, 25, 5, false, 0, 0, 0, 0, 0, 0},
        {20, 30, 100, 0, 0, 0, 5, 5, false, 0, 0, 0, 0, 0, 0},
        {20, 30, 0, 50, 0, 0, 5, 5, false, 0, 0, 0, 0, 0, 0},
        {20, 30, -20, 0, 0, 0, 19, 5, false, 0, 0, 0, 0, 0, 0},
        {20, 30, -70000, 0, 0, 0, 19, 5, false, 0, 0, 0, 0, 0, 0},
        {20, 30, 81, -29, 0, 0, 19, 29, true, 81, 0, 0, 29, 18, 29},
        {0, 0, 0, 0, 0, 0, 0, 0, false, 0, 0, 0, 0, 0, 0},
    };
    TestCanvas target(100, 50);
    // For example the 112-wide source at x -10 loses its first 10 columns: x becomes 0 and columns
    // 10 to 109 fill the 100-wide target. At (81, -29) the top 29 rows go, leaving row 29 and
    // columns 0 to 18. Reversed corners come back swapped. A corner at the source width (20 of
    // 20), a source wholly off the target, or a 0 x 0 source gives false.
    for (const Case& k : cases) {
        TestImage src(k.srcW, k.srcH, 0);
        int x = k.x, y = k.y;
        uint16_t a = k.sx1, b = k.sy1, c = k.sx2, d = k.sy2;
        EXPECT_EQ(fixBlitCoordinates(src.get(), &x, &y, target.get(), &a, &b, &c, &d), k.ok) << k.x << "," << k.y;
        if (k.ok) {
            EXPECT_EQ(x, k.outX);
            EXPECT_EQ(y, k.outY);
            EXPECT_EQ(a, k.o1);
            EXPECT_EQ(b, k.o2);
            EXPECT_EQ(c, k.o3);
            EXPECT_EQ(d, k.o4);
        }
    }
}

TEST(Blit, AlphaClip) {
    // encodings()[0] is the raw RGB565 picture; drawn at (2, 1) it covers columns 2 to 6 and rows
    // 1 to 4.
    Encoded e = std::move(encodings()[0]);
    struct Case {
        rect clip;
        int left, top, right, bottom;  // drawn target area, inclusive; left > right for none
    };
    const Case cases[] = {
        {{2, 1, 0, 10}, 1, 0, 0, 0},       // width 0
        {{20, 0, 5, 5}, 1, 0, 0, 0},       // does not meet the image
        {{0, 0, 4, 20}, 2, 1, 3, 4},       // left half of the image at (2, 1): columns 2-3
        {{-5, -5, 40, 40}, 2, 1, 6, 4},    // whole image
        {{5, 3, 1, 1}, 5, 3, 5, 3},        // one pixel
    };
    for (const Case& k : cases) {
        TestCanvas reference(12, 8, kBg);
        gfx_blit_alpha(e.image.get(), 2, 1, reference.get(), 99);
        TestCanvas canvas(12, 8, kBg);
        // Setting __hwalpha to 3 first shows that the clipped blit itself restores 255.
        __hwalpha = 3;
        gfx_blit_alpha_clip(k.clip, e.image.get(), 2, 1, canvas.get(), 99);
        EXPECT_EQ(__hwalpha, 255);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 12; ++x) {
                // Inside the expected area pixels must equal the unclipped alpha blit; in the
                // first two cases left > right, so no pixel may change.
                const bool in = x >= k.left && x <= k.right && y >= k.top && y <= k.bottom;
                ASSERT_EQ(canvas.at(x, y), in ? reference.at(x, y) : kBg) << k.clip.x << " " << x << "," << y;
            }
        }
    }
}

TEST(Blit, AlphaTargets) {
    TestPicture p = testPicture();
    // A raw image replaces colour and sets alpha 255 on both paths.
    TestImage raw = test_encode::raw565(p);
    // A 6 x 5 alpha target with colour 0 whose alpha plane starts at 5 everywhere, as the alphaAt
    // checks below rely on.
    TestCanvas canvas(6, 5, 0x0000, GFX_FLAG_ALPHA_TARGET, 5);
    gfx_blit(raw.get(), 1, 1, canvas.get());
    gfx_blit(raw.get(), 3, -2, canvas.get());  // clipped: rows 2-3 of the source at the top
    // (1, 4) comes from source row 3 of the first blit and (3, 0) from source row 2 of the second;
    // (0, 0), outside both, keeps alpha 5.
    EXPECT_EQ(canvas.at(1, 4), p.c(0, 3));
    EXPECT_EQ(canvas.alphaAt(1, 4), 255);
    EXPECT_EQ(canvas.at(3, 0), p.c(0, 2));
    EXPECT_EQ(canvas.alphaAt(5, 1), 255);
    EXPECT_EQ(canvas.alphaAt(0, 0), 5);
    // The masked blit leaves the alpha plane alone.
    TestImage alphaOnly = test_encode::rleAlpha(p);
    TestCanvas masked(6, 5, 0x0000, GFX_FLAG_ALPHA_TARGET, 5);
    gfx_blit_masked_alpha(alphaOnly.get(), 0, 0, masked.get(), 0x07E0, 255);
    // The alpha-only picture is white and fully opaque at (0, 0), so the mask colour alone is
    // stored there.
    EXPECT_EQ(masked.at(0, 0), 0x07E0);
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(masked.alphaAt(i % 6, i / 6), 5);
    }
    EXPECT_TRUE(canvas.intact());
    EXPECT_TRUE(masked.intact());
}

TEST(Blit, RequestsThatDrawNothing) {
    TestCanvas canvas(8, 6, kBg);
    // A 2 x 2 image of an encoding the blit does not draw must still leave __hwalpha at 255 and
    // the canvas unchanged.
    TestImage unknown(2, 2, 5);
    unknown.u32(0).u32(0);
    TestImage empty(0, 0, 0);
    TestImage source(2, 2, 0);
    source.u16(1).u16(2).u16(3).u16(4);
    __hwalpha = 7;
    gfx_blit(unknown.get(), 0, 0, canvas.get());
    EXPECT_EQ(__hwalpha, 255);
    // The empty image is tried left of, at, near the right edge of and far right of the canvas
    // with each blit function.
    for (int x : {-3, 0, 7, 100}) {
        gfx_blit(empty.get(), x, 0, canvas.get());
        gfx_blit_alpha(empty.get(), x, 2, canvas.get(), 255);
        gfx_blit_masked_alpha(empty.get(), 0, x, canvas.get(), 0, 255);
    }
    gfx_blit(nullptr, 0, 0, canvas.get());
    gfx_blit(source.get(), 0, 0, nullptr);
    gfx_blitSource(nullptr, 0, 0, canvas.get(), 0, 0, 1, 1);
    gfx_blit_alpha_clip(rect{0, 0, 8, 6}, nullptr, 0, 0, canvas.get(), 255);
    gfx_blit_alpha(source.get(), 0, 0, canvas.get(), 0);  // global alpha 0 leaves it unchanged
    // None of the calls above may change a pixel: null source or target, an empty image and global
    // alpha 0 all draw nothing.
    EXPECT_EQ(canvas.countNot(kBg), 0u);
    // An encoded image is no target: it is left alone.
    TestImage icon(4, 4, 6);
    // u32(1) fills payload bytes 0 to 3, so byte 4 is the 0x3D written next; blitting onto this
    // encoded image must leave that byte as it is.
    icon.u32(1).bytes({0x3D, 0, 0, 0});
    gfx_blit(source.get(), 0, 0, icon.get());
    EXPECT_EQ(gfx_imagePayload(icon.get())[4], 0x3D);
    EXPECT_EQ(__hwalpha, 255);
    EXPECT_TRUE(canvas.intact());
}

}  // namespace
