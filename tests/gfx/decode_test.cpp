// The decoders of every encoding, seen through the blit functions, with exact pixels.

#include "gfx/blend.h"
#include "gfx/blit.h"
#include "gfx/decode_dxt1.h"

#include "test_canvas.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

uint16_t blendOver(uint16_t d, uint16_t c, int a) {
    return gfx_blendRGB565(d, c, uint8_t(a));
}

// RLEALPHA codes of an 8 x 2 image: 0x80 one pixel of alpha 129; 0x0B three opaque; 0x01 one
// transparent; 0x40 one of alpha 65; 0x0F four opaque, across the row end; 0x05 two
// transparent; 0xFF 64 opaque, of which four are left.
TestImage codedAlpha() {
    TestImage img(8, 2, 6);
    img.u32(7).bytes({0x80, 0x0B, 0x01, 0x40, 0x0F, 0x05, 0xFF});
    return img;
}
const uint8_t kCodedAlpha[16] = {129, 255, 255, 255, 0, 65, 255, 255, 255, 255, 0, 0, 255, 255, 255, 255};

TEST(DecodeRleAlpha, CodesOnAnAlphaTargetWriteWhiteAndTheirAlphaEverywhere) {
    TestImage src = codedAlpha();
    TestCanvas canvas(8, 2, 0x1234, GFX_FLAG_ALPHA_TARGET, 7);
    gfx_blit(src.get(), 0, 0, canvas.get());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(canvas.alphaAt(i % 8, i / 8), kCodedAlpha[i]) << i;
        EXPECT_EQ(canvas.at(i % 8, i / 8), 0xFFFF) << i;
    }
    EXPECT_TRUE(canvas.intact());
}

TEST(DecodeRleAlpha, ModesOnAPlainTarget) {
    struct Case {
        const char* name;
        void (*draw)(const image*, image*);
        uint16_t colour;
        int global;
    };
    const Case cases[] = {
        {"blit", [](const image* s, image* d) { gfx_blit(s, 1, 1, d); }, 0xFFFF, 255},
        {"source", [](const image* s, image* d) { gfx_blitSource(s, 1, 1, d, 0, 0, 7, 1); }, 0xFFFF, 255},
        {"alpha 128", [](const image* s, image* d) { gfx_blit_alpha(s, 1, 1, d, 128); }, 0xFFFF, 128},
        {"alpha 0", [](const image* s, image* d) { gfx_blit_alpha(s, 1, 1, d, 0); }, 0xFFFF, 0},
        {"masked red", [](const image* s, image* d) { gfx_blit_masked_alpha(s, 1, 1, d, 0xF800, 255); }, 0xF800, 255},
        {"masked 200", [](const image* s, image* d) { gfx_blit_masked_alpha(s, 1, 1, d, 0x07E0, 200); }, 0x07E0, 200},
        {"source masked",
         [](const image* s, image* d) { gfx_blitSource_masked_alpha(s, 1, 1, d, 7, 1, 0, 0, 0x001F, 77); }, 0x001F,
         77},
    };
    const uint16_t bg = 0x2104;
    for (const Case& k : cases) {
        TestImage src = codedAlpha();
        TestCanvas canvas(10, 4, bg);
        __hwalpha = 9;
        k.draw(src.get(), canvas.get());
        EXPECT_EQ(__hwalpha, 255) << k.name;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool in = x >= 1 && x <= 8 && y >= 1 && y <= 2;
                const int a = in ? gfx_alphaProduct(kCodedAlpha[(y - 1) * 8 + x - 1], k.global) : 0;
                ASSERT_EQ(canvas.at(x, y), blendOver(bg, k.colour, a)) << k.name << " " << x << "," << y;
            }
        }
        EXPECT_TRUE(canvas.intact());
    }
}

TEST(DecodeRleAlpha, SingleCodes) {
    struct Case {
        uint8_t code;
        int pixels;
        int alpha;
    };
    const Case cases[] = {{0xFF, 64, 255}, {0xFD, 64, 0}, {0x80, 1, 129}, {0x01, 1, 0}, {0x02, 1, 3}, {0xFE, 1, 255}};
    for (const Case& k : cases) {
        // 70 x 1: the code, then transparent runs for the rest.
        TestImage src(70, 1, 6);
        src.u32(4).bytes({k.code, 0xFD, 0xFD, 0x00});
        TestCanvas canvas(70, 1, 0x0000, GFX_FLAG_ALPHA_TARGET, 1);
        gfx_blit(src.get(), 0, 0, canvas.get());
        for (int x = 0; x < 70; ++x) {
            ASSERT_EQ(canvas.alphaAt(x, 0), x < k.pixels ? k.alpha : 0) << int(k.code) << " " << x;
        }
    }
}

