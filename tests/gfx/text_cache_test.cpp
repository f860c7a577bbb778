// Texts drawn again come from their records: the pixels stay those of the drawn text, wherever
// it stands and however it is clipped; a text is recorded only when it is drawn a second time
// with the same font, colour and alpha; and the records together stay within their bound.

#include "gfx/text_cache.h"

#include "gfx/blitter_wrappers.h"
#include "gfx/blitters.h"
#include "gfx/fonts.h"
#include "gfx/glyph_decoder.h"
#include "gfx/text.h"
#include "test_canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text as the library's decoder draws it, without the cache.
void drawDirect(TestCanvas& canvas, rect clip, uint16_t colour, uint8_t alpha, const trueFont* font, int x, int y,
                const char* text) {
    gfxAlgorithms::ClippedBlitter<gfxAlgorithms::RGB565::blitAlpha> blitter(clip, canvas.get(), 0, 0, alpha);
    gfxAlgorithms::TrueFont::decodeText(blitter, {blitter.left, blitter.top, blitter.right, blitter.bottom}, font, x, y,
                                        text, colour);
    __hwalpha = 255;
}

TEST(TextCache, ATextDrawnAgainKeepsItsPixelsWhereverItStands) {
    // Colours no other test draws with, so that every text here starts without a record.
    const uint16_t colour = 0x4A69;
    const char* text = "Work avg. dev. 8.7 \xC2\xB5V";
    const rect whole{0, 0, 300, 80};
    struct Draw {
        int x, y;
        rect clip;  // the whole canvas: gfx_drawTextA; else gfx_drawTextA_clip
    };
    const Draw draws[] = {
        {10, 10, whole}, {10, 10, whole}, {10, 10, whole},       // drawn, recorded, replayed
        {-25, 40, whole}, {200, -20, whole},                    // cut by the edges
        {12, 8, rect{30, 20, 60, 15}}, {12, 8, rect{290, 70, 40, 40}},  // clipped
    };
    const TextCacheSize before = gfx_textCacheSize();
    uint32_t seed = 1;
    for (const Draw& d : draws) {
        SCOPED_TRACE(std::to_string(d.x) + "," + std::to_string(d.y));
        TestCanvas expected(300, 80);
        TestCanvas drawn(300, 80);
        expected.fillNoise(seed);
        drawn.fillNoise(seed);
        ++seed;
        drawDirect(expected, d.clip, colour, 255, font_segoe_12, d.x, d.y, text);
        if (d.clip.w == whole.w && d.clip.x == 0) {
            gfx_drawTextA(drawn.get(), colour, 255, font_segoe_12, d.x, d.y, text);
        } else {
            gfx_drawTextA_clip(d.clip, drawn.get(), colour, 255, font_segoe_12, d.x, d.y, text);
        }
        EXPECT_EQ(expected.differences(drawn), 0u);
        EXPECT_TRUE(drawn.intact());
    }
    EXPECT_GT(gfx_textCacheSize().bytes, before.bytes);
}

TEST(TextCache, OnlyATextDrawnASecondTimeAlikeIsRecorded) {
    TestCanvas canvas(200, 60);
    const char* text = "Phase time left: 00:00";
    const size_t start = gfx_textCacheSize().bytes;
    // A fade: the alpha changes from one frame to the next.
    for (int alpha = 10; alpha < 250; alpha += 20) {
        gfx_drawTextA(canvas.get(), 0x39E7, uint8_t(alpha), font_segoe_10, 5, 5, text);
    }
    EXPECT_EQ(gfx_textCacheSize().bytes, start);
    gfx_drawTextA(canvas.get(), 0x39E7, 255, font_segoe_10, 5, 5, text);
    EXPECT_EQ(gfx_textCacheSize().bytes, start);
    gfx_drawTextA(canvas.get(), 0x39E7, 255, font_segoe_10, 50, 20, text);
    EXPECT_GT(gfx_textCacheSize().bytes, start);
}

TEST(TextCache, TheRecordsStayWithinTheirBound) {
    TestCanvas canvas(1280, 100);
    for (int i = 0; i < 300; ++i) {
        const std::string text = "Line " + std::to_string(i) + " of a long page of programme information text";
        for (int k = 0; k < 2; ++k) {
            gfx_drawTextA(canvas.get(), 0x8C51, 255, font_segoe, 0, 0, text.c_str());
        }
    }
    EXPECT_LE(gfx_textCacheSize().bytes, size_t(4) << 20);
    EXPECT_LE(gfx_textCacheSize().texts, 4096u);
}

TEST(TextCache, TextsDrawnOnceNeverUpsetTheCountOfTheRecords) {
    // A long session: values and timers that change every frame are drawn once each, far more of
    // them than the cache remembers, enough to have taken the bytes of a record off the count for
    // every byte the count can hold. Then a text is drawn twice.
    TestCanvas canvas(400, 40);
    const rect whole{0, 0, 400, 40};
    const DrawingRecord::Bounds bounds{0, 0, 399, 39};
    const uint16_t colour = 0x5AEB;  // no other test draws with it
    const size_t limit = size_t(4) << 20;
    const size_t flood = 4096 + limit / sizeof(DrawingRecord) + 1;
    for (size_t i = 0; i < flood; ++i) {
        const std::string text = "EMG " + std::to_string(i) + " uV";
        ASSERT_FALSE(gfx_textCacheDraw(canvas.get(), bounds, colour, 255, font_segoe_12, 0, 0, text.c_str()));
    }
    EXPECT_LE(gfx_textCacheSize().bytes, limit);
    EXPECT_LE(gfx_textCacheSize().texts, 4096u);

    const char* text = "Session time 12:34";
    EXPECT_FALSE(gfx_textCacheDraw(canvas.get(), bounds, colour, 255, font_segoe_12, 10, 10, text));
    EXPECT_TRUE(gfx_textCacheDraw(canvas.get(), bounds, colour, 255, font_segoe_12, 10, 10, text));
    // The new record is all the count holds of this flood, and it made no room it did not need:
    // the texts remembered stay remembered.
    EXPECT_GT(gfx_textCacheSize().bytes, 0u);
    EXPECT_LE(gfx_textCacheSize().bytes, limit);
    EXPECT_GE(gfx_textCacheSize().texts, 4000u);

    // The replayed text has the pixels of the text drawn directly.
    TestCanvas expected(400, 40);
    TestCanvas drawn(400, 40);
    expected.fillNoise(7);
    drawn.fillNoise(7);
    drawDirect(expected, whole, colour, 255, font_segoe_12, 10, 10, text);
    EXPECT_TRUE(gfx_textCacheDraw(drawn.get(), bounds, colour, 255, font_segoe_12, 10, 10, text));
    EXPECT_EQ(expected.differences(drawn), 0u);
}

}  // namespace
