// Cached rendering of text areas and inline icons: both go through the image blits.

#include "gfx/text_area.h"
#include "test_canvas.h"
#include "test_font.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every test uses the area font: height 10, line height 12, and letters 5 columns apart.
const trueFont* font() { return areaFont().font(); }

TEST(TextAreaCache, RunCacheRendersTheVisibleLinesIntoAlphaOnlyImages) {
    StandaloneTextArea area({0, 0, 30, 24}, font(), 0xF800, "a\nb\nc\nd\ne");
    // runCache builds caches only for lines that reach into the area.
    area.runCache();
    EXPECT_TRUE(area.cachedRendering());
    ASSERT_EQ(area.lineCount(), 5);
    // Lines start at rows 0, 12, 24, 36, 48: the first three touch the rectangle.
    for (int i = 0; i < 5; ++i) {
        const image* cache = area.lines()[size_t(i)].cache;
        if (i < 3) {
            ASSERT_NE(cache, nullptr) << i;
            EXPECT_EQ(gfx_imageEncoding(cache), uint32_t(GFX_ENC_RLEALPHA));
            EXPECT_EQ(cache->width, 30);
            EXPECT_EQ(cache->height, 10);  // the font's height
        } else {
            EXPECT_EQ(cache, nullptr) << i;
        }
    }
    area.setText("a\nb");  // a new layout drops the caches
    EXPECT_EQ(area.lines()[0].cache, nullptr);
}

TEST(TextAreaCache, CacheDoesNothingWithoutCachedRendering) {
    StandaloneTextArea area({0, 0, 30, 24}, font(), 0xF800, "a\nb");
    // Without cached rendering turned on, cache() builds nothing.
    area.cache();
    ASSERT_EQ(area.lineCount(), 2);
    EXPECT_EQ(area.lines()[0].cache, nullptr);
}

TEST(TextAreaCache, CachedLinesAreDrawnWhiteAtTheSamePlaces) {
    const char* text = "a b c d eeeeee\nab";
    TestCanvas direct(50, 40);
    TestCanvas cached(50, 40);
    StandaloneTextArea directArea({3, 2, 36, 36}, font(), 0xF800, text);
    StandaloneTextArea cachedArea({3, 2, 36, 36}, font(), 0xF800, text);
    cachedArea.setCachedRendering(true);
    directArea.draw(direct.get(), 255, false);
    cachedArea.draw(cached.get(), 255, false);
    size_t lit = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 50; ++x) {
            // Cached lines are drawn in white whatever the area's colour, 0xF800 here, and they
            // must light exactly the pixels that direct drawing lights.
            ASSERT_EQ(cached.at(x, y), direct.at(x, y) != 0 ? 0xFFFF : 0) << x << "," << y;
            lit += direct.at(x, y) != 0;
        }
    }
    // At least one pixel must be lit, so a blank drawing cannot pass, and drawing must have
    // created the first line's cache.
    EXPECT_GT(lit, 0u);
    EXPECT_NE(cachedArea.lines()[0].cache, nullptr);
}

TEST(TextAreaCache, CachedClippedDrawingStaysInsideTheArea) {
    TestCanvas canvas(40, 60);
    StandaloneTextArea area({3, 20, 12, 14}, font(), 0xFFFF, "abc\nabc\nabc");
    area.setCachedRendering(true);
    // Scrolling by 5 pushes part of the first line above the area, so clipping is exercised at the
    // top edge as well.
    area.setScrollTop(5);
    area.draw(canvas.get(), 128, true);
    size_t lit = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 3 && x < 15 && y >= 20 && y < 34;
            if (!inside) {
                ASSERT_EQ(canvas.at(x, y), 0) << x << "," << y;
            } else if (canvas.at(x, y) != 0) {
                // Half of 31 is 15 for red and blue, and half of 63 is 31 for green, which gives
                // 0x7BEF.
                EXPECT_EQ(canvas.at(x, y), 0x7BEF);  // white at alpha 128 over black
                ++lit;
            }
        }
    }
    EXPECT_GT(lit, 0u);
}

// A 3 x 2 green RGB565 icon.
struct GreenIcon {
    // The header is followed directly by its six RGB565 pixels, so the struct lays out a complete
    // image record.
    image header{3, 2, 0};
    uint16_t pixels[6] = {0x07E0, 0x07E0, 0x07E0, 0x07E0, 0x07E0, 0x07E0};
};

GreenIcon& greenIcon() {
    // Static storage keeps the icon's address valid after the callback returns.
    static GreenIcon icon;
    return icon;
}

void iconTag(wchar_t tag, textArea_dynamicContext* context) {
    if (tag == 'i') {
        // Any other tag leaves the context without an icon.
        context->icon = &greenIcon().header;
    }
}

TEST(TextAreaIcons, IconsAreDrawnAtTheirPlaceInTheLine) {
    TestCanvas canvas(40, 20);
    textArea_params params{TEXT_ALIGN_LEFT, 0, &iconTag, 0, nullptr, false};
    // The backslash-i tag places the icon between "a" and "b".
    gfx_drawTextArea(canvas.get(), 0xFFFF, font(), {2, 1, 40, 20}, &params, "a\\ib");
    EXPECT_EQ(canvas.at(2, 2), 0xFFFF);   // "a" at 2..5
    // "a" advances 5 from x 2, so the icon starts at 7.
    EXPECT_EQ(canvas.at(7, 1), 0x07E0);   // the icon at 7..9, rows 1..2
    EXPECT_EQ(canvas.at(9, 2), 0x07E0);
    EXPECT_EQ(canvas.at(10, 1), 0);
    EXPECT_EQ(canvas.at(10, 2), 0xFFFF);  // "b" after the icon's 3 columns
    // Text and icon together fill one line of height 12.
    EXPECT_EQ(params.textHeight, 12);
}

}  // namespace
