/*
 * Exercises the svgrender C interface, which renders SVG data or files (plain or gzip-compressed)
 * into 32-bit straight-alpha images. A picture can be drawn at a scale or fitted into a box, in
 * one of two pixel layouts chosen globally by svgrender_set_format. Every image returned is owned
 * through SvgImage, which releases it with svgrender_free. The fixture resets the format to ARGB
 * before and after each test because that setting outlives a test. Further tests cover output
 * sizes, the pixel arithmetic, silent and reported failures, the area limit and svgrender_cleanup.
 */
#include "gfx/svg_render.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "tests/gfx/fixture_file.h"

namespace {

struct SvgImageDeleter {
    void operator()(svgrender_image* img) const { svgrender_free(img); }
};
using SvgImage = std::unique_ptr<svgrender_image, SvgImageDeleter>;

// Reads one pixel as a native 32-bit word at row y through the stride; memcpy avoids unaligned or
// aliasing reads. The expected words here match the byte order that
// FormatZeroIsArgbStoredBlueFirst checks.
uint32_t pixelAt(const svgrender_image* img, int x, int y) {
    uint32_t word;
    std::memcpy(&word, img->data + y * img->stride + x * 4, 4);
    return word;
}

class SvgRender : public testing::Test {
protected:
    void SetUp() override { svgrender_set_format(SVGRENDER_FORMAT_ARGB); }
    void TearDown() override { svgrender_set_format(SVGRENDER_FORMAT_ARGB); }

    SvgImage load(const std::string& fixture, float scale) {
        const std::string svg = readFixture(fixture);
        return SvgImage(svgrender_load(svg.data(), int(svg.size()), scale));
    }
};

// Sizes are rounded up: 0.33 gives 33 x 16.5, which becomes 33 x 17, and fitting into 25 wide
// gives 25 x 12.5, which becomes 25 x 13. Fitting may enlarge (200 x 200 gives 200 x 100). A zero
// or negative box keeps scale 1, and 200 x 20 is bound by the height: 20 / 50 = 0.4 gives 40 x 20.
TEST_F(SvgRender, OutputSizeIsTheCeilingOfTheScaledSize) {
    const std::string svg = readFixture("red_100x50.svg");
    const std::string path = fixturePath("red_100x50.svg");
    struct Case {
        const char* what;
        SvgImage img;
        int width, height;
        bool opaque;  // false where the scaled edge covers only part of a pixel
    } cases[] = {
        {"scale 1", load("red_100x50.svg", 1.0f), 100, 50, true},
        {"scale 0.5", load("red_100x50.svg", 0.5f), 50, 25, true},
        {"scale 0.33", load("red_100x50.svg", 0.33f), 33, 17, false},
        {"file scale 2", SvgImage(svgrender_loadFile(path.c_str(), 2.0f)), 200, 100, true},
        {"fit 200x200", SvgImage(svgrender_load_fit(svg.data(), int(svg.size()), 200, 200)), 200, 100, true},
        {"fit 30x200", SvgImage(svgrender_load_fit(svg.data(), int(svg.size()), 30, 200)), 30, 15, true},
        {"fit 25x200", SvgImage(svgrender_load_fit(svg.data(), int(svg.size()), 25, 200)), 25, 13, false},
        {"fit 0x200 keeps scale 1", SvgImage(svgrender_load_fit(svg.data(), int(svg.size()), 0, 200)), 100, 50, true},
        {"file fit 200x20", SvgImage(svgrender_loadFile_fit(path.c_str(), 200, 20)), 40, 20, true},
        {"file fit -1x-1", SvgImage(svgrender_loadFile_fit(path.c_str(), -1, -1)), 100, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.img, nullptr);
        EXPECT_EQ(c.img->width, c.width);
        EXPECT_EQ(c.img->height, c.height);
        // Rows carry no padding: exactly 4 bytes per pixel.
        EXPECT_EQ(c.img->stride, c.width * 4);
        EXPECT_EQ(c.img->opaque, c.opaque);
        EXPECT_EQ(pixelAt(c.img.get(), 0, 0), 0xFFFF0000u);
        // The bottom-right pixel is full red only when the scaled edge covers it completely.
        EXPECT_EQ(pixelAt(c.img.get(), c.width - 1, c.height - 1) == 0xFFFF0000u, c.opaque);
    }
}

// A fitted picture fits: the scale held as a float may lie a little above the exact ratio, yet
// no side exceeds its box, and one side fills it.
TEST_F(SvgRender, AFittedPictureNeverExceedsItsBox) {
    const std::string seven =
        "<svg xmlns='http://www.w3.org/2000/svg' width='7' height='7'><rect width='7' height='7' fill='red'/></svg>";
    const std::string wide = readFixture("red_100x50.svg");
    for (const std::string* svg : {&seven, &wide}) {
        for (int box = 1; box <= 300; ++box) {
            // Covers a square box, a box bound by its width and a box bound by its height, for
            // each size from 1 to 300.
            for (const auto& [w, h] : {std::pair{box, box}, std::pair{box, 300}, std::pair{300, box}}) {
                SvgImage img(svgrender_load_fit(svg->data(), int(svg->size()), w, h));
                ASSERT_NE(img, nullptr);
                ASSERT_LE(img->width, w) << svg->size() << " in " << w << "x" << h;
                ASSERT_LE(img->height, h) << svg->size() << " in " << w << "x" << h;
                ASSERT_TRUE(img->width == w || img->height == h) << svg->size() << " in " << w << "x" << h;
            }
        }
    }
    // 57 / 7 is not exact as a float, and a scale rounded upward would give 7 x scale just over 57
    // and a ceiling of 58. The size must still come out at 57, fully covered.
    SvgImage fitted(svgrender_load_fit(seven.data(), int(seven.size()), 57, 57));
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->width, 57);
    EXPECT_EQ(fitted->height, 57);
    EXPECT_TRUE(fitted->opaque);
}

