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

}  // namespace
