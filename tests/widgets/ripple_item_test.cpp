// The ripple animation on an injected clock: spawn interval by frequency (never wrapping),
// the lifetime of a ripple by its range, radii that saturate, a bounded list, and where a band
// is drawn.

#include "widgets/ripple_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ecpp/object.h"

#include "frame_fixture.h"

namespace {

// Four channels, vertical bands; channel k's figure at (60 + 100k, 120), current 50 mA.
std::shared_ptr<RippleItem> fourChannelItem(uint16_t hz, uint16_t us = 200) {
    auto item = ecpp::makeShared<RippleItem>(4, RIPPLE_VERTICAL);
    item->configureRipples(std::vector<int>{60, 160, 260, 360}, std::vector<int>{120, 120, 120, 120},
                          std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0xFFFF}, std::vector<int>{50, 50, 50, 50}, hz,
                          us, true);
    return item;
}

TEST(Ripples, SpawnIntervalFollowsTheFrequencyAndNeverWraps) {
    struct Case {
        uint16_t hz;
        uint32_t interval;
    };
    // 525 - 4 f ms, but never less than the minimum (high frequencies would go negative).
    for (const Case c : {Case{1, 521}, Case{25, 425}, Case{125, 25}, Case{131, 25}, Case{200, 25}, Case{65535, 25}}) {
        SCOPED_TRACE(c.hz);
        auto held = fourChannelItem(c.hz);
        RippleItem& item = *held;
        const uint32_t start = 0xFFFFFF00u;  // across the clock's wrap
        item.step(start);
        EXPECT_EQ(item.ripples.size(), 4u);  // at once: one ripple per channel
        item.step(start + c.interval - 1);
        EXPECT_LE(item.ripples.size(), 4u);
        item.ripples.clear();
        item.step(start + c.interval - 1);
        EXPECT_TRUE(item.ripples.empty());
        item.step(start + c.interval);
        EXPECT_EQ(item.ripples.size(), 4u);
    }
}

TEST(Ripples, ARippleLivesUntilItPassesItsRange) {
    // 20 Hz: radius grows 1 per ms; vertical range 165 -> removed beyond 673.
    auto held = fourChannelItem(20);
    RippleItem& item = *held;
    item.step(1000);
    const RippleItem::ripple* first = &item.ripples.back();
    EXPECT_EQ(first->radius, 0);
    item.step(1000 + 445);  // the next spawn
    EXPECT_EQ(item.ripples.size(), 8u);
    EXPECT_EQ(item.ripples.back().radius, 445);
    item.step(1000 + 673);
    EXPECT_EQ(item.ripples.size(), 8u);
    EXPECT_EQ(item.ripples.back().radius, 673);
    item.step(1000 + 674);
    EXPECT_EQ(item.ripples.size(), 4u);
    EXPECT_EQ(item.ripples.back().radius, 674 - 445);

    // Horizontal bands travel further: 255 * 4.08.
    RippleItem wide(1, RIPPLE_HORIZONTAL);
    wide.configureRipples(std::vector<int>{640}, std::vector<int>{432}, std::vector<uint16_t>{0xF800},
                          std::vector<int>{20}, 20, 200, true);
    wide.step(0);
    wide.step(1040);
    ASSERT_FALSE(wide.ripples.empty());
    EXPECT_EQ(wide.ripples.back().radius, 1040);
    wide.step(1041);
    EXPECT_NE(wide.ripples.back().radius, 1041);
}

TEST(Ripples, RadiiSaturateAndTheListIsBounded) {
    auto held = fourChannelItem(200);
    RippleItem& item = *held;
    item.verticalRange = 100000;  // nothing ever travels out of range
    uint32_t now = 5;
    for (int i = 0; i < 200; ++i) {
        item.step(now);
        now += RippleItem::MIN_SPAWN_INTERVAL;
    }
    EXPECT_EQ(item.ripples.size(), RippleItem::MAX_RIPPLES);
    item.step(now + 3'000'000'000u);
    for (const auto& r : item.ripples) {
        if (r.radius != 0) {
            EXPECT_EQ(r.radius, 65535);
        }
    }
}

TEST(Ripples, WidthAndStrengthStayInTheirBytes) {
    RippleItem item(2, RIPPLE_VERTICAL);
    item.configureRipples(std::vector<int>{0, 0}, std::vector<int>{0, 0}, std::vector<uint16_t>{1, 2},
                          std::vector<int>{5000, -30}, 10, 65535, true);
    item.step(1);
    ASSERT_EQ(item.ripples.size(), 2u);
    const RippleItem::ripple& second = item.ripples.front();
    const RippleItem::ripple& first = item.ripples.back();
    EXPECT_EQ(first.width, 255);
    EXPECT_EQ(first.strength[0], 255);
    EXPECT_EQ(first.strength[1], 0);
    EXPECT_EQ(second.strength[1], 0);

    RippleItem one(1, RIPPLE_HORIZONTAL);
    one.configureRipples(std::vector<int>{0}, std::vector<int>{0}, std::vector<uint16_t>{1}, std::vector<int>{42}, 10,
                         200, true);
    one.step(1);
    EXPECT_EQ(one.ripples.front().strength[0], 42 / 5);  // one channel: current / 5
    EXPECT_EQ(one.ripples.front().width, 200 / 2 / 25);
}

TEST(Ripples, NothingStepsWhileTheStimulationIsOff) {
    auto held = fourChannelItem(20);
    RippleItem& item = *held;
    item.stimActive = false;
    item.step(10);
    item.step(2000);
    EXPECT_TRUE(item.ripples.empty());
    item.stimActive = true;
    item.step(2010);  // no jump by the time spent off
    ASSERT_EQ(item.ripples.size(), 4u);
    item.step(2020);
    EXPECT_EQ(item.ripples.back().radius, 10);
}

class RippleFrame : public FrameTest {
protected:
    RippleFrame() : FrameTest(480, 256) {}
};

TEST_F(RippleFrame, VerticalBandsAboveAndBelowTheFigure) {
    RippleItem item(1, RIPPLE_VERTICAL);
    item.configureRipples(std::vector<int>{200}, std::vector<int>{128}, std::vector<uint16_t>{0xFFFF},
                          std::vector<int>{50}, 20, 200, true);
    item.step(0);
    item.step(100);  // radius 100: t = 40, band 16 high, half width 4 * 10 + 7
    clear(0x0000);
    item.paint(frame, 255);
    // The upper band: y 72 .. 88; the lower one 40 below the centre: y 152 .. 168, partly under
    // the disc.
    EXPECT_NE(pixel(200, 80), 0x0000);
    EXPECT_NE(pixel(244, 160), 0x0000);
    EXPECT_NE(pixel(200 + 46, 80), 0x0000);
    EXPECT_EQ(pixel(200 + 49, 80), 0x0000);
    EXPECT_EQ(pixel(200, 60), 0x0000);
    // One channel: a disc of radius 40 marks the centre.
    EXPECT_EQ(pixel(200, 128), 0xFFFF);
    EXPECT_EQ(pixel(200 + 45, 128), 0x0000);

    // The lower band follows its flag.
    clear(0x0000);
    item.disableLowerRipples();
    item.paint(frame, 255);
    EXPECT_EQ(pixel(244, 160), 0x0000);
    EXPECT_NE(pixel(200, 80), 0x0000);
}

}  // namespace
