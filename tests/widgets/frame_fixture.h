#pragma once
// A back frame of our own, filled with one colour, and a clean device record for every test;
// what was there before is put back afterwards. The full 1280x960 frame by default; widget
// tests that draw at the frame's corner take a small one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ecpp/event_loop.h"
#include "gfx/fill.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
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
