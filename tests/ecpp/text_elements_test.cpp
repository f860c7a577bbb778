#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ecpp/text_block.h"
#include "ecpp/text_element.h"
#include "gfx/blend.h"
#include "gfx/fonts.h"
#include "gfx/image.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"

namespace {

constexpr int frameW = 400;
constexpr int frameH = 200;

// Line pitch of a font at a percentage: the larger of its two heights, scaled.
int lineSkip(const trueFont* font, int percent) {
    return std::max<int>(font->height, font->lineHeight) * percent / 100;
}

int textWidth(const trueFont* font, const char* text) {
    int w = 0;
    gfx_sizeText(font, &w, nullptr, text);
    return w;
}

// The element draws into the back buffer; the expected picture is drawn by hand into a second
// frame with the plain text functions, and the two must match pixel for pixel.
class TextElements : public testing::Test {
protected:
    void SetUp() override {
        saved = __framebuffer[1];
        frame = gfx_createImage(frameW, frameH);
        expected = gfx_createImage(frameW, frameH);
        __framebuffer[1] = frame;
    }
    void TearDown() override {
        __framebuffer[1] = saved;
        gfx_destroyImage(frame);
        gfx_destroyImage(expected);
    }
    void clear() {
        std::fill(gfx_imagePixels(frame), gfx_imagePixels(frame) + frameW * frameH, 0);
        std::fill(gfx_imagePixels(expected), gfx_imagePixels(expected) + frameW * frameH, 0);
    }
    // Number of pixels that differ; 0 when the frames match.
    int differences() const {
        int n = 0;
        for (int i = 0; i < frameW * frameH; ++i) {
            n += gfx_imagePixels(frame)[i] != gfx_imagePixels(expected)[i];
        }
        return n;
    }
    bool blank() const {
        return std::all_of(gfx_imagePixels(frame), gfx_imagePixels(frame) + frameW * frameH,
                           [](uint16_t p) { return p == 0; });
    }
    image* frame = nullptr;
    image* expected = nullptr;
    image* saved = nullptr;
};

TEST_F(TextElements, WrappedTextIsSizedFromItsLaidOutLines) {
    const trueFont* font = font_segoe_14;
    struct Case {
        const char* name;
        std::string text;
        int width;
        int lineSkipPercent;
        int lines;
    };
    const Case cases[] = {
        {"empty text is one line", "", 300, 90, 1},
        {"newlines", "a\nb\nc", 300, 90, 3},
        {"escaped newline", "a\\nb", 300, 90, 2},
        // The element's own line skip, not a fixed one.
        {"line skip 100", "a\nb\nc", 300, 100, 3},
        {"line skip 150", "a\nb", 300, 150, 2},
    };
    for (const Case& c : cases) {
        ecpp::TextElement element(c.text, font, 0xFFFF, ecpp::TextAlignLeft, c.width, c.lineSkipPercent);
        EXPECT_EQ(element.bound.w, c.width) << c.name;
        EXPECT_EQ(element.bound.h, c.lines * lineSkip(font, c.lineSkipPercent)) << c.name;
        EXPECT_EQ(element.base.h, element.bound.h) << c.name;
    }
}

TEST_F(TextElements, AlignmentAndAlphaOfBothForms) {
    const trueFont* font = font_segoe_14;
    const char* text = "Hi";
    const int tw = textWidth(font, text);
    const int width = tw + 41;  // 41 free pixels in the wrapped form
    struct Case {
        const char* name;
        int width;  // 0: one line
        ecpp::TextAlign align;
        uint8_t parentOpacity;
        uint8_t ownOpacity;
        int offset;
        uint8_t alpha;
    };
    const Case cases[] = {
        {"wrapped left", width, ecpp::TextAlignLeft, 255, 255, 0, 255},
        {"wrapped right", width, ecpp::TextAlignRight, 255, 255, 41, 255},
        {"wrapped centre", width, ecpp::TextAlignCenter, 255, 255, 20, 255},
        {"wrapped: any other value centres", width, ecpp::TextAlign(7), 255, 255, 20, 255},
        // The wrapped form keeps its own opacity; the one-line form takes its parent's too.
        {"wrapped uses its own opacity alone", width, ecpp::TextAlignLeft, 100, 128, 0, 128},
        {"one line multiplies both", 0, ecpp::TextAlignLeft, 100, 128, 0, gfx_alphaProduct(100, 128)},
    };
    for (const Case& c : cases) {
        clear();
        ecpp::Item parent;
        parent.bound = {10, 5, 300, 100};
        parent.opacity = c.parentOpacity;
        auto element = ecpp::makeShared<ecpp::TextElement>(text, font, 0xFFE0, c.align, c.width);
        element->bound.x = 4;
        element->bound.y = 6;
        element->opacity = c.ownOpacity;
        parent.addItem(element);
        element->draw();
        gfx_drawTextA(expected, 0xFFE0, c.alpha, font, 14 + c.offset, 11, text);
        EXPECT_EQ(differences(), 0) << c.name;
        EXPECT_FALSE(blank()) << c.name;
    }
}

TEST_F(TextElements, WrappedTextWrapsInARectangleSetAfterConstruction) {
    const trueFont* font = font_segoe_14;
    ecpp::TextElement element("aa bb", font, 0xFFFF, ecpp::TextAlignLeft, 60);
    const int skip = lineSkip(font, 90);
    // Built narrow, then given a rectangle the owner chooses: the words share one line there.
    element.bound = {20, 30, 300, 120};
    element.draw();
    gfx_drawTextA(expected, 0xFFFF, 255, font, 20, 30, "aa");
    gfx_drawTextA(expected, 0xFFFF, 255, font, 20 + textWidth(font, "aa "), 30, "bb");
    EXPECT_EQ(differences(), 0);
    // Narrower than both words: the second goes to the next line.
    clear();
    element.bound.w = uint16_t(textWidth(font, "aa b"));
    element.draw();
    gfx_drawTextA(expected, 0xFFFF, 255, font, 20, 30, "aa");
    gfx_drawTextA(expected, 0xFFFF, 255, font, 20, 30 + skip, "bb");
    EXPECT_EQ(differences(), 0);
}

TEST_F(TextElements, TextBlockAlignsItsLinesBothWays) {
    const trueFont* font = font_segoe_14;
    const int skip = lineSkip(font, 100);  // a new text area's pitch
    const int textHeight = 3 * skip;
    const char* lines[3] = {"A", "Bb", "Ccc"};
    struct Case {
        const char* name;
        ecpp::TextAlign align;
        ecpp::VerticalAlign valign;
        int height;
        int yOffset;
    };
    const Case cases[] = {
        {"centre, top", ecpp::TextAlignCenter, ecpp::VerticalAlignTop, textHeight + 40, 0},
        // Taller than the bound: moves up by half the excess, truncated toward zero.
        {"right, middle, text taller", ecpp::TextAlignRight, ecpp::VerticalAlignMiddle, textHeight - 5, -2},
        {"left, any other value is bottom", ecpp::TextAlignLeft, ecpp::VerticalAlign(9), textHeight + 41, 41},
    };
    for (const Case& c : cases) {
        clear();
        ecpp::Item parent;
        parent.bound = {30, 40, 300, 150};
        parent.opacity = 200;
        const rect r{10, 20, 120, uint16_t(c.height)};
        auto block = ecpp::makeShared<ecpp::TextBlock>(r, "A\nBb\nCcc", font, 0x07E0, c.align, c.valign);
        block->opacity = 150;
        parent.addItem(block);
        block->draw();
        for (int i = 0; i < 3; ++i) {
            const int free = 120 - textWidth(font, lines[i]);
            const int dx = c.align == ecpp::TextAlignLeft ? 0 : c.align == ecpp::TextAlignRight ? free : free / 2;
            gfx_drawTextA(expected, 0x07E0, gfx_alphaProduct(200, 150), font, 40 + dx, 60 + c.yOffset + i * skip,
                          lines[i]);
        }
        EXPECT_EQ(differences(), 0) << c.name;
    }
}

TEST_F(TextElements, TextBlockLinesBelowItsRectangleAreNotDrawn) {
    const trueFont* font = font_segoe_14;
    const int skip = lineSkip(font, 100);
    ecpp::TextBlock block(rect{0, 0, 200, uint16_t(skip)}, "a\nb\nc\nd", font, 0xFFFF, ecpp::TextAlignLeft,
                          ecpp::VerticalAlignTop);
    block.draw();
    // The line that starts at the rectangle's bottom edge is still drawn; the ones after it not.
    gfx_drawTextA(expected, 0xFFFF, 255, font, 0, 0, "a");
    gfx_drawTextA(expected, 0xFFFF, 255, font, 0, skip, "b");
    EXPECT_EQ(differences(), 0);
}

}  // namespace