// 4 x 2 colour plane with runs: 3 pixels at 255, 1 at 128, 2 at 0, 2 at 64.
TestImage colourRuns() {
    TestImage img(4, 2, 1);
    for (uint16_t c : {0xFFFF, 0xF81F, 0x07FF, 0xFFE0, 0x1234, 0x4321, 0xAAAA, 0x5555}) {
        img.u16(c);
    }
    img.u32(4).u16(0x02FF).u16(0x0080).u16(0x0100).u16(0x0140);
    return img;
}

TEST(DecodeRgb565RleAlpha, PlainMaskedAndSourceMasked) {
    const uint16_t colours[8] = {0xFFFF, 0xF81F, 0x07FF, 0xFFE0, 0x1234, 0x4321, 0xAAAA, 0x5555};
    const int alphas[8] = {255, 255, 255, 128, 0, 0, 64, 64};
    const uint16_t bg = 0x0000;
    {
        TestImage src = colourRuns();
        TestCanvas canvas(4, 2, bg);
        gfx_blit(src.get(), 0, 0, canvas.get());
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(canvas.at(i % 4, i / 4), blendOver(bg, colours[i], alphas[i])) << i;
        }
    }
    {
        // Rows of plane colours are stored masked and unblended wherever the alpha is not 0.
        TestImage src = colourRuns();
        TestCanvas canvas(4, 2, 0x0842);
        gfx_blit_masked_alpha(src.get(), 0, 0, canvas.get(), 0x07E0, 200);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(canvas.at(i % 4, i / 4), alphas[i] != 0 ? (colours[i] & 0x07E0) : 0x0842) << i;
        }
    }
    {
        // With a source rectangle the mask is not applied and the colours are blended.
        TestImage src = colourRuns();
        TestCanvas canvas(4, 2, bg);
        gfx_blitSource_masked_alpha(src.get(), 0, 0, canvas.get(), 0, 0, 3, 1, 0x07E0, 200);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(canvas.at(i % 4, i / 4), blendOver(bg, colours[i], gfx_alphaProduct(alphas[i], 200))) << i;
        }
    }
}

TEST(DecodeRgba5658Rle, LastRowOnlyStillConsumesEveryEarlierRun) {
    TestImage src(3, 3, 3);
    src.u32(4);
    src.u16(0xF800).u8(255).u8(3);  // 4 pixels: row 0 and the first of row 1
    src.u16(0x07E0).u8(128).u8(2);  // 3 pixels: rest of row 1 and the first of row 2
    src.u16(0x001F).u8(0).u8(0);    // 1 transparent pixel
    src.u16(0xFFFF).u8(255).u8(9);  // runs past the end: 1 pixel left
    TestCanvas canvas(3, 1, 0x0000);
    gfx_blitSource(src.get(), 0, 0, canvas.get(), 0, 2, 2, 2);
    EXPECT_EQ(canvas.at(0, 0), blendOver(0, 0x07E0, 128));
    EXPECT_EQ(canvas.at(1, 0), 0x0000);
    EXPECT_EQ(canvas.at(2, 0), 0xFFFF);
    EXPECT_TRUE(canvas.intact());
}

TEST(DecodeRleAlphaPlus, ColoursFollowTheirCodesAndTransparentRunsLeaveAlphaTargetsAlone) {
    TestImage src(4, 2, 7);
    src.u32(5);
    src.u16(0x01FF).u16(0xF800).u16(0x07E0);             // 2 opaque
    src.u16(0x0100);                                      // 2 transparent, no colours
    src.u16(0x0280).u16(0x001F).u16(0xFFFF).u16(0x1234);  // 3 at 128, across the row end
    src.u16(0x00FF).u16(0xABCD);                          // 1 opaque
    src.u16(0);                                           // fill to 4 x count bytes
    TestCanvas canvas(4, 2, 0x0842, GFX_FLAG_ALPHA_TARGET, 33);
    gfx_blit(src.get(), 0, 0, canvas.get());
    const uint16_t colours[8] = {0xF800, 0x07E0, 0x0842, 0x0842, 0x001F, 0xFFFF, 0x1234, 0xABCD};
    const int alphas[8] = {255, 255, 33, 33, 128, 128, 128, 255};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(canvas.at(i % 4, i / 4), colours[i]) << i;
        EXPECT_EQ(canvas.alphaAt(i % 4, i / 4), alphas[i]) << i;
    }
    // Masked: plane-less colours are still rows of source colours, stored masked.
    TestCanvas plain(4, 2, 0x0000);
    gfx_blit_masked_alpha(src.get(), 0, 0, plain.get(), 0xF800, 255);
    EXPECT_EQ(plain.at(0, 0), 0xF800);
    EXPECT_EQ(plain.at(1, 0), 0x0000);
    EXPECT_EQ(plain.at(0, 1), 0x0000);  // 0x001F & 0xF800, unblended
    EXPECT_EQ(plain.at(2, 1), 0x1234 & 0xF800);
}

