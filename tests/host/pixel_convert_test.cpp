// The display's own conversion of RGB565 rows into a window's 32-bit pixels gives what SDL's
// gives, so that the window shows the same colours whichever converts.

#include "host/pixel_convert.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

TEST(PixelConvert, ChannelsWidenAsSdlWidensThem) {
    const struct {
        uint16_t rgb565;
        uint32_t xrgb;
    } cases[] = {
        {0x0000, 0xFF000000}, {0xFFFF, 0xFFFFFEFF}, {0xF800, 0xFFFF0000}, {0x07E0, 0xFF00FE00},
        {0x001F, 0xFF0000FF}, {0x8410, 0xFF838183}, {0x0821, 0xFF080408}, {0x2104, 0xFF202020},
        {0x02E0, 0xFF005C00},  // green 23: 92
        {0x0300, 0xFF006100},  // green 24: 97
        {0x0600, 0xFF00C200},  // green 48: 194
        {0x2800, 0xFF290000},  // red 5: 41
        {0x247D, 0xFF208DEE},
    };
    std::vector<uint16_t> src;
    for (const auto& c : cases) {
        src.push_back(c.rgb565);
    }
    // Enough pixels for the wide loop and a tail.
    while (src.size() < 45) {
        src.push_back(0x247D);
    }
    std::vector<uint32_t> out(src.size());
    host_rgb565ToXrgb8888(src.data(), out.data(), src.size());
    for (size_t i = 0; i < src.size(); ++i) {
        const uint32_t expected = i < std::size(cases) ? cases[i].xrgb : 0xFF208DEE;
        EXPECT_EQ(out[i], expected) << std::hex << src[i];
    }
}

TEST(PixelConvert, SdlConvertsEveryColourTheSameWay) {
    EXPECT_TRUE(host_convertsLikeSdl(SDL_PIXELFORMAT_RGB888));
    EXPECT_TRUE(host_convertsLikeSdl(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(host_convertsLikeSdl(SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(host_convertsLikeSdl(SDL_PIXELFORMAT_BGR888));
}
