// Images that carry SVG data: drawn from the picture the rendered-picture cache makes of them.

#include "gfx/blend.h"
#include "gfx/blit.h"

#include "test_canvas.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The rendered-picture cache is keyed by the image's address for the life of the process, as
// befits built-in images; test images are therefore kept alive to the end too.
const image* svgImage(int w, int h, int designHeight, const std::string& svg) {
    static std::vector<std::unique_ptr<TestImage>> keep;
    keep.push_back(std::make_unique<TestImage>(w, h, 15));
    TestImage& img = *keep.back();
    img.u32(uint32_t(svg.size())).u16(0).u16(uint16_t(designHeight));
    img.bytes(std::vector<uint8_t>(svg.begin(), svg.end()));
    return img.get();
}

const std::string kHalfRed =
    "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2'>"
    "<rect x='0' y='0' width='2' height='2' fill='#ff0000'/></svg>";
const std::string kAllBlue =
    "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2'>"
    "<rect x='0' y='0' width='4' height='2' fill='#0000ff'/></svg>";

TEST(DecodeSvgz, OpaquePixelsAreDrawnAndTransparentOnesSkipped) {
    const image* src = svgImage(4, 2, 2, kHalfRed);
    TestCanvas canvas(6, 4, 0x0841);
    gfx_blit(src, 1, 1, canvas.get());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool red = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            ASSERT_EQ(canvas.at(x, y), red ? 0xF800 : 0x0841) << x << "," << y;
        }
    }
    // Masked and with a global alpha like any other source.
    TestCanvas masked(6, 4, 0x0000);
    gfx_blit_masked_alpha(src, 0, 0, masked.get(), 0xC000, 128);
    EXPECT_EQ(masked.at(0, 0), gfx_blendRGB565(0, 0xC000, 128));
    EXPECT_EQ(masked.at(2, 0), 0x0000);
    EXPECT_EQ(__hwalpha, 255);
}

// Rendered at twice the design height, the picture (8 x 4) is wider than the record says
// (4 x 4): the whole-image path draws all of it that lies inside the target, the clipped path
// only the record's columns.
TEST(DecodeSvgz, PictureLargerThanTheRecordStaysInsideTheTarget) {
    const image* src = svgImage(4, 4, 2, kAllBlue);
    TestCanvas whole(8, 4, 0x0000);
    gfx_blit(src, 3, 0, whole.get());
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(whole.at(x, 2), x >= 3 ? 0x001F : 0x0000) << x;
    }
    EXPECT_TRUE(whole.intact());

    TestCanvas clipped(8, 4, 0x0000);
    gfx_blit(src, -1, 0, clipped.get());
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(clipped.at(x, 2), x <= 2 ? 0x001F : 0x0000) << x;
    }
    EXPECT_TRUE(clipped.intact());
}

TEST(DecodeSvgz, UnrenderableDataDrawsNothing) {
    TestCanvas canvas(6, 4, 0x0841);
    const image* garbage = svgImage(4, 2, 2, "this is not an SVG document");
    const image* noHeight = svgImage(4, 2, 0, kHalfRed);
    testing::internal::CaptureStderr();
    gfx_blit(garbage, 0, 0, canvas.get());
    gfx_blit(noHeight, 0, 0, canvas.get());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(canvas.countNot(0x0841), 0u);
    EXPECT_EQ(__hwalpha, 255);
}

}  // namespace
