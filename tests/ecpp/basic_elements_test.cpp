/*
 * Tests for the basic drawable elements. Each test points framebuffer slot 1 at a fresh 400 by 300
 * image and builds a rounded rectangle, inline callback element, text element, image element or
 * text block, usually under a parent Item. It then calls draw() and reads the pixels back. A zero
 * pixel is the cleared black background, so ink scans and equality checks show where and in what
 * colour an element landed. Expected positions are the parent's bound offset plus the element's
 * own, and expected colours come from the gfx blend and alpha helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ecpp/image_element.h"
#include "ecpp/inline_ui_element.h"
#include "ecpp/rounded_rect.h"
#include "ecpp/text_block.h"
#include "ecpp/text_element.h"
#include "gfx/blend.h"
#include "gfx/fonts.h"
#include "gfx/image.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"

namespace {

class BasicElements : public testing::Test {
protected:
    // Keeps whatever was in framebuffer slot 1 so TearDown can put it back; every draw in these
    // tests goes to that slot.
    void SetUp() override {
        saved = __framebuffer[1];
        frame = gfx_createImage(400, 300);
        __framebuffer[1] = frame;
    }
    void TearDown() override {
        // The slot is restored before the test image is destroyed, so nothing is left pointing at
        // freed pixels.
        __framebuffer[1] = saved;
        gfx_destroyImage(frame);
    }
    // Row-major index into the test frame with no bounds check, so callers must stay inside 400 by
    // 300.
    uint16_t pixel(int x, int y) const { return gfx_imagePixels(frame)[y * frame->width + x]; }
    // Topmost row with any non-black pixel, or -1.
    int topmostInk() const {
        for (int y = 0; y < frame->height; ++y) {
            for (int x = 0; x < frame->width; ++x) {
                if (pixel(x, y) != 0) {
                    return y;
                }
            }
        }
        return -1;
    }
    void clear() { std::fill(gfx_imagePixels(frame), gfx_imagePixels(frame) + frame->width * frame->height, 0); }
    // Leftmost column with any non-black pixel, or -1.
    int leftmostInk() const {
        for (int x = 0; x < frame->width; ++x) {
            for (int y = 0; y < frame->height; ++y) {
                if (pixel(x, y) != 0) {
                    return x;
                }
            }
        }
        return -1;
    }
    image* frame = nullptr;
    image* saved = nullptr;
};

TEST_F(BasicElements, RoundedRectPositionColourAndAlpha) {
    struct Case {
        uint8_t parentOpacity;
        uint8_t ownOpacity;
        bool hidden;
        uint16_t inside;
    };
    // The inside colour is red 0xF800 blended over the black background by the product of the
    // parent's and the box's opacity; a hidden box leaves the background untouched.
    const Case cases[] = {
        {255, 255, false, 0xF800},
        {128, 255, false, gfx_blendRGB565(0, 0xF800, gfx_alphaProduct(128, 255))},
        {128, 128, false, gfx_blendRGB565(0, 0xF800, gfx_alphaProduct(128, 128))},
        {255, 255, true, 0x0000},
    };
    for (const Case& c : cases) {
        std::fill(gfx_imagePixels(frame), gfx_imagePixels(frame) + frame->width * frame->height, 0);
        ecpp::Item parent;
        parent.bound = {10, 5, 100, 50};
        parent.opacity = c.parentOpacity;
        // The box sits at the parent's origin plus its own. That gives x from 10 + 4 = 14 to 14 +
        // 20 - 1 = 33 and y from 5 + 6 = 11 to 11 + 10 - 1 = 20, so (14,11) and (33,20) are its
        // corners and columns 13 and 34 and row 21 are just outside.
        auto box = ecpp::makeShared<ecpp::RoundedRect>(rect{4, 6, 20, 10}, 0xF800, 0);
        box->opacity = c.ownOpacity;
        box->setHidden(c.hidden);
        parent.addItem(box);
        box->draw();
        EXPECT_EQ(pixel(14, 11), c.inside);
        EXPECT_EQ(pixel(33, 20), c.inside);
        EXPECT_EQ(pixel(13, 11), 0);  // left of it
        EXPECT_EQ(pixel(34, 20), 0);  // right of it
        EXPECT_EQ(pixel(14, 21), 0);  // below it
    }
}

TEST_F(BasicElements, InlineElementGetsItsAbsolutePositionAndAlpha) {
    ecpp::Item parent;
    parent.bound = {30, 40, 0, 0};
    parent.opacity = 128;
    std::vector<int> calls;
    // The callback records the absolute position, parent (30,40) plus (5,6) = (35,46), and
    // receives the parent's opacity 128 as its alpha.
    auto inlineElement = ecpp::makeShared<ecpp::InlineUIElement>(5, 6, [&](int x, int y, uint8_t alpha) {
        calls.insert(calls.end(), {x, y, alpha});
    });
    parent.addItem(inlineElement);
    inlineElement->draw();
    EXPECT_EQ(calls, (std::vector<int>{35, 46, 128}));
    // An inline element takes up no space of its own.
    EXPECT_EQ(inlineElement->bound.w, 0);
    EXPECT_EQ(inlineElement->bound.h, 0);
    auto empty = ecpp::makeShared<ecpp::InlineUIElement>(5, 6, nullptr);
    empty->draw();  // nothing to call
}

TEST_F(BasicElements, OneLineTextIsSizedFromItsTextAndAligned) {
    const char* text = "Hi";
    int tw = 0;
    int th = 0;
    // Reference size measured the same way the element sizes itself, so bound w and h must match
    // it exactly.
    gfx_sizeText(font_segoe_14, &tw, &th, text);
    ASSERT_GT(tw, 0);
    ecpp::TextElement probe(text, font_segoe_14, 0xFFFF, ecpp::TextAlignLeft);
    EXPECT_EQ(probe.bound.w, tw);
    EXPECT_EQ(probe.bound.h, th);
    probe.bound.x = 10;
    probe.draw();
    // Gap between the bound's left edge and the first inked column, which comes from the glyphs
    // themselves; every later expectation adds it so that only the alignment offset is compared.
    const int leftInk = leftmostInk() - 10;
    ASSERT_GE(leftInk, 0);

    struct Case {
        ecpp::TextAlign align;
        int extraWidth;
        int offset;
    };
    // offset is where the text starts inside a bound tw + extraWidth wide. For a text 15 wide,
    // centring in 85 gives 42 - 7 = 35 and centring in 86 gives 43 - 7 = 36, so the odd extra
    // width checks the truncation.
    const Case cases[] = {
        {ecpp::TextAlignLeft, 70, 0},
        {ecpp::TextAlignRight, 70, 70},
        // (w / 2) - (tw / 2), each half truncated.
        {ecpp::TextAlignCenter, 70, (tw + 70) / 2 - tw / 2},
        {ecpp::TextAlignCenter, 71, (tw + 71) / 2 - tw / 2},
    };
    for (const Case& c : cases) {
        std::fill(gfx_imagePixels(frame), gfx_imagePixels(frame) + frame->width * frame->height, 0);
        ecpp::TextElement element(text, font_segoe_14, 0xFFFF, c.align);
        element.bound.x = 10;
        element.bound.w = uint16_t(tw + c.extraWidth);
        element.draw();
        EXPECT_EQ(leftmostInk(), 10 + leftInk + c.offset) << int(c.align) << " +" << c.extraWidth;
    }
}

TEST_F(BasicElements, ImageElementOwnColoursOrMask) {
    image* picture = gfx_createImage(3, 2);
    uint16_t* p = gfx_imagePixels(picture);
    const uint16_t colours[6] = {0xFFFF, 0x1234, 0x07E0, 0xF81F, 0x0000, 0xFFFF};
    std::copy(colours, colours + 6, p);
    struct Case {
        uint16_t colour;
        uint16_t atOrigin;  // pixel (0, 0) of the picture
        uint16_t atSecond;  // pixel (1, 0)
    };
    // A white colour keeps the picture's own pixels; any other colour is ANDed into them, so
    // 0xFFFF becomes 0xF800 and 0x1234 becomes 0x1000.
    const Case cases[] = {{0xFFFF, 0xFFFF, 0x1234}, {0xF800, 0xF800, 0x1234 & 0xF800}};
    for (const Case& c : cases) {
        std::fill(gfx_imagePixels(frame), gfx_imagePixels(frame) + frame->width * frame->height, 0);
        ecpp::Item parent;
        parent.bound = {20, 10, 0, 0};
        auto element = ecpp::makeShared<ecpp::ImageElement>(picture, c.colour);
        // Drawn at parent (20,10) plus (3,4), so picture pixel (0,0) lands on frame (23,14) and
        // (1,0) on (24,14), while (22,14) must stay black.
        element->bound.x = 3;
        element->bound.y = 4;
        EXPECT_EQ(element->bound.w, 3);
        EXPECT_EQ(element->bound.h, 2);
        parent.addItem(element);
        element->draw();
        EXPECT_EQ(pixel(23, 14), c.atOrigin);
        EXPECT_EQ(pixel(24, 14), c.atSecond);
        EXPECT_EQ(pixel(22, 14), 0);
    }
    // A null picture gives a zero width, and draw only has to return.
    ecpp::ImageElement none(nullptr, 0xFFFF);
    EXPECT_EQ(none.bound.w, 0);
    none.draw();
    gfx_destroyImage(picture);
}

// One line's height at the given percent of the larger of the font's height and lineHeight, with
// integer truncation, matching how the expected text heights below are built.
int lineSkipOf(const trueFont* font, int percent) {
    return std::max<int>(font->height, font->lineHeight) * percent / 100;
}

TEST_F(BasicElements, WrappedTextIsSizedFromItsLines) {
    int wordWidth = 0;
    gfx_sizeText(font_segoe_14, &wordWidth, nullptr, "Wide");
    // Each word is wider than half the width: one word a line.
    ecpp::TextElement element("Wide Wide Wide", font_segoe_14, 0xFFFF, ecpp::TextAlignLeft, wordWidth + 8);
    EXPECT_EQ(element.bound.w, wordWidth + 8);
    EXPECT_EQ(element.bound.h, 3 * lineSkipOf(font_segoe_14, 90));
    // A width of 300 fits the word on one line, and the height is one line skip rather than the
    // measured text height.
    ecpp::TextElement oneLine("Wide", font_segoe_14, 0xFFFF, ecpp::TextAlignLeft, 300);
    EXPECT_EQ(oneLine.bound.h, lineSkipOf(font_segoe_14, 90));
}

TEST_F(BasicElements, WrappedTextFadesWithItsOwnOpacityOneLineWithItsParents) {
    struct Case {
        int width;
        bool followsParent;
    };
    // Width 0 makes a one-line text, which fades with its parent. Width 200 makes a wrapped text,
    // which ignores the parent's opacity, so its two shots are identical.
    for (const Case c : {Case{0, true}, Case{200, false}}) {
        std::vector<uint16_t> shots[2];
        for (int i = 0; i < 2; ++i) {
            clear();
            ecpp::Item parent;
            parent.opacity = i == 0 ? 255 : 100;
            auto text = ecpp::makeShared<ecpp::TextElement>("Ab", font_segoe_14, 0xFFFF, ecpp::TextAlignLeft, c.width);
            parent.addItem(text);
            text->draw();
            shots[i].assign(gfx_imagePixels(frame), gfx_imagePixels(frame) + frame->width * frame->height);
        }
        EXPECT_EQ(shots[0] != shots[1], c.followsParent) << c.width;
        // The opaque shot must contain pure white pixels, so an all-black frame cannot pass the
        // comparison.
        EXPECT_NE(std::count(shots[0].begin(), shots[0].end(), 0xFFFF), 0);
    }
}

TEST_F(BasicElements, TextBlockVerticalAlignment) {
    ecpp::TextBlock probe(rect{0, 0, 100, 40}, "Ab", font_segoe_14, 0xFFFF, ecpp::TextAlignCenter,
                          ecpp::VerticalAlignTop);
    // One unwrapped line at 100 percent line skip, the height that vertical alignment centres or
    // pushes to the bottom.
    const int th = lineSkipOf(font_segoe_14, 100);
    probe.bound.y = 10;
    probe.draw();
    // Gap between the block's top and its first inked row, measured once with top alignment and
    // reused as a constant.
    const int inkBelowTop = topmostInk() - 10;
    ASSERT_GE(inkBelowTop, 0);
    struct Case {
        ecpp::VerticalAlign align;
        int height;
        int shift;
    };
    // shift is how far the text moves down from the block's top. With th 20, middle in 40 is 10
    // and bottom is 20. In a block 4 high, middle is (4 - 20) / 2 = -8, which puts the text above
    // the block.
    const Case cases[] = {
        {ecpp::VerticalAlignTop, 40, 0},
        {ecpp::VerticalAlignMiddle, 40, (40 - th) / 2},
        {ecpp::VerticalAlignBottom, 40, 40 - th},
        // Taller than its bound: moves up by half the excess.
        {ecpp::VerticalAlignMiddle, 4, (4 - th) / 2},
    };
    for (const Case& c : cases) {
        clear();
        ecpp::TextBlock block(rect{0, 120, 100, uint16_t(c.height)}, "Ab", font_segoe_14, 0xFFFF, ecpp::TextAlignCenter,
                              c.align);
        block.draw();
        EXPECT_EQ(topmostInk(), 120 + c.shift + inkBelowTop) << int(c.align) << " h " << c.height;
    }
    clear();
    ecpp::TextBlock hidden(rect{0, 0, 100, 40}, "Ab", font_segoe_14, 0xFFFF, ecpp::TextAlignCenter,
                           ecpp::VerticalAlignTop);
    hidden.setHidden(true);
    hidden.draw();
    // A hidden block inks no row at all.
    EXPECT_EQ(topmostInk(), -1);
}

}  // namespace
