#pragma once
// A back frame of our own, filled with one colour, and a clean device record for every test;
// what was there before is put back afterwards. The full 1280x960 frame by default; widget
// tests that draw at the frame's corner take a small one. Also where the glyphs of a text go,
// from the font's records, and a tap handed to an item.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ecpp/event_loop.h"
#include "ecpp/item.h"
#include "gfx/fill.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "host/touch_input.h"
#include "protocol/device_state.h"

constexpr uint16_t kBg = 0x2104;

class FrameTest : public testing::Test {
protected:
    explicit FrameTest(int width = 1280, int height = 960) : width(width), height(height) {}

    void SetUp() override {
        saved = __framebuffer[1];
        frame = gfx_createImage(width, height);
        __framebuffer[1] = frame;
        clear();
        kqdev_reset(&kqdev);
    }
    void TearDown() override {
        ecpp::globalLoop.timers.clear();
        __framebuffer[1] = saved;
        gfx_destroyImage(frame);
        kqdev_reset(&kqdev);
    }

    void clear(uint16_t colour = kBg) { gfx_fillColorA(frame, 0, 0, width - 1, height - 1, colour, 255); }
    uint16_t pixel(int x, int y) const { return gfx_imagePixels(frame)[y * width + x]; }

    // Pixels of the rectangle with exactly this colour / with any other colour than `colour`.
    int count(int x, int y, int w, int h, uint16_t colour) const {
        int n = 0;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                n += pixel(px, py) == colour;
            }
        }
        return n;
    }
    int countNot(int x, int y, int w, int h, uint16_t colour) const { return w * h - count(x, y, w, h, colour); }

    // The smallest rectangle holding every pixel of the area that is not `colour`; w = 0 when
    // there is none.
    rect inkBox(int x, int y, int w, int h, uint16_t colour) const {
        return boxWhere(x, y, w, h, [&](int px, int py) { return pixel(px, py) != colour; });
    }

    // A copy of the frame, and the smallest rectangle holding every pixel that differs from it
    // now (w = 0 when none does): what a drawing added to a reference drawing.
    std::vector<uint16_t> snapshot() const {
        return std::vector<uint16_t>(gfx_imagePixels(frame), gfx_imagePixels(frame) + width * height);
    }
    rect changedBox(const std::vector<uint16_t>& before) const {
        return boxWhere(0, 0, width, height,
                        [&](int px, int py) { return pixel(px, py) != before[size_t(py * width + px)]; });
    }

    // The box that the glyphs of `text` (ASCII) cover when it is drawn in `font` at (x, y), read
    // from the font's own glyph records, not drawn: where a text of the layout's choosing must
    // show. w = 0 for a text without ink.
    static rect textBox(const trueFont* font, int x, int y, const char* text) {
        int x1 = 1 << 20, y1 = 1 << 20, x2 = -(1 << 20), y2 = -(1 << 20);
        int pen = x;
        for (const char* c = text; *c != '\0'; ++c) {
            const uint8_t* record = gfx_fontGlyph(font, static_cast<unsigned char>(*c));
            if (record == nullptr) {
                continue;
            }
            const gfx_glyph g = gfx_glyphFields(record);
            if (g.width > 0 && g.height > 0) {
                const int left = pen + g.bearing;
                const int top = y + font->baselineShift + g.top;
                x1 = std::min(x1, left);
                y1 = std::min(y1, top);
                x2 = std::max(x2, left + g.width - 1);
                y2 = std::max(y2, top + g.height - 1);
            }
            pen += g.advance;
        }
        if (x2 < x1) {
            return rect{0, 0, 0, 0};
        }
        return rect{int16_t(x1), int16_t(y1), uint16_t(x2 - x1 + 1), uint16_t(y2 - y1 + 1)};
    }
    // A box as "x,y wxh", for comparisons that print what they found.
    static std::string boxText(rect r) {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
    }
    // Success when `ink` is the ink of the glyph boxes `glyphs`: inside them, each edge at most
    // one pixel in (a glyph's outermost row or column may hold no ink).
    static testing::AssertionResult inkFits(rect ink, rect glyphs) {
        const int dl = ink.x - glyphs.x, dt = ink.y - glyphs.y;
        const int dr = (glyphs.x + glyphs.w) - (ink.x + ink.w), db = (glyphs.y + glyphs.h) - (ink.y + ink.h);
        if (ink.w > 0 && glyphs.w > 0 && dl >= 0 && dl <= 1 && dt >= 0 && dt <= 1 && dr >= 0 && dr <= 1 && db >= 0 &&
            db <= 1) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "ink " << boxText(ink) << ", glyphs " << boxText(glyphs);
    }
    // The width that gfx_sizeText gives `text` in `font`: what a layout centres or right-aligns.
    static int textWidth(const trueFont* font, const char* text) {
        int w = 0;
        gfx_sizeText(font, &w, nullptr, text);
        return w;
    }

    // A press and a release at (x, y) handed to `item` as a screen hands the turn's touch events
    // to its elements; what they trigger is delivered with the item's deferred events.
    static void dispatchTap(ecpp::Item& item, int x, int y) {
        for (const ti_eventType type : {TI_PRESSED, TI_RELEASED}) {
            item.handleEvent(ti_event{type, 0, int16_t(x), int16_t(y), 0});
        }
    }

    template <class Marked>
    rect boxWhere(int x, int y, int w, int h, Marked marked) const {
        int x1 = x + w, y1 = y + h, x2 = -1, y2 = -1;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                if (marked(px, py)) {
                    x1 = std::min(x1, px);
                    x2 = std::max(x2, px);
                    y1 = std::min(y1, py);
                    y2 = std::max(y2, py);
                }
            }
        }
        if (x2 < 0) {
            return rect{0, 0, 0, 0};
        }
        return rect{int16_t(x1), int16_t(y1), uint16_t(x2 - x1 + 1), uint16_t(y2 - y1 + 1)};
    }

    int width;
    int height;
    image* frame = nullptr;
    image* saved = nullptr;
};
