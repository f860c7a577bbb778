/*
 * Checks the picture file writer byte for byte: single 4×4 DXT1 blocks against hand-built output,
 * the size and 8-byte header of each encoding, the inputs it refuses, and how 32-bit ARGB pixels
 * become 16-bit 565 colours. The header holds the width and height as little-endian 16-bit values,
 * then the encoding number and three zero bytes, so pixel data starts at offset 8.
 */
#include "tools/pictures/kqb_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

// Encodes sixteen 565 colours into 8 bytes: c0 and c1 little-endian, then 2-bit palette indices,
// four per byte with the first pixel in the low bits.
std::array<uint8_t, 8> block(const std::array<uint16_t, 16>& colours) {
    std::array<uint8_t, 8> out{};
    kqb_dxt1Block(colours.data(), out.data());
    return out;
}

// With R as c0 and B as c1, the row R, B, R, B has indices 0, 1, 0, 1, packed as 0 | 1<<2 | 0<<4 |
// 1<<6 = 0x44.
TEST(KqbWriter, Dxt1BlocksUseTheDecodersPalette) {
    const uint16_t R = 0xF800, B = 0x001F;
    // Between red and blue the four-colour palette holds 0xA00A and 0x5014.
    const uint16_t P2 = 0xA00A, P3 = 0x5014;
    struct Case {
        const char* what;
        std::array<uint16_t, 16> colours;
        std::array<uint8_t, 8> expected;
    } cases[] = {
        {"one colour: c0 = c1, every index 0",
         {0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234,
          0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234},
         {0x34, 0x12, 0x34, 0x12, 0x00, 0x00, 0x00, 0x00}},
        {"two colours, larger first",
         {R, B, R, B, B, R, B, R, R, R, B, B, B, B, R, R},
         {0x00, 0xF8, 0x1F, 0x00, 0x44, 0x11, 0x50, 0x05}},
        {"all four palette entries, one per column",
         {R, B, P2, P3, R, B, P2, P3, P3, P2, B, R, R, R, R, R},
         {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0x1B, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(block(c.colours), c.expected);
    }
}

TEST(KqbWriter, FileLayoutPerEncoding) {
    Picture p;
    p.width = 6;
    p.height = 5;
    p.argb.assign(30, 0xFFFFFFFF);
    p.argb[0] = 0x00000000;
    struct Case {
        int encoding;
        size_t size;
    } cases[] = {
        {0, 8 + 60},
        {1, 8 + 60 + 4 + 2 * 2},   // runs: one clear pixel, 29 opaque
        {4, 8 + 2 * 2 * 8},        // ceil(6/4) x ceil(5/4) blocks
        {6, 8 + 4 + 2},            // a clear pixel, then one run of 29
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::vector<uint8_t> file = kqb_encode(p, c.encoding);
        ASSERT_EQ(file.size(), c.size);
        const uint8_t expectedHeader[8] = {6, 0, 5, 0, uint8_t(c.encoding), 0, 0, 0};
        EXPECT_EQ(std::memcmp(file.data(), expectedHeader, 8), 0);
    }
    // Encoding 3 gives an empty vector, and so does a width of 70000, which the two-byte width
    // field cannot hold.
    EXPECT_TRUE(kqb_encode(p, 3).empty());
    Picture tooWide;
    tooWide.width = 70000;
    tooWide.height = 0;
    EXPECT_TRUE(kqb_encode(tooWide, 0).empty());
}

TEST(KqbWriter, ColoursWithoutAlphaAreOverBlack) {
    Picture p;
    p.width = 2;
    p.height = 1;
    p.argb = {0x80FFFFFF, 0xFF00FF00};
    const std::vector<uint8_t> raw = kqb_encode(p, 0);
    uint16_t px[2];
    std::memcpy(px, raw.data() + 8, 4);
    EXPECT_EQ(px[0], 0x8410);  // half white over black: 128 -> r 16, g 32, b 16
    EXPECT_EQ(px[1], 0x07E0);
    const std::vector<uint8_t> withAlpha = kqb_encode(p, 1);
    std::memcpy(px, withAlpha.data() + 8, 4);
    EXPECT_EQ(px[0], 0xFFFF);  // the straight colour, its alpha kept apart
}

}  // namespace
