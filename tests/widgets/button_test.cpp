// Buttons on a small frame: the radius that fits the width (and stops at 0), the darker shade
// while pressed, the diagonal of the two-colour button, icon and label placement, the red tag,
// and the preset/custom switch in both positions.

#include "tests/rgb565_colours.h"
#include "widgets/button.h"

#include <gtest/gtest.h>

#include <memory>

#include "ecpp/object.h"
#include "frame_fixture.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "model/dorna_manager.h"
#include "widgets/preset_custom_button.h"

namespace {

constexpr uint16_t kBlue = 0x247D;
constexpr uint16_t kGreen = 0x07E0;

class Buttons : public FrameTest {
protected:
    Buttons() : FrameTest(320, 256) {}
};

TEST(ButtonRadius, HalvedUntilBelowHalfTheWidthAndNeverEndlessly) {
    struct Case {
        int radius, width, fitted;
    };
    const Case cases[] = {
        {40, 60, 20}, {40, 100, 40}, {40, 80, 20}, {200, 10, 3}, {255, 1, 0}, {255, 0, 0}, {7, -5, 0}, {0, 0, 0},
    };
    for (const Case c : cases) {
        EXPECT_EQ(button_fitRadius(uint8_t(c.radius), c.width), c.fitted) << c.radius << " in " << c.width;
    }
}

TEST_F(Buttons, TheReducedRadiusIsKeptForLaterFrames) {
    auto button = ecpp::makeShared<Button>(rect{10, 10, 60, 60}, kBlue, uint8_t(40), nullptr, 0xFFFF);
    button->draw();
    EXPECT_EQ(button->radius, 20);
    button->bound.w = 200;
    button->draw();
    EXPECT_EQ(button->radius, 20);

    // A button wholly left of the frame or right of it draws nothing and keeps its radius.
    auto away = ecpp::makeShared<Button>(rect{1281, 10, 60, 60}, kBlue, uint8_t(40), nullptr, 0xFFFF);
    away->draw();
    EXPECT_EQ(away->radius, 40);
    away->bound.x = -61;
    away->draw();
    EXPECT_EQ(away->radius, 40);
}

TEST_F(Buttons, OneColourNormalPressedAndInset) {
    auto button = ecpp::makeShared<Button>(rect{20, 20, 120, 80}, kBlue, uint8_t(16), nullptr, 0xFFFF);
    button->draw();
    EXPECT_EQ(count(40, 30, 80, 60, kBlue), 80 * 60);
    EXPECT_EQ(pixel(20, 60), kBlue);
    EXPECT_EQ(pixel(19, 60), kBg);
    EXPECT_EQ(pixel(21, 21), kBg);  // a rounded corner

    button->holding = true;
    button->draw();
    EXPECT_EQ(count(40, 30, 80, 60, 0x122E), 80 * 60);  // 4/35/29 halved: 2/17/14

    clear();
    button->holding = false;
    button->inset = 10;
    button->draw();
    EXPECT_EQ(pixel(29, 60), kBg);
    EXPECT_EQ(pixel(30, 60), kBlue);
    EXPECT_EQ(pixel(129, 60), kBlue);
    EXPECT_EQ(pixel(130, 60), kBg);
}

TEST_F(Buttons, TwoColoursSplitByTheDiagonalThroughTheCentre) {
    // 91 x 60 at the origin, square corners: columns of 30; the right one takes the 31st pixel.
    auto button = ecpp::makeShared<Button>(rect{0, 0, 91, 60}, kRed, kGreen, uint8_t(0));
    button->draw();
    const int cx = 45, cy = 30;
    EXPECT_EQ(count(0, 0, 30, 60, kRed), 30 * 60);
    EXPECT_EQ(count(60, 0, 31, 60, kGreen), 31 * 60);
    for (int y = 0; y < 60; ++y) {
        for (int x = 30; x < 60; ++x) {
            ASSERT_EQ(pixel(x, y), x + y < cx + cy ? kRed : kGreen) << x << "," << y;
        }
    }
    EXPECT_EQ(pixel(91, 30), kBg);

    button->holding = true;
    button->draw();
    EXPECT_EQ(pixel(5, 5), 0x7800);
    EXPECT_EQ(pixel(85, 55), 0x03E0);

    // Rounded: the outer corners only.
    clear();
    auto rounded = ecpp::makeShared<Button>(rect{0, 0, 90, 60}, kRed, kGreen, uint8_t(20));
    rounded->draw();
    EXPECT_EQ(pixel(0, 0), kBg);
    EXPECT_EQ(pixel(89, 59), kBg);
    EXPECT_EQ(pixel(29, 0), kRed);   // the left column's inner corner is square
    EXPECT_EQ(pixel(60, 59), kGreen);
}

TEST_F(Buttons, IconCentredAloneOrBesideTheEmptyLabel) {
    // image_icon_arrow_up_small is 88 x 84.
    for (const bool iconOnly : {true, false}) {
        SCOPED_TRACE(iconOnly ? "icon only" : "empty label");
        clear();
        auto button = ecpp::makeShared<Button>(rect{0, 0, 240, 160}, kBlue, uint8_t(16), image_icon_arrow_up_small, kRed);
        button->iconOnly = iconOnly;
        button->draw();
        const rect ink = inkBox(0, 0, 240, 160, kBlue);
        ASSERT_GT(ink.w, 0);
        EXPECT_GT(count(ink.x, ink.y, ink.w, ink.h, kRed), 100);
        // Horizontally centred either way (with an empty label the text width is 0).
        EXPECT_NEAR(ink.x + ink.w / 2.0, 120, 3);
        EXPECT_NEAR(ink.y + ink.h / 2.0, 80, 3);
    }
}

TEST_F(Buttons, NoIconAndIconOnlyDrawsJustTheButton) {
    auto button = ecpp::makeShared<Button>(std::string("Stop"), rect{0, 0, 240, 160}, kBlue, uint8_t(16), nullptr, 0xFFFF);
    button->iconOnly = true;
    button->draw();
    EXPECT_EQ(countNot(20, 20, 200, 120, kBlue), 0);
}

TEST_F(Buttons, LabelCentredAndTheIconFollowsIt) {
    auto label = ecpp::makeShared<Button>(std::string("Stop"), rect{0, 0, 240, 160}, kBlue, uint8_t(16), nullptr, 0xFFFF);
    label->draw();
    const rect text = inkBox(0, 0, 240, 160, kBlue);
    ASSERT_GT(text.w, 0);
    EXPECT_NEAR(text.x + text.w / 2.0, 120, 4);
    EXPECT_NEAR(text.y + text.h / 2.0, 80 + 8, 12);

    clear();
    auto both = ecpp::makeShared<Button>(std::string("Go"), rect{0, 0, 300, 160}, kBlue, uint8_t(16),
                                         image_icon_arrow_up_small, kRed);
    both->draw();
    // The icon stands right of the centred label.
    int red = 0;
    int leftmostRed = 300;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (pixel(x, y) == kRed) {
                ++red;
                leftmostRed = std::min(leftmostRed, x);
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(countNot(0, 0, leftmostRed, 160, kBlue), 0) << "no label left of the icon";
}

TEST_F(Buttons, TheRTagTurnsTheRestOfTheLabelRed) {
    auto button = ecpp::makeShared<Button>(std::string("Go \\RStop"), rect{0, 0, 300, 120}, kBlue, uint8_t(0),
                                           nullptr, 0xFFFF);
    button->draw();
    EXPECT_GT(count(0, 0, 300, 120, kRed), 20);
    EXPECT_GT(count(0, 0, 300, 120, 0xFFFF), 20);
}

class Switch : public FrameTest {
protected:
    Switch() : FrameTest(320, 256) {}
    void SetUp() override {
        FrameTest::SetUp();
        i18n_loadTranslationData("Preset Preset\nCustom Custom\n");
    }
    DornaManager model;
};

TEST_F(Switch, TrackKnobAndChevronByPosition) {
    struct Case {
        bool custom;
        uint16_t track;
        int trackProbeX, knobProbeX;  // inside the track, clear of the knob; inside the knob
        int chevronX;
    };
    auto probe = ecpp::makeShared<PresetCustomButton>(model, rect{0, 0, 280, 160});
    EXPECT_EQ(probe->labels[0], "PRESET");
    EXPECT_EQ(probe->labels[1], "CUSTOM");
    for (const Case c : {Case{false, 0x247D, 250, 20, 48}, Case{true, 0x8A57, 20, 260, 148}}) {
        SCOPED_TRACE(c.custom ? "custom" : "preset");
        clear();
        auto button = ecpp::makeShared<PresetCustomButton>(model, rect{10, 60, 280, 160});
        EXPECT_EQ(button->trackRect.x, 10);
        EXPECT_EQ(button->trackRect.w, 280);
        EXPECT_EQ(button->trackRect.h, 120);
        button->custom = c.custom;
        button->draw();
        EXPECT_EQ(pixel(10 + c.trackProbeX, 60 + 60), c.track);
        EXPECT_EQ(pixel(10 + c.knobProbeX, 60 + 100), 0x8410);
        EXPECT_EQ(pixel(10 + 140, 60 + 1), 0xC618);  // the outline along the top
        const rect chevron = inkBox(10 + c.chevronX, 60 + 16, 84, 84, 0x8410);
        ASSERT_GT(chevron.w, 0);
        EXPECT_GT(count(chevron.x, chevron.y, chevron.w, chevron.h, 0xFFFF), 50);
        // The label of the current position, above the track on the side opposite the knob.
        const rect label = inkBox(10, 16, 280, 44, kBg);
        ASSERT_GT(label.w, 0);
        EXPECT_EQ(label.x > 10 + 140, !c.custom);
    }
}

}  // namespace