TEST(DecodeDxt1, Palettes) {
    struct Case {
        uint16_t c0, c1;
        uint16_t p2, p3;
    };
    const Case cases[] = {
        {0xF800, 0x001F, 0xA00A, 0x5014},  // c0 > c1: thirds
        {0x001F, 0xF800, 0x780F, 0x0000},  // c0 <= c1: half and black
        {0x1234, 0x1234, 0x1234, 0x0000},  // equal: p2 = c0, p3 black
        {0xFFFF, 0x0000, 0xA554, 0x52AA},
    };
    for (const Case& k : cases) {
        uint8_t block[8] = {uint8_t(k.c0), uint8_t(k.c0 >> 8), uint8_t(k.c1), uint8_t(k.c1 >> 8), 0xE4, 0x1B, 0xE4, 0x00};
        uint16_t out[16];
        gfxAlgorithms::DXT1::decompressBlock(block, out);
        const uint16_t p[4] = {k.c0, k.c1, k.p2, k.p3};
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(out[x], p[x]) << std::hex << k.c0;          // indices 0 1 2 3
            EXPECT_EQ(out[4 + x], p[3 - x]) << std::hex << k.c0;  // indices 3 2 1 0
            EXPECT_EQ(out[12 + x], p[0]);
        }
        uint16_t pitched[4 * 16 + 1] = {};
        decompress_dxt1_16(pitched + 1, block);
        EXPECT_EQ(pitched[1 + 16 + 3], p[0]);
        EXPECT_EQ(pitched[0], 0);
    }
}

