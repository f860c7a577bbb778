/*
 * Pins the RGB565 blending functions to an independent per-channel model: gfx_blendRGB565 and the
 * span blends must give the same pixels as oracleBlend for every alpha and many colours, including
 * spans of every short length and start. gfx_alphaProduct is checked against its closed formula
 * and its identities, and memset16 against guard values on both sides of the pixels it writes.
 */
#include "gfx/blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Independent per-channel oracle: each channel moves from d towards c by floor((c - d) * w / 32).
uint16_t oracleWeighted(uint16_t d, uint16_t c, int w) {
    auto channel = [&](int shift, int bits) {
        const int mask = (1 << bits) - 1;
        const int dc = (d >> shift) & mask;
        const int cc = (c >> shift) & mask;
        const int diff = (cc - dc) * w;
        // C++ division truncates towards zero, so a negative difference is rounded down by hand:
        // 0xFFFF towards 0x0000 at weight 16 gives red diff -496 and step -(527 / 32) = -16,
        // leaving 15.
        const int step = diff >= 0 ? diff / 32 : -((-diff + 31) / 32);  // floor
        return (dc + step) << shift;
    };
    return uint16_t(channel(11, 5) | channel(5, 6) | channel(0, 5));
}

uint16_t oracleBlend(uint16_t d, uint16_t c, int alpha) {
    // The alpha becomes a weight from 0 to 32 by rounding alpha / 8: alphas 0 to 3 give 0 (no
    // change), 128 gives 16, and 252 to 255 give 32 (full replacement), as the given examples
    // confirm.
    return oracleWeighted(d, c, (alpha + 4) >> 3);
}

TEST(Blend, MatchesThePerChannelOracleForEveryAlpha) {
    std::mt19937 rng(1234);
    std::vector<uint16_t> colours = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x7BEF, 0x0821, 0xF7DE, 0x8410, 0x0001};
    // A fixed seed keeps the 120 random colours the same on every run, next to the hand-picked
    // extremes and single-channel colours.
    for (int i = 0; i < 120; ++i) {
        colours.push_back(uint16_t(rng()));
    }
    for (uint16_t d : colours) {
        for (uint16_t c : colours) {
            for (int a = 0; a < 256; ++a) {
                ASSERT_EQ(gfx_blendRGB565(d, c, uint8_t(a)), oracleBlend(d, c, a))
                    << std::hex << "d=" << d << " c=" << c << " a=" << std::dec << a;
                // The per-channel form used by the span loops gives the same pixels.
                uint16_t span[3] = {d, d, d};
                gfx_blendSpan(span, c, 3, gfx_blendWeight(uint32_t(a)));
                ASSERT_EQ(span[2], oracleBlend(d, c, a)) << std::hex << "d=" << d << " c=" << c;
            }
        }
    }
}

// Spans of every length up to a few vectors, starting anywhere: the pixels of a text's edges come
// in short spans, and a span's last pixels are blended apart from its whole vectors.
TEST(Blend, SpansWithAWeightPerPixelMatchTheOracleAtEveryLengthAndStart) {
    std::mt19937 rng(99);
    const uint16_t colour = 0x9A6D;
    for (uint32_t n = 1; n <= 50; ++n) {
        for (uint32_t start = 0; start < 3; ++start) {
            // The buffers hold six pixels more than the span. Those before start and after its end
            // keep their values in expected, so any write outside the span fails the comparison.
            std::vector<uint16_t> pixels(n + 6);
            std::vector<uint8_t> weights(n + 6);
            for (size_t i = 0; i < pixels.size(); ++i) {
                pixels[i] = uint16_t(rng());
                // rng() % 33 covers every weight from 0 to 32.
                weights[i] = uint8_t(rng() % 33);
            }
            std::vector<uint16_t> expected = pixels;
            for (uint32_t i = start; i < start + n; ++i) {
                expected[i] = oracleWeighted(pixels[i], colour, weights[i]);
            }
            gfx_blendSpanWeights(pixels.data() + start, colour, weights.data() + start, n);
            ASSERT_EQ(pixels, expected) << "n=" << n << " start=" << start;
        }
    }
}

TEST(Blend, GivenExamples) {
    struct Case {
        uint16_t d, c;
        uint8_t a;
        uint16_t expected;
    };
    const Case cases[] = {
        {0x0000, 0xFFFF, 128, 0x7BEF}, {0xFFFF, 0x0000, 128, 0x7BEF}, {0xF800, 0x001F, 128, 0x780F},
        {0xFFFF, 0x0000, 4, 0xF7BE},   {0x1234, 0xABCD, 255, 0xABCD}, {0x1234, 0xABCD, 252, 0xABCD},
        {0x1234, 0xABCD, 3, 0x1234},   {0x1234, 0xABCD, 0, 0x1234},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(gfx_blendRGB565(k.d, k.c, k.a), k.expected) << std::hex << k.d << " " << k.c << " " << int(k.a);
    }
}

TEST(AlphaProduct, ExamplesAndIdentities) {
    // For example 200 * 100 = 20000 and 20000 >> 8 = 78, so (20000 + 78 + 1) >> 8 = 78.
    EXPECT_EQ(gfx_alphaProduct(128, 128), 64);
    EXPECT_EQ(gfx_alphaProduct(255, 128), 128);
    EXPECT_EQ(gfx_alphaProduct(200, 100), 78);
    for (int a = 0; a < 256; ++a) {
        ASSERT_EQ(gfx_alphaProduct(a, 255), a);
        ASSERT_EQ(gfx_alphaProduct(a, 0), 0);
        for (int b = 0; b < 256; ++b) {
            ASSERT_EQ(gfx_alphaProduct(a, b), gfx_alphaProduct(b, a));
            ASSERT_EQ(gfx_alphaProduct(a, b), (a * b + ((a * b) >> 8) + 1) >> 8);
        }
    }
}

TEST(Memset16, WritesExactlyTheGivenPixelsAtEveryAlignment) {
    for (int offset = 0; offset < 2; ++offset) {
        for (uint32_t pixels : {0u, 1u, 2u, 3u, 7u, 8u, 33u}) {
            std::vector<uint16_t> buffer(64, 0x1111);
            uint16_t* start = buffer.data() + 2 + offset;  // 0 or 2 modulo 4
            // The third argument is a byte count, twice the number of pixels.
            memset16(start, 0xBEEF, pixels * 2);
            for (size_t i = 0; i < buffer.size(); ++i) {
                // Every pixel outside [2 + offset, 2 + offset + pixels) must keep 0x1111, so a
                // write one pixel too far at either end fails, as does any write for a count of 0.
                const bool inside = i >= size_t(2 + offset) && i < size_t(2 + offset) + pixels;
                ASSERT_EQ(buffer[i], inside ? 0xBEEF : 0x1111) << "offset " << offset << " pixels " << pixels << " i " << i;
            }
        }
    }
}

}  // namespace