TEST_F(SvgRender, FormatZeroIsArgbStoredBlueFirst) {
    // Scale 0.1 gives a 10 x 5 image.
    SvgImage img = load("red_100x50.svg", 0.1f);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->rmask, 0x00FF0000u);
    EXPECT_EQ(img->gmask, 0x0000FF00u);
    EXPECT_EQ(img->bmask, 0x000000FFu);
    EXPECT_EQ(img->amask, 0xFF000000u);
    const uint8_t expected[4] = {0x00, 0x00, 0xFF, 0xFF};  // blue, green, red, alpha
    EXPECT_EQ(std::memcmp(img->data, expected, 4), 0);
}

TEST_F(SvgRender, FormatOneIsRgba) {
    svgrender_set_format(SVGRENDER_FORMAT_RGBA);
    SvgImage img = load("red_100x50.svg", 0.1f);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->rmask, 0xFF000000u);
    EXPECT_EQ(img->gmask, 0x00FF0000u);
    EXPECT_EQ(img->bmask, 0x0000FF00u);
    EXPECT_EQ(img->amask, 0x000000FFu);
    // Pixel (9, 4) is the bottom-right of the 10 x 5 image: in RGBA, full red and alpha give
    // 0xFF0000FF.
    EXPECT_EQ(pixelAt(img.get(), 9, 4), 0xFF0000FFu);
}

// The left column is red at half opacity: premultiplied it would read red == alpha; straight
// it reads full red. The bottom-right pixel is empty and becomes the word 0.
TEST_F(SvgRender, PixelsAreStraightAlphaAndEmptyPixelsAreZero) {
    // The plain and compressed fixtures must decode to the same result.
    for (const char* fixture : {"notched_4x2.svg", "notched_4x2.svgz"}) {
        SCOPED_TRACE(fixture);
        SvgImage img = load(fixture, 1.0f);
        ASSERT_NE(img, nullptr);
        ASSERT_EQ(img->width, 4);
        ASSERT_EQ(img->height, 2);
        EXPECT_FALSE(img->opaque);
        const uint32_t half = pixelAt(img.get(), 0, 0);
        EXPECT_EQ(half & 0x00FFFFFFu, 0x00FF0000u);
        // Half opacity lands on 127 or 128, depending on rounding.
        EXPECT_GE(half >> 24, 127u);
        EXPECT_LE(half >> 24, 128u);
        EXPECT_EQ(pixelAt(img.get(), 0, 1), half);
        EXPECT_EQ(pixelAt(img.get(), 1, 0), 0xFF0000FFu);
        EXPECT_EQ(pixelAt(img.get(), 3, 0), 0xFF0000FFu);
        EXPECT_EQ(pixelAt(img.get(), 1, 1), 0xFF00FF00u);
        EXPECT_EQ(pixelAt(img.get(), 2, 1), 0xFF00FF00u);
        // Alpha 0 clears the colour channels too, so the whole word is 0.
        EXPECT_EQ(pixelAt(img.get(), 3, 1), 0u);
    }
}

