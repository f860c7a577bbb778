/*
 * Tests the helpers behind the header's indicators: the battery bar's rectangle, its step count
 * and the drawn gauge, plus the charging plus, the status row layout, the trigger state from
 * status bits and the bluetooth icon colour. Drawing tests use a TestCanvas filled with a known
 * background and check canvas.intact() before reading pixels. They then compare each pixel against
 * rectangles worked out in advance.
 */
#include "tests/rgb565_colours.h"
#include "widgets/header_indicators.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "gfx/blend.h"
#include "tests/gfx/test_canvas.h"

namespace {

// A background unlike black, white, red and the green, so every drawn pixel is told apart from it.
constexpr uint16_t kBg = 0x2104;
constexpr uint16_t kIndicatorGreen = 0x0400;

// Half-open bounds: x runs from r.x up to r.x + r.w - 1, and y likewise.
bool inside(int x, int y, rect r) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The gauge drawn with its reference point at (16, 80) of a small frame: body 8..55 x 16..95,
// nub 24..39 x 8..15, inside 12..51 x 20..91.
TEST(HeaderBattery, LevelBarRectangleAndColoursByLevelAndCharging) {
    struct Case {
        uint8_t level;
        bool charging;
        rect bar;
        uint16_t outline, fill;
    };
    // The bar keeps its bottom on row 87 and grows 4 rows per step from 8. Levels 0 and 7 give
    // height 8 from y 80, level 8 gives 12 from y 76, and level 100 gives 64 from y 24. Only level
    // 0 without charging fills red.
    const Case cases[] = {
        {0, false, {16, 80, 32, 8}, kWhite, kRed},     {0, true, {16, 80, 32, 8}, kIndicatorGreen, kIndicatorGreen},
        {7, false, {16, 80, 32, 8}, kWhite, kWhite},   {7, true, {16, 80, 32, 8}, kIndicatorGreen, kIndicatorGreen},
        {8, false, {16, 76, 32, 12}, kWhite, kWhite},  {8, true, {16, 76, 32, 12}, kIndicatorGreen, kIndicatorGreen},
        {100, false, {16, 24, 32, 64}, kWhite, kWhite}, {100, true, {16, 24, 32, 64}, kIndicatorGreen, kIndicatorGreen},
    };
    const int x = 16, y = 80;
    const rect nub{24, 8, 16, 8};
    const rect body{8, 16, 48, 80};
    const rect in{12, 20, 40, 72};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "level " << int(k.level) << " charging " << k.charging);
        const rect bar = header_batteryLevelRect(x, y, k.level);
        EXPECT_EQ(bar.x, k.bar.x);
        EXPECT_EQ(bar.y, k.bar.y);
        EXPECT_EQ(bar.w, k.bar.w);
        EXPECT_EQ(bar.h, k.bar.h);

        TestCanvas canvas(64, 100, kBg);
        header_drawBattery(canvas.get(), x, y, k.level, k.charging, HEADER_BATTERY_OUTLINE, HEADER_BATTERY_FILL, 255);
        ASSERT_TRUE(canvas.intact());
        int wrong = 0;
        for (int py = 0; py < 100; ++py) {
            for (int px = 0; px < 64; ++px) {
                const uint16_t got = canvas.at(px, py);
                uint16_t want = kBg;
                if (inside(px, py, in)) {
                    // Inside the body the bar's pixels take the fill and the rest of the inside
                    // stays black.
                    want = inside(px, py, k.bar) ? k.fill : 0x0000;
                } else if (inside(px, py, nub)) {
                    want = k.outline;
                } else if (inside(px, py, body)) {
                    // The frame, apart from the anti-aliased corners.
                    const bool corner = (px < 16 || px > 47) && (py < 24 || py > 87);
                    if (corner) {
                        continue;
                    }
                    want = k.outline;
                }
                wrong += got != want;
            }
        }
        EXPECT_EQ(wrong, 0);
        // The corners are rounded: the body's corner pixel stays background.
        EXPECT_EQ(canvas.at(8, 16), kBg);
        EXPECT_EQ(canvas.at(55, 95), kBg);
    }
}

TEST(HeaderBattery, BarHeightStepsAtEveryFractionOfSevenFiftieths) {
    // The table fits floor(level x 7 / 50): 7 x 7 = 49 gives 0, 8 x 7 = 56 gives 1, 99 x 7 = 693
    // gives 13, 100 x 7 = 700 gives 14.
    const std::pair<int, int> steps[] = {{0, 0}, {7, 0}, {8, 1}, {14, 1}, {15, 2}, {50, 7}, {99, 13}, {100, 14}};
    for (auto [level, n] : steps) {
        EXPECT_EQ(header_batterySteps(uint8_t(level)), n) << level;
    }
}

