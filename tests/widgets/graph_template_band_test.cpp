// The template band drawn frame after frame, first directly, then recorded, then from its
// record, gives on every frame the band the graph draws: 255 lines of width 60 + 12 x the line
// width in 0xFFE0, line i from (120 + 4i, previous y) to (132 + 4i, y), y = max(4 (170 -
// 140 c / 255), width) with c point (scroll + i) mod 255 of the curve, the first from y =
// max(680, width); also when the curve, the line width or the scroll step changes.

#include "widgets/graph_template_band.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "gfx/image.h"
#include "gfx/line.h"

namespace {

void drawBand(image* target, const uint8_t* curve, int lineWidth, int scroll) {
    const int width = 60 + 12 * lineWidth;
    int prevY = std::max(680, width);
    for (int i = 0; i < 255; ++i) {
        const int c = curve[(scroll + i) % 255];
        const int y = std::max(4 * (170 - 140 * c / 255), width);
        gfx_drawAAline(target, 120 + 4 * i, prevY, 132 + 4 * i, y, 0xFFE0, width);
        prevY = y;
    }
}

// A background of stripes, so that every blend shows.
void fillStripes(image* frame, int phase) {
    uint16_t* pixels = gfx_imagePixels(frame);
    for (int i = 0; i < 1280 * 960; ++i) {
        pixels[i] = uint16_t(((i / 7 + phase) % 5) * 0x3186);
    }
}

TEST(TemplateBand, EveryFrameShowsTheBandOfItsCurveWidthAndScroll) {
    image* expected = gfx_createImage(1280, 960);
    image* drawn = gfx_createImage(1280, 960);
    uint8_t curve[256];
    std::mt19937 random(3);
    for (uint8_t& c : curve) {
        c = uint8_t(random());
    }
    struct Frame {
        int lineWidth;
        int scroll;
        bool newCurve;
    };
    const Frame frames[] = {{3, 0, false},  {3, 0, false},  {3, 0, false}, {3, 0, false},  // direct, record, replay
                            {3, 1, false},  {3, 1, false},  {3, 1, false},                 // scrolled one step
                            {10, 1, false}, {10, 1, false}, {10, 300, false},              // wider, scrolled over
                            {10, 300, true}, {10, 300, true}, {10, 300, false}};
    TemplateBand band;
    int phase = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(std::to_string(phase));
        if (f.newCurve) {
            curve[(f.scroll + 7) % 255] ^= 0x55;
        }
        fillStripes(expected, phase);
        fillStripes(drawn, phase);
        ++phase;
        drawBand(expected, curve, f.lineWidth, f.scroll % 255);
        band.draw(drawn, curve, f.lineWidth, f.scroll);
        EXPECT_EQ(std::memcmp(gfx_imagePixels(expected), gfx_imagePixels(drawn), 1280 * 960 * 2), 0);
    }
    gfx_destroyImage(expected);
    gfx_destroyImage(drawn);
}

}  // namespace