TEST_F(SvgRender, CompressedFileRendersLikeThePlainOne) {
    SvgImage plain(svgrender_loadFile(fixturePath("notched_4x2.svg").c_str(), 3.0f));
    SvgImage packed(svgrender_loadFile(fixturePath("notched_4x2.svgz").c_str(), 3.0f));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(packed, nullptr);
    ASSERT_EQ(packed->width, 12);
    ASSERT_EQ(packed->height, 6);
    // At scale 3 the 4 x 2 picture becomes 12 x 6, and the whole pixel block, stride times height,
    // must match byte for byte.
    EXPECT_EQ(std::memcmp(plain->data, packed->data, size_t(plain->stride) * plain->height), 0);
}

TEST(SvgStraightPixel, UnpremultipliesRoundingToNearest) {
    struct Case {
        uint32_t premultiplied;
        uint32_t format0;
        uint32_t format1;
    } cases[] = {
        {0x80400000u, 0x80800000u, 0x80000080u},  // red 64 at alpha 128 -> (64*255+64)/128 = 128
        {0x80808080u, 0x80FFFFFFu, 0xFFFFFF80u},  // colour equal to alpha -> 255
        {0x01010000u, 0x01FF0000u, 0xFF000001u},
        {0x03010203u, 0x0355AAFFu, 0x55AAFF03u},  // (1*255+1)/3 = 85, (2*255+1)/3 = 170
        {0xFF123456u, 0xFF123456u, 0x123456FFu},  // opaque words keep their channels
        {0x00FFFFFFu, 0u, 0u},                    // alpha 0 is always the word 0
        {0x00000000u, 0u, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.premultiplied);
        EXPECT_EQ(svgrender_straightPixel(c.premultiplied, SVGRENDER_FORMAT_ARGB), c.format0);
        // Format one holds the same channels with alpha moved to the low byte.
        EXPECT_EQ(svgrender_straightPixel(c.premultiplied, SVGRENDER_FORMAT_RGBA), c.format1);
    }
}

