/*
 * Checks what a HeaderElement and a BluetoothIndicator draw into the fixture's frame. It does this
 * by counting pixels of one colour in a rectangle, by finding the box of pixels unlike a colour,
 * or by comparing against a frame built from the same icons. The Header fixture builds each header
 * from its own level, charging, sdCard and locked fields, so a test sets them before make() and
 * may change level and charging between draws. The link indicator follows the fixture's connected
 * flag, and the trigger icon follows kqdev.statusBits. Frame positions are four times the rects
 * passed in, as the indicator's bound checks show.
 */
#include "tests/rgb565_colours.h"
#include "widgets/header_element.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ecpp/object.h"
#include "frame_fixture.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "link/link_state.h"
#include "widgets/bluetooth_indicator.h"

namespace {

// The colour the outline, nub and bar all take while charging.
constexpr uint16_t kHeaderGreen = 0x0400;

class Header : public FrameTest {
protected:
    // Resets connected before the base teardown, because the link indicator reads this flag and a
    // test that sets it would leave later headers drawn as connected.
    void TearDown() override {
        connected = false;
        FrameTest::TearDown();
    }

    // Builds a header over the 160 x 32 bar at the origin from the fixture's fields; passing a
    // null icon gives the bar whose width stays at the full 640.
    std::shared_ptr<HeaderElement> make(const std::string& title, const image* icon = image_icon_arrow_circle_left,
                                        int offset = 10) {
        return ecpp::makeShared<HeaderElement>(level, charging, sdCard, locked, title, rect{0, 0, 160, 32}, icon,
                                               font_segoe_12, offset);
    }

