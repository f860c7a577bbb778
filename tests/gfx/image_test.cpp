/*
 * Tests image allocation and the header flag helpers: new images must come back 8-byte aligned
 * with every payload byte zero, alpha images must place their alpha plane right after the colour
 * plane, impossible sizes must return null and print a message, and the flag helpers are checked
 * on a hand-built header.
 */
#include "gfx/image.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(Image, CreateImageIsABlackRawFrame) {
    image* frame = gfx_createImage(1280, 960);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 1280);
    EXPECT_EQ(frame->height, 960);
    EXPECT_EQ(frame->flags, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(frame) % 8, 0u);
    const uint16_t* pixels = gfx_imagePixels(frame);
    size_t nonBlack = 0;
    // Checks one 16-bit value per pixel, 1280 * 960 in all.
    for (size_t i = 0; i < 1280 * 960; ++i) {
        nonBlack += pixels[i] != 0;
    }
    EXPECT_EQ(nonBlack, 0u);
    gfx_destroyImage(frame);
}

TEST(Image, CreateImageAlphaHasZeroedPlanesAfterTheColourPlane) {
    image* canvas = gfx_createImageAlpha(7, 3);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->flags, 0x12u);
    EXPECT_TRUE(gfx_isAlphaTarget(canvas));
    // 8 header bytes plus 2 colour bytes per pixel: 8 + 2 * 7 * 3 = 50 bytes in.
    EXPECT_EQ(gfx_imageAlphaPlane(canvas), reinterpret_cast<uint8_t*>(canvas) + 8 + 2 * 7 * 3);
    const uint8_t* bytes = gfx_imagePayload(canvas);
    // 3 bytes per pixel cover both planes: 2 colour plus 1 alpha, 63 bytes for 7 x 3.
    for (size_t i = 0; i < 3 * 7 * 3; ++i) {
        ASSERT_EQ(bytes[i], 0) << i;
    }
    gfx_destroyImage(canvas);
}

TEST(Image, ImpossibleSizesFailWithTheirMessage) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(gfx_createImage(-1, 10), nullptr);
    EXPECT_EQ(gfx_createImageRaw(70000, 1), nullptr);
    // Each failed call prints both lines, so two failures give the pair twice.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Image alloc failed!\ngfx_createImageRaw: debug_extmem not implemented\n"
              "Image alloc failed!\ngfx_createImageRaw: debug_extmem not implemented\n");
    EXPECT_EQ(gfx_createImageAlpha(-5, 5), nullptr);
}

TEST(Image, FlagTests) {
    image header{4, 4, 0x12 | 0x20};
    EXPECT_TRUE(gfx_isAlphaTarget(&header));
    EXPECT_TRUE(gfx_isSwapXY(&header));
    EXPECT_EQ(gfx_imageEncoding(&header), 2u);
    header.flags = 0x02;  // encoding 2 without the alpha-target bit
    EXPECT_FALSE(gfx_isAlphaTarget(&header));
    EXPECT_FALSE(gfx_isSwapXY(&header));
}