TEST(HeaderBattery, ChargingPlusIsTwoWhiteStrokesWithSoftEdges) {
    // Reference point (8, 60): horizontal stroke 12..32 x 19..27, vertical 20..28 x 8..28.
    TestCanvas canvas(48, 64, kIndicatorGreen);
    header_drawChargingPlus(canvas.get(), 8, 60, 255);
    ASSERT_TRUE(canvas.intact());
    const rect horizontal{12, 19, 21, 9};
    const rect vertical{20, 8, 9, 21};
    int changed = 0;
    for (int py = 0; py < 64; ++py) {
        for (int px = 0; px < 48; ++px) {
            const bool in = inside(px, py, horizontal) || inside(px, py, vertical);
            if (!in) {
                EXPECT_EQ(canvas.at(px, py), kIndicatorGreen) << px << "," << py;
            }
            changed += canvas.at(px, py) != kIndicatorGreen;
        }
    }
    // The union of two 21 x 9 strokes less their 9 x 9 overlap: 189 + 189 - 81 = 297 pixels.
    EXPECT_EQ(changed, 21 * 9 + 9 * 21 - 9 * 9);
    const uint16_t half = gfx_blendRGB565(kIndicatorGreen, kWhite, 128);
    const uint16_t quarter = gfx_blendRGB565(kIndicatorGreen, kWhite, 64);
    EXPECT_EQ(canvas.at(24, 23), kWhite);   // the crossing
    EXPECT_EQ(canvas.at(14, 23), kWhite);   // inside the horizontal stroke
    EXPECT_EQ(canvas.at(24, 10), kWhite);   // inside the vertical stroke
    // Stroke edges blend white in at 128 and corners at 64, giving the soft edges.
    EXPECT_EQ(canvas.at(14, 19), half);     // top edge of the horizontal stroke
    EXPECT_EQ(canvas.at(12, 23), half);     // its left edge
    EXPECT_EQ(canvas.at(32, 23), half);     // its right edge
    EXPECT_EQ(canvas.at(24, 8), half);      // top edge of the vertical stroke
    EXPECT_EQ(canvas.at(12, 19), quarter);  // a corner
    EXPECT_EQ(canvas.at(24, 19), kWhite);   // an edge of one stroke inside the other
}

TEST(HeaderBattery, ChargingPlusIsClippedToTheFrame) {
    TestCanvas canvas(16, 16, kBg);
    header_drawChargingPlus(canvas.get(), -10, 40, 255);  // strokes at -6..14 x -1..7 and 2..10 x -12..8
    EXPECT_TRUE(canvas.intact());
    // (5,3) lies inside both strokes, so it is full white even with most of the plus off the
    // frame.
    EXPECT_EQ(canvas.at(5, 3), kWhite);
    EXPECT_EQ(canvas.at(15, 15), kBg);
}

TEST(HeaderStatusRow, PositionsBySdCardTriggerStateAndLock) {
    struct Case {
        bool sd;
        int rbs;
        bool lock;
        int sdX;
        bool trigger;
        uint16_t triggerColour;
        int lockX;
    };
    // Any nonzero trigger state shows the trigger and moves the SD card from 1020 to 960. The lock
    // goes 108 left of a shown card, else onto its place. Both x values are reported even when the
    // icon is hidden.
    const Case cases[] = {
        {true, 0, true, 1020, false, 0, 912},        {false, 0, true, 1020, false, 0, 1020},
        {true, 0, false, 1020, false, 0, 912},       {false, 0, false, 1020, false, 0, 1020},
        {true, 1, true, 960, true, 0x8410, 852},     {false, 1, true, 960, true, 0x8410, 960},
        {true, 2, true, 960, true, 0xFFFF, 852},     {false, 2, false, 960, true, 0xFFFF, 960},
        {true, 3, false, 960, true, 0xF800, 852},    {false, 3, true, 960, true, 0xF800, 960},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sd " << k.sd << " rbs " << k.rbs << " lock " << k.lock);
        const HeaderStatusRow row = header_statusRow(k.sd, k.rbs, k.lock, rect{960, 24, 64, 96});
        EXPECT_EQ(row.sdCardVisible, k.sd);
        EXPECT_EQ(row.sdCardX, k.sdX);
        EXPECT_EQ(row.sdCardY, 24);
        EXPECT_EQ(row.triggerVisible, k.trigger);
        if (k.trigger) {
            EXPECT_EQ(row.triggerColour, k.triggerColour);
        }
        EXPECT_EQ(row.lockVisible, k.lock);
        EXPECT_EQ(row.lockX, k.lockX);
        EXPECT_EQ(row.lockY, 4);
    }
}

TEST(HeaderStatusRow, TriggerStateIsTheLowTwoStatusBits) {
    EXPECT_EQ(header_rbsState(0x00), 0);
    EXPECT_EQ(header_rbsState(0x0B), 3);  // charging bit 3 set as well
    EXPECT_EQ(header_rbsState(0xFE), 2);
}

TEST(BluetoothIndicatorColour, ByStatus) {
    // Status 0 gives grey and 2 gives 0x35FE, while 1, 3 and 7 all give white.
    const std::pair<int, uint16_t> cases[] = {{0, 0x8410}, {1, 0xFFFF}, {2, 0x35FE}, {3, 0xFFFF}, {7, 0xFFFF}};
    for (auto [status, colour] : cases) {
        EXPECT_EQ(bluetooth_iconColour(status), colour) << status;
    }
}

}  // namespace