TEST_F(SvgRender, BadInputGivesNullWithOrWithoutItsMessage) {
    const std::string garbage = "this is not an SVG";
    const std::string noExtent = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"5\"/>";
    // 40000 x 5 is only 200000 pixels, well inside the area limit, yet the surface cannot be
    // created and the failure is reported.
    const std::string huge = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40000\" height=\"5\"/>";
    const std::string svg = readFixture("red_100x50.svg");
    // Only failures at surface creation print a message. Missing files, unreadable data, null or
    // negative input and an empty extent return null silently.
    const char* const sizeFailure = "cairo_image_surface_create() failed\n";
    struct Case {
        const char* what;
        std::function<svgrender_image*()> call;
        const char* message;
    } cases[] = {
        {"missing file", [] { return svgrender_loadFile("/nonexistent/x.svg", 1.0f); }, ""},
        {"missing file, fit", [] { return svgrender_loadFile_fit("/nonexistent/x.svg", 5, 5); }, ""},
        {"null path", [] { return svgrender_loadFile(nullptr, 1.0f); }, ""},
        {"not svg", [&] { return svgrender_load(garbage.data(), int(garbage.size()), 1.0f); }, ""},
        {"null data", [] { return svgrender_load(nullptr, 10, 1.0f); }, ""},
        {"negative length", [&] { return svgrender_load(svg.data(), -1, 1.0f); }, ""},
        {"no extent", [&] { return svgrender_load_fit(noExtent.data(), int(noExtent.size()), 9, 9); }, ""},
        {"too wide", [&] { return svgrender_load(huge.data(), int(huge.size()), 1.0f); }, sizeFailure},
        {"infinite scale",
         [&] { return svgrender_load(svg.data(), int(svg.size()), std::numeric_limits<float>::infinity()); },
         sizeFailure},
        {"not a number",
         [&] { return svgrender_load(svg.data(), int(svg.size()), std::numeric_limits<float>::quiet_NaN()); },
         sizeFailure},
        {"negative scale", [&] { return svgrender_load(svg.data(), int(svg.size()), -1.0f); }, sizeFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        svgrender_image* result = c.call();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(result, nullptr);
        svgrender_free(result);
    }
}

// A picture without a stated size takes the extent of what it draws: the 77 bytes of
// far_path.svg reach 32767 pixels square, 4 GiB of pixels. A picture over 4096 x 4096 pixels in
// all is refused with a message before anything is allocated for it; one at the limit renders.
TEST_F(SvgRender, PicturesOverTheAreaLimitAreRefused) {
    const std::string far = readFixture("far_path.svg");
    ASSERT_EQ(far.size(), 77u);
    const std::string svg = readFixture("red_100x50.svg");
    const std::string path = fixturePath("red_100x50.svg");
    const std::string square =
        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect width='64' height='64' fill='red'/></svg>";
    struct Case {
        const char* what;
        std::function<svgrender_image*()> call;
        const char* message;  // empty: rendered, `width` x `height`
        int width = 0, height = 0;
    } cases[] = {
        {"path reaching far", [&] { return svgrender_load(far.data(), int(far.size()), 1.0f); },
         "SVG picture too large: 32767 x 32767 pixels (the limit is 16777216 pixels)\n"},
        {"scaled over the limit", [&] { return svgrender_load(svg.data(), int(svg.size()), 82.0f); },
         "SVG picture too large: 8200 x 4100 pixels (the limit is 16777216 pixels)\n"},
        {"file scaled over the limit", [&] { return svgrender_loadFile(path.c_str(), 60.0f); },
         "SVG picture too large: 6000 x 3000 pixels (the limit is 16777216 pixels)\n"},
        {"fitted over the limit", [&] { return svgrender_load_fit(svg.data(), int(svg.size()), 10000, 10000); },
         "SVG picture too large: 10000 x 5000 pixels (the limit is 16777216 pixels)\n"},
        {"just over the limit", [&] { return svgrender_load_fit(square.data(), int(square.size()), 4097, 4097); },
         "SVG picture too large: 4097 x 4097 pixels (the limit is 16777216 pixels)\n"},
        {"at the limit", [&] { return svgrender_load(square.data(), int(square.size()), 64.0f); }, "", 4096, 4096},
        {"wide at the limit", [&] { return svgrender_load_fit(svg.data(), int(svg.size()), 5792, 2896); }, "", 5792,
         2896},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        SvgImage img(c.call());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        // A non-empty expected message marks a refused picture, which must come back null.
        if (*c.message != '\0') {
            EXPECT_EQ(img, nullptr);
            continue;
        }
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width, c.width);
        EXPECT_EQ(img->height, c.height);
        // A full red bottom-right pixel shows that the whole allowed picture was drawn.
        EXPECT_EQ(pixelAt(img.get(), c.width - 1, c.height - 1), 0xFFFF0000u);
    }
}

TEST_F(SvgRender, CleanupLeavesImagesValid) {
    SvgImage img = load("red_100x50.svg", 0.2f);
    ASSERT_NE(img, nullptr);
    // Images made before svgrender_cleanup keep readable pixels: (19, 9) is the last pixel of the
    // 20 x 10 image.
    svgrender_cleanup();
    EXPECT_EQ(pixelAt(img.get(), 19, 9), 0xFFFF0000u);
}

}  // namespace
