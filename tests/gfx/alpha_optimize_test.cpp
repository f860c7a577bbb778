/*
 * Checks that gfx_optimizeAlphaOnly turns an image's alpha plane into an RLEALPHA image of the
 * same size by reading the encoded image's raw bytes: a 4-byte code count, then the codes that
 * follow it, at the offsets the encoder header names. A table of small pictures pins the exact
 * codes. A larger mixed picture is decoded again by walkRleAlpha to show no alpha is lost. The
 * remaining tests cover inputs the optimiser refuses and an encoder fed more pixels than its size.
 */
#include "gfx/alpha_optimize.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/rlealpha_encode.h"
#include "tests/gfx/rlealpha_walk.h"

namespace {

uint32_t countOf(const image* img) {
    uint32_t count;
    // memcpy reads the count even when the offset is not 4-byte aligned; the bytes are taken in
    // host byte order.
    std::memcpy(&count, reinterpret_cast<const uint8_t*>(img) + GFX_RLEALPHA_COUNT_OFFSET, 4);
    return count;
}

std::vector<uint8_t> codesOf(const image* img) {
    const uint8_t* first = reinterpret_cast<const uint8_t*>(img) + GFX_RLEALPHA_CODES_OFFSET;
    // The codes span exactly count bytes, so a wrong count shows up as a different vector rather
    // than as unnoticed trailing bytes.
    return std::vector<uint8_t>(first, first + countOf(img));
}

image* canvasWithAlpha(int w, int h, const std::vector<uint8_t>& alpha) {
    image* canvas = gfx_createImageAlpha(w, h);
    // Skipping the copy for an empty vector keeps a data() pointer that may be null away from
    // memcpy; a shorter vector leaves the rest of the plane as it was created.
    if (!alpha.empty()) {
        std::memcpy(gfx_imageAlphaPlane(canvas), alpha.data(), alpha.size());
    }
    return canvas;
}

TEST(OptimizeAlphaOnly, EncodesRunsAndSinglePixels) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<uint8_t> alpha;
        std::vector<uint8_t> codes;
    } cases[] = {
        {"200 transparent pixels: three full runs and one of 8", 200, 1, std::vector<uint8_t>(200, 0),
         {0xFD, 0xFD, 0xFD, 0x1D}},
        {"opaque pair, two partial, one transparent", 5, 1, {255, 255, 128, 128, 0}, {0x07, 0x80, 0x80, 0x01}},
        {"130 opaque pixels", 130, 1, std::vector<uint8_t>(130, 255), {0xFF, 0xFF, 0x07}},
        {"a run continues into the next row", 3, 2, {0, 255, 255, 255, 255, 0}, {0x01, 0x0F, 0x01}},
        {"lowest and highest partial alphas", 4, 1, {1, 2, 253, 254}, {0x00, 0x02, 0xFC, 0xFE}},
        {"a partial alpha ends an opaque run", 3, 1, {255, 255, 254}, {0x07, 0xFE}},
        {"no pixels", 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image* canvas = canvasWithAlpha(c.w, c.h, c.alpha);
        ASSERT_NE(canvas, nullptr);
        image* encoded = gfx_optimizeAlphaOnly(canvas);
        ASSERT_NE(encoded, nullptr);
        EXPECT_EQ(encoded->width, c.w);
        EXPECT_EQ(encoded->height, c.h);
        EXPECT_EQ(encoded->flags, uint32_t(GFX_ENC_RLEALPHA));
        EXPECT_EQ(countOf(encoded), c.codes.size());
        EXPECT_EQ(codesOf(encoded), c.codes);
        gfx_destroyImage(encoded);
        gfx_destroyImage(canvas);
    }
}

// Decoding gives back every alpha, with partial alphas forced odd.
TEST(OptimizeAlphaOnly, RoundTripsThroughTheCodes) {
    const int w = 37;
    const int h = 11;
    std::vector<uint8_t> alpha(size_t(w) * h);
    for (size_t i = 0; i < alpha.size(); ++i) {
        // Alphas come in blocks of 50 pixels that cycle through transparent, opaque and mixed
        // values, so the 407 pixels hold runs that cross rows as well as single partial pixels.
        alpha[i] = (i / 50) % 3 == 0 ? 0 : (i / 50) % 3 == 1 ? 255 : uint8_t(i * 7);
    }
    image* canvas = canvasWithAlpha(w, h, alpha);
    image* encoded = gfx_optimizeAlphaOnly(canvas);
    ASSERT_NE(encoded, nullptr);
    const std::vector<uint8_t> codes = codesOf(encoded);
    // The walk is told to expect 407 alphas; codesUsed equal to the code count means no code is
    // left over after the last pixel.
    const RleAlphaWalk walk = walkRleAlpha(codes.data(), codes.size(), alpha.size());
    EXPECT_EQ(walk.codesUsed, codes.size());
    EXPECT_FALSE(walk.overran);
    ASSERT_EQ(walk.alpha.size(), alpha.size());
    for (size_t i = 0; i < alpha.size(); ++i) {
        // For example 128 is expected back as 129, while 0 and 255 come back unchanged.
        const uint8_t expected = (alpha[i] == 0 || alpha[i] == 255) ? alpha[i] : uint8_t(alpha[i] | 1);
        ASSERT_EQ(walk.alpha[i], expected) << i;
    }
    gfx_destroyImage(encoded);
    gfx_destroyImage(canvas);
}

TEST(OptimizeAlphaOnly, OnlyAlphaTargetsAreEncoded) {
    image* plain = gfx_createImage(4, 4);
    EXPECT_EQ(gfx_optimizeAlphaOnly(plain), nullptr);
    EXPECT_EQ(gfx_optimizeAlphaOnly(nullptr), nullptr);
    gfx_destroyImage(plain);
}

TEST(RleAlphaEncode, IgnoresPixelsBeyondTheImage) {
    image* result = nullptr;
    // The encoder hands its finished image to the callback, and the test then owns and destroys
    // it; at 2 x 1 only the first two of the ten pushed pixels may produce codes.
    gfxAlgorithms::RLEALPHA::encode encoder(2, 1, [&result](image* img) { result = img; });
    for (int i = 0; i < 10; ++i) {
        encoder.push(128);
    }
    encoder.finish();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(codesOf(result), (std::vector<uint8_t>{0x80, 0x80}));
    gfx_destroyImage(result);
}

}  // namespace