// 6 x 5: two blocks per block row, two block rows; only the pixels inside the image are drawn,
// all opaque (index 3 of a three-colour block included).
TEST(DecodeDxt1, PartialBlocksAtTheRightAndBottom) {
    TestImage src(6, 5, 4);
    for (int block = 0; block < 4; ++block) {
        const uint16_t c0 = uint16_t(0x0800 * (block + 1));
        src.u16(c0).u16(0xFFFF).bytes({0xFF, 0xFF, 0x55, 0x00});  // rows: p3 p3 p1 p0
    }
    TestCanvas canvas(8, 7, 0x1111);
    gfx_blit(src.get(), 1, 1, canvas.get());
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint16_t expected = 0x1111;
            if (x >= 1 && x <= 6 && y >= 1 && y <= 5) {
                const int sx = x - 1, sy = y - 1;
                const uint16_t c0 = uint16_t(0x0800 * ((sy / 4) * 2 + sx / 4 + 1));
                const int row = sy % 4;
                expected = row < 2 ? 0x0000 : row == 2 ? 0xFFFF : c0;
            }
            ASSERT_EQ(canvas.at(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_TRUE(canvas.intact());
}

// Plane sources through the source-rectangle functions, per target kind.
TEST(DecodePlanes, SourceFunctionsPerTargetKind) {
    TestPicture pic{2, 1, {0xF81F, 0x07FF}, {200, 0}};
    TestImage raw = test_encode::raw565(pic);
    TestImage planes = test_encode::alphaPlanes(pic);
    const uint16_t bg = 0x0000;
    struct Case {
        const char* name;
        bool alphaSource;
        int function;  // 0 plain, 1 alpha 100, 2 masked 0x07E0 alpha 100
        uint16_t plain0, plain1;  // plain target
        uint16_t col0, col1;      // alpha target colour plane
        int a0, a1;               // alpha target alpha plane (-1: unchanged 9)
    };
    const uint16_t m = 0x07E0;
    const Case cases[] = {
        {"raw source", false, 0, 0xF81F, 0x07FF, 0xF81F, 0x07FF, 255, 255},
        {"raw alpha", false, 1, blendOver(bg, 0xF81F, 100), blendOver(bg, 0x07FF, 100), 0xF81F, 0x07FF, 100, 100},
        {"raw masked", false, 2, 0xF81F & m, 0x07FF & m, 0xF81F & m, 0x07FF & m, -1, -1},
        {"planes source", true, 0, blendOver(bg, 0xF81F, 200), bg, 0xF81F, 0x07FF, 200, 0},
        {"planes alpha", true, 1, blendOver(bg, 0xF81F, gfx_alphaProduct(200, 100)), bg, 0xF81F, 0x07FF,
         gfx_alphaProduct(200, 100), 0},
        {"planes masked", true, 2, blendOver(bg, 0xF81F & m, gfx_alphaProduct(200, 100)), bg,
         blendOver(0x1111, 0xF81F & m, gfx_alphaProduct(200, 100)), 0x1111, -1, -1},
    };
    for (const Case& k : cases) {
        const image* src = k.alphaSource ? planes.get() : raw.get();
        auto draw = [&](image* dst) {
            switch (k.function) {
            case 0:
                gfx_blitSource(src, 0, 0, dst, 0, 0, 1, 0);
                break;
            case 1:
                gfx_blitSource_alpha(src, 0, 0, dst, 0, 0, 1, 0, 100);
                break;
            default:
                gfx_blitSource_masked_alpha(src, 0, 0, dst, 0, 0, 1, 0, m, 100);
                break;
            }
        };
        TestCanvas plain(2, 1, bg);
        draw(plain.get());
        EXPECT_EQ(plain.at(0, 0), k.plain0) << k.name;
        EXPECT_EQ(plain.at(1, 0), k.plain1) << k.name;
        TestCanvas target(2, 1, k.function == 2 && k.alphaSource ? 0x1111 : bg, GFX_FLAG_ALPHA_TARGET, 9);
        draw(target.get());
        EXPECT_EQ(target.at(0, 0), k.col0) << k.name;
        EXPECT_EQ(target.at(1, 0), k.col1) << k.name;
        EXPECT_EQ(target.alphaAt(0, 0), k.a0 < 0 ? 9 : k.a0) << k.name;
        EXPECT_EQ(target.alphaAt(1, 0), k.a1 < 0 ? 9 : k.a1) << k.name;
    }
}

// A payload shorter than width x height pixels draws what its codes give and reads nothing
// beyond the 4 x count bytes behind its count (the block is exactly that long).
TEST(DecodeTruncated, PayloadsStopWhereTheirCodesEnd) {
    struct Case {
        const char* name;
        TestImage (*make)();
        int drawn;  // pixels drawn from the top-left, row by row
    };
    const Case cases[] = {
        {"RLEALPHA", [] { return std::move(TestImage(20, 20, 6).u32(1).bytes({0xFF, 0xFF, 0x0B, 0xFF})); }, 64 + 64 + 3 + 64},
        {"RGB565_RLEALPHA",
         [] {
             TestImage img(20, 20, 1);
             for (int i = 0; i < 400; ++i) {
                 img.u16(0xFFFF);
             }
             return std::move(img.u32(1).u16(0x09FF).u16(0x04FF));
         },
         10 + 5},
        {"RGBA5658_RLE", [] { return std::move(TestImage(20, 20, 3).u32(2).u16(0xFFFF).u8(255).u8(29).u16(0xFFFF).u8(255).u8(0)); }, 31},
        {"RLEALPHAPLUS colours missing",
         [] { return std::move(TestImage(20, 20, 7).u32(1).u16(0x04FF).u16(0xFFFF)); }, 0},
        {"RLEALPHAPLUS",
         [] { return std::move(TestImage(20, 20, 7).u32(2).u16(0x02FF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF)); }, 3},
        {"count 0", [] { return std::move(TestImage(20, 20, 6).u32(0)); }, 0},
    };
    for (const Case& k : cases) {
        TestImage src = k.make();
        for (bool clipped : {false, true}) {
            TestCanvas canvas(20, 20, 0x0000);
            if (clipped) {
                gfx_blitSource(src.get(), 0, 0, canvas.get(), 0, 0, 19, 19);
            } else {
                gfx_blit(src.get(), 0, 0, canvas.get());
            }
            for (int i = 0; i < 400; ++i) {
                ASSERT_EQ(canvas.at(i % 20, i / 20), i < k.drawn ? 0xFFFF : 0x0000) << k.name << " " << i;
            }
            EXPECT_EQ(__hwalpha, 255);
        }
    }
}

}  // namespace
