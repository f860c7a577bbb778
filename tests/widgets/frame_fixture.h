#pragma once
// A full 1280x960 back frame of our own, filled with one colour, and a clean device record for
// every test; what was there before is put back afterwards.

#include <gtest/gtest.h>

#include <cstdint>

#include "ecpp/event_loop.h"
#include "gfx/fill.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "protocol/device_state.h"

constexpr uint16_t kBg = 0x2104;

class FrameTest : public testing::Test {
protected:

    void SetUp() override {
        saved = __framebuffer[1];
        frame = gfx_createImage(1280, 960);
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

    void clear(uint16_t colour = kBg) { gfx_fillColorA(frame, 0, 0, 1279, 959, colour, 255); }
    uint16_t pixel(int x, int y) const { return gfx_imagePixels(frame)[y * 1280 + x]; }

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
        int x1 = x + w, y1 = y + h, x2 = -1, y2 = -1;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                if (pixel(px, py) != colour) {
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

    image* frame = nullptr;
    image* saved = nullptr;
};