    // Level 50 gives a gauge neither empty nor full, so tests set it only when the level matters.
    uint8_t level = 50;
    uint8_t charging = 0;
    bool sdCard = false;
    bool locked = false;
};

// At level 0 the bar is a 32 x 8 stub on rows 80..87; the inside rows 20..79 above it stay black.
TEST_F(Header, EmptyBatteryShowsARedStubInAWhiteBody) {
    level = 0;
    auto header = make("Settings");
    header->draw();
    EXPECT_EQ(count(1200, 80, 32, 8, kRed), 32 * 8);
    EXPECT_EQ(count(1196, 20, 40, 60, 0x0000), 40 * 60);  // the black inside above the stub
    EXPECT_EQ(count(1192, 24, 4, 64, kWhite), 4 * 64);    // the body's left side
    EXPECT_EQ(count(1208, 8, 16, 8, kWhite), 16 * 8);     // the nub
    EXPECT_EQ(header->shownBatteryLevel, 0);
}

// At level 100 the bar fills the inside from row 24, so the plus lies on green and the bar is
// checked in the parts below and left of it.
TEST_F(Header, FullBatteryWhileChargingIsGreenWithAWhitePlus) {
    level = 100;
    charging = 1;
    auto header = make("Settings");
    header->draw();
    EXPECT_EQ(count(1192, 24, 4, 64, kHeaderGreen), 4 * 64);
    EXPECT_EQ(count(1208, 8, 16, 8, kHeaderGreen), 16 * 8);
    EXPECT_EQ(count(1200, 49, 32, 39, kHeaderGreen), 32 * 39);  // the bar below the plus
    EXPECT_EQ(count(1200, 24, 4, 64, kHeaderGreen), 4 * 64);    // the bar left of the plus
    EXPECT_EQ(count(1205, 40, 19, 7, kWhite), 19 * 7);    // the plus: its bar across
    EXPECT_EQ(count(1213, 29, 7, 19, kWhite), 7 * 19);    // and its bar upright
    EXPECT_EQ(count(1196, 20, 40, 4, 0x0000), 40 * 4);    // black above the full bar

    // The level is read through the reference on every frame.
    level = 0;
    // Clearing charging along with the level turns the outline back to white and the stub to red,
    // as in the empty case.
    charging = 0;
    header->draw();
    EXPECT_EQ(count(1200, 80, 32, 8, kRed), 32 * 8);
    EXPECT_EQ(count(1192, 24, 4, 64, kWhite), 4 * 64);
}

TEST_F(Header, ChargingIconModeDrawsTheIconInsteadOfThePlus) {
    level = 0;
    charging = 1;
    auto header = make("Settings");
    header->setChargingDisplayModeToIcon();
    header->draw();
    // Without the plus the bar's crossing point stays black; the icon lies within 1208..1223 x 40..67.
    EXPECT_EQ(pixel(1206, 43), 0x0000);
    // The box searched stops at row 79, above the level-0 stub, so its non-black pixels are the
    // charging icon alone.
    const rect ink = inkBox(1196, 20, 40, 60, 0x0000);
    ASSERT_GT(ink.w, 0);
    EXPECT_GE(ink.x, 1208);
    EXPECT_LE(ink.x + ink.w, 1224);
    EXPECT_GE(ink.y, 40);
}

// The status area left of the link indicator as it should look: the lock first, then the SD
// card and the trigger above it.
image* expectedStatusArea(int lockX, int sdX, int triggerColour) {
    // Draws the background, then each icon at full opacity. A negative position leaves that icon
    // out. Colour 0xFFFF blits the trigger with its own pixels, and any other non-negative colour
    // blits it masked in that colour.
    image* expected = gfx_createImage(1280, 960);
    gfx_fillColorA(expected, 0, 0, 1279, 959, kBg, 255);
    if (lockX >= 0) {
        gfx_blit_alpha(image_icon_lock, lockX, 4, expected, 255);
    }
    if (sdX >= 0) {
        gfx_blit_alpha(image_sdcard, sdX, 24, expected, 255);
    }
    if (triggerColour == 0xFFFF) {
        gfx_blit_alpha(image_trigger, 1072, 16, expected, 255);
    } else if (triggerColour >= 0) {
        gfx_blit_masked_alpha(image_trigger, 1072, 16, expected, uint16_t(triggerColour), 255);
    }
    return expected;
}

TEST_F(Header, StatusRowBySdCardTriggerStateAndLock) {
    struct Case {
        bool sd;
        uint8_t statusBits;
        bool lock;
        int lockX, sdX, triggerColour;  // -1: not shown
    };
    // The low two status bits choose the trigger: none for 0 (0x08 too), grey for 1, white for 2
    // (0x0A) and red for 3. With a trigger the SD card moves from 1020 to 960. The lock sits 108
    // pixels left of a shown SD card, or on its place when there is none.
    const Case cases[] = {
        {true, 0x00, true, 912, 1020, -1},  {false, 0x00, true, 1020, -1, -1}, {true, 0x01, true, 852, 960, 0x8410},
        {false, 0x0A, true, 960, -1, 0xFFFF}, {true, 0x03, false, -1, 960, 0xF800}, {false, 0x08, false, -1, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sd " << k.sd << " status " << int(k.statusBits) << " lock " << k.lock);
        // Each case starts from a cleared frame so icons left by the previous case cannot count as
        // differences.
        clear();
        sdCard = !k.sd;  // the screen's flag, not the constructor's, counts
        locked = k.lock;
        kqdev.statusBits = k.statusBits;
        auto header = make("Settings");
        header->setSDCardStatus(k.sd);
        header->draw();
        image* expected = expectedStatusArea(k.lockX, k.sdX, k.triggerColour);
        int differing = 0;
        // Compares only rows 0..127 and columns 800..1119, the status area left of the link
        // indicator at 1120.
        for (int y = 0; y < 128; ++y) {
            for (int x = 800; x < 1120; ++x) {
                differing += pixel(x, y) != gfx_imagePixels(expected)[y * 1280 + x];
            }
        }
        gfx_destroyImage(expected);
        EXPECT_EQ(differing, 0);
        // The SD icon's visibility follows setSDCardStatus, and the trigger is hidden just when
        // the case expects no trigger colour.
        EXPECT_EQ(header->sdCardIcon->isHidden(), !k.sd);
        EXPECT_EQ(header->triggerIcon->isHidden(), k.triggerColour < 0);
    }
}

TEST_F(Header, TheLockIsTakenOnceAtConstruction) {
    locked = true;
    auto header = make("Settings");
    locked = false;
    header->draw();
    // The region 960..1071 covers both places the lock takes without an SD card, so any drawn
    // pixel there shows the lock was kept.
    EXPECT_GT(countNot(960, 4, 112, 112, kBg), 0);
}

TEST_F(Header, LinkIndicatorFollowsTheConnection) {
    auto header = make("Settings");
    connected = false;
    header->draw();
    EXPECT_GT(count(1120, 16, 60, 80, kWhite), 100);
    EXPECT_EQ(count(1120, 16, 60, 80, 0x35FE), 0);
    // The frame is cleared between the two draws so white left from the disconnected icon cannot
    // be counted.
    clear();
    connected = true;
    header->draw();
    EXPECT_GT(count(1120, 16, 60, 80, 0x35FE), 100);
    EXPECT_EQ(count(1120, 16, 60, 80, kWhite), 0);
}

TEST_F(Header, DisabledIndicatorsLeaveOnlyTheIconAndTheTitle) {
    sdCard = true;
    locked = true;
    kqdev.statusBits = 0x02;
    auto header = make("Settings");
    header->disableIndicators();
    header->draw();
    // Every indicator is wanted by the fields, yet the right half of the bar from x 640 stays bare
    // once they are disabled.
    EXPECT_EQ(countNot(640, 0, 640, 128, kBg), 0);
    EXPECT_GT(countNot(0, 8, 112, 112, kBg), 0);  // the back arrow
    EXPECT_GT(countNot(124, 36, 200, 40, kBg), 0);  // the title
    EXPECT_TRUE(header->bluetooth->isHidden());
}

TEST_F(Header, TitleStartsRightOfTheIconAndTheBarCoversIconAndTitle) {
    int width = 0;
    gfx_sizeText(font_segoe_12, &width, nullptr, "Settings");

    auto withIcon = make("Settings");
    withIcon->disableIndicators();
    withIcon->draw();
    // With an icon the bar spans the 112-pixel icon column, the title's width and 20 more.
    EXPECT_EQ(withIcon->bound.w, 112 + width + 20);
    const rect title = inkBox(112, 0, 500, 128, kBg);
    ASSERT_GT(title.w, 0);
    EXPECT_GE(title.x, 124);
    EXPECT_LE(title.x, 128);
    EXPECT_GE(title.y, 36);
    const rect icon = inkBox(0, 0, 112, 128, kBg);  // the arrow, centred on row 64
    ASSERT_GT(icon.w, 0);
    EXPECT_NEAR(icon.y + icon.h / 2, 64, 2);

    clear();
    // Without an icon and with offset 7, the title starts at x 12..16 with its top on rows 24..35,
    // and the bar keeps the full 640 width.
    auto bare = make("Settings", nullptr, 7);
    bare->disableIndicators();
    bare->draw();
    EXPECT_EQ(bare->bound.w, 640);
    const rect plain = inkBox(0, 0, 640, 128, kBg);
    ASSERT_GT(plain.w, 0);
    EXPECT_GE(plain.x, 12);
    EXPECT_LE(plain.x, 16);
    EXPECT_GE(plain.y, 24);
    EXPECT_LT(plain.y, 36);
}

TEST_F(Header, LongTitlesAreCutAtACharacterBoundaryBelow548Pixels) {
    const std::string titles[] = {std::string(120, 'W'), "Programme " + std::string(90, 'i'),
                                  "\xC3\xA9t\xC3\xA9 " + std::string(60, 'm')};
    std::string accented;
    for (int i = 0; i < 80; ++i) {
        accented += "\xC3\xA9";  // é
    }
    for (const std::string& title : {titles[0], titles[1], titles[2], accented}) {
        SCOPED_TRACE(title);
        auto header = make(title);
        EXPECT_EQ(header->title, title);
        const std::string& shown = header->shownTitle;
        // Every title here is wider than 548 pixels, so shownTitle must be a strictly shorter
        // prefix while title keeps the full text.
        ASSERT_LT(shown.size(), title.size());
        EXPECT_EQ(title.compare(0, shown.size(), shown), 0);
        int width = 0;
        gfx_sizeText(font_segoe_12, &width, nullptr, shown.c_str());
        EXPECT_LT(width, 548);
        // One more whole character would reach 548 pixels.
        size_t next = shown.size() + 1;
        // Steps over UTF-8 continuation bytes (top bits 10) so next ends after a whole character,
        // not inside the two-byte é.
        while (next < title.size() && (uint8_t(title[next]) & 0xC0) == 0x80) {
            ++next;
        }
        gfx_sizeText(font_segoe_12, &width, nullptr, title.substr(0, next).c_str());
        EXPECT_GE(width, 548);
        EXPECT_NE(uint8_t(title[shown.size()]) & 0xC0, 0x80);  // never inside a character
    }
}

TEST_F(Header, TitleCutBeforeAColumnEndsLeftOfIt) {
    // The title from x 124 (the 112-pixel arrow and a gap of 12) ends before the column given,
    // cut at a character; a column that leaves it room shows it whole, and the bar's own cut at
    // 548 pixels still holds.
    const std::string title = "3. Recovery Massage";
    int whole = 0;
    gfx_sizeText(font_segoe_12, &whole, nullptr, title.c_str());
    // These guards keep the test meaningful: the whole title must overrun column 576 but fit
    // before 652.
    ASSERT_GT(124 + whole, 576);
    ASSERT_LT(124 + whole, 652);
    auto header = make(title);
    header->cutTitleBefore(576);
    const std::string shown = header->shownTitle;
    ASSERT_LT(shown.size(), title.size());
    EXPECT_EQ(title.compare(0, shown.size(), shown), 0);
    clear();
    header->draw();
    const rect ink = inkBox(112, 0, 888, 128, kBg);  // left of the status icons
    EXPECT_GE(ink.x, 124);
    EXPECT_LT(ink.x + ink.w, 576);
    int width = 0;
    // One more byte is one more character here because the title is plain ASCII.
    gfx_sizeText(font_segoe_12, &width, nullptr, title.substr(0, shown.size() + 1).c_str());
    EXPECT_GE(124 + width, 576);  // one more character would reach the column

    header->cutTitleBefore(652);
    EXPECT_EQ(header->shownTitle, title);
    header->cutTitleBefore(2000);
    EXPECT_EQ(header->shownTitle, title);

    // A wide column does not lift the 548-pixel cut already applied when the header was made.
    auto longTitle = make(std::string(120, 'W'));
    longTitle->cutTitleBefore(2000);
    gfx_sizeText(font_segoe_12, &width, nullptr, longTitle->shownTitle.c_str());
    EXPECT_LT(width, 548);
}

TEST_F(Header, ShortTitleAndSetTagAreShownWhole) {
    auto header = make("Language");
    EXPECT_EQ(header->shownTitle, "Language");
    const uint16_t width = header->bound.w;
    // setTag shows its text whole, with no cut, and leaves the bar's width as measured from the
    // first title.
    header->setTag(std::string(120, 'W'));
    EXPECT_EQ(header->shownTitle, std::string(120, 'W'));
    EXPECT_EQ(header->bound.w, width);
}

TEST_F(Header, PressedBarDrawsTitleAndIconInThePressedColour) {
    auto header = make("Settings");
    header->disableIndicators();
    header->draw();
    EXPECT_GT(count(124, 36, 300, 40, kWhite), 0);
    EXPECT_EQ(count(124, 36, 300, 40, 0xD69A), 0);

    clear();
    // A press inside the bar turns the white title and the icon to 0xD69A until the release.
    header->handleTouchPressed(30, 30);
    header->draw();
    EXPECT_EQ(count(0, 0, 640, 128, kWhite), 0);
    EXPECT_GT(count(124, 36, 300, 40, 0xD69A), 0);
    EXPECT_GT(count(0, 8, 112, 112, 0xD69A), 0);

    clear();
    header->handleTouchReleased(30, 30);
    header->draw();
    EXPECT_EQ(count(0, 0, 640, 128, 0xD69A), 0);
}

TEST_F(Header, FadedBarDrawsItsTitleWithItsOpacity) {
    auto header = make("Settings", nullptr);
    header->disableIndicators();
    // With opacity 0 and no icon, the title leaves every pixel of the bar at the background.
    header->opacity = 0;
    header->draw();
    EXPECT_EQ(countNot(0, 0, 640, 128, kBg), 0);
}

class Indicator : public FrameTest {};

TEST_F(Indicator, ColourByStatusAndNothingWhenHidden) {
    struct Case {
        btstatus status;
        int colour;  // -1: nothing drawn
    };
    const Case cases[] = {{BTSTATUS_UNKNOWN, 0x8410}, {BTSTATUS_DISCONNECTED, 0xFFFF},
                          {BTSTATUS_CONNECTED, 0x35FE}, {BTSTATUS_HIDDEN, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.status));
        clear();
        // The status function is a lambda returning the case's fixed status.
        auto indicator = ecpp::makeShared<BluetoothIndicator>(rect{280, 0, 16, 24}, image_wireless,
                                                              [s = k.status] { return s; });
        EXPECT_EQ(indicator->bound.x, 1120);
        EXPECT_EQ(indicator->bound.w, 64);
        indicator->draw();
        if (k.colour < 0) {
            EXPECT_EQ(countNot(0, 0, 1280, 960, kBg), 0);
            continue;
        }
        // The icon at (0, 16) inside the indicator, nothing elsewhere.
        EXPECT_GT(count(1120, 16, 60, 80, uint16_t(k.colour)), 100);
        // Every non-background pixel of the whole frame lies in the icon's 60 x 80 area.
        EXPECT_EQ(countNot(0, 0, 1280, 960, kBg), countNot(1120, 16, 60, 80, kBg));
        const rect ink = inkBox(1120, 0, 64, 128, kBg);  // the icon, centred on row 16 + 40
        EXPECT_NEAR(ink.y + ink.h / 2, 56, 2);
        // Centred on 1150, the middle of the 60 columns from 1120.
        EXPECT_NEAR(ink.x + ink.w / 2, 1150, 2);
        for (uint16_t other : {uint16_t(0x8410), uint16_t(0xFFFF), uint16_t(0x35FE)}) {
            if (other != k.colour) {
                EXPECT_EQ(count(1120, 16, 60, 80, other), 0) << std::hex << other;
            }
        }
    }
}

TEST_F(Indicator, WithoutAStatusFunctionNothingIsDrawn) {
    // A null status function draws nothing rather than falling back to a colour.
    auto indicator = ecpp::makeShared<BluetoothIndicator>(rect{280, 0, 16, 24}, image_wireless, nullptr);
    indicator->draw();
    EXPECT_EQ(countNot(0, 0, 1280, 960, kBg), 0);
}

}  // namespace
