// Tiles on a small frame: where the rounded rectangle, its outline, the icon and the label go,
// the colours of every scheme normal and pressed, the fallback font, the device-pixel hit test
// and the custom tile's icon placements, digit fonts, number offset and label shift.

#include "widgets/tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "ecpp/object.h"
#include "frame_fixture.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "widgets/custom_tile.h"
#include "widgets/tile_colours.h"

namespace {

constexpr uint16_t kFill07 = 0x6B6D;  // config_colors_TYPE07, normal

// Tile positions are given in grid units of 32 pixels, as the hit test below confirms (unit 1
// starts at pixel 32, and a width of 2 is 64 pixels), so rect{0, 0, 4, 3} is 128 x 96 and rect{0,
// 0, 8, 7} is 256 x 224.
class Tiles : public FrameTest {
protected:
    Tiles() : FrameTest(320, 256) {}

    // A 128 x 96 tile at the frame's corner, radius 16.
    static std::shared_ptr<Tile> plain(const uint16_t* scheme, const char* label = "", const image* icon = nullptr,
                                       bool centred = false, Tile::InTileAlignType align = Tile::IN_TILE_CENTRE) {
        // font_segoe_17 is the label's first choice and font_segoe_10 the font it falls back to,
        // as the two-line test shows by reading the words' font back from the text area.
        return ecpp::makeShared<Tile>(rect{0, 0, 4, 3}, font_segoe_10, 4, scheme, label, align, icon, centred,
                                      font_segoe_17, TEXT_ALIGN_CENTER);
    }

    // The box of the pixels that `change` adds to the tile's drawing.
    template <class Change>
    rect added(Tile& tile, Change change) {
        // Both draws start from a cleared frame, so the only pixels that differ between them are
        // the ones the change adds; when the change draws nothing, the returned box has width 0,
        // which the no-placement icon case relies on.
        clear();
        tile.draw();
        const auto bare = snapshot();
        clear();
        change();
        tile.draw();
        return changedBox(bare);
    }

    // A 256 x 224 custom tile at the frame's corner: icon area 100 high, label at the bottom.
    static std::shared_ptr<CustomTile> custom(CustomTile::IconAlignType align, const image* icon, bool onTop,
                                              int numberFontSelect = 4, const char* label = "") {
        // The last three arguments are the number's colour and its offset from the tile's corner
        // (80, 24), as the number test confirms by passing other offsets there; numberFontSelect
        // picks the digit font (1 gives font_segoe_b, 2 and 4 give font_segoe_14b).
        return ecpp::makeShared<CustomTile>(rect{0, 0, 8, 7}, numberFontSelect, font_segoe_10, 4, config_colors_TYPE07,
                                            label, "3", Tile::IN_TILE_BOTTOM, align, icon, false, 100, -2, 0,
                                            font_segoe_12, TEXT_ALIGN_CENTER, onTop, 0xFFFF, 80, 24);
    }
};

// In every scheme, including the work/rest, about and date schemes, the outline has the same
// colour as the pressed fill, and only the fill changes with the pressed state.
TEST_F(Tiles, EverySchemeNormalAndPressed) {
    struct Case {
        const char* name;
        const uint16_t* scheme;
        uint16_t pressedFill, fill, outline;
    };
    const Case cases[] = {
        {"TYPE01", config_colors_TYPE01, 0x457F, 0x247D, 0x457F}, {"TYPE02", config_colors_TYPE02, 0xEB76, 0xCA72, 0xEB76},
        {"TYPE03", config_colors_TYPE03, 0xAB5B, 0x8A57, 0xAB5B}, {"TYPE04", config_colors_TYPE04, 0xADB7, 0x8CB3, 0xADB7},
        {"TYPE05", config_colors_TYPE05, 0xFC7D, 0xDB79, 0xFC7D}, {"TYPE06", config_colors_TYPE06, 0xEB0E, 0xCA0A, 0xEB0E},
        {"TYPE07", config_colors_TYPE07, 0x8C71, 0x6B6D, 0x8C71}, {"TYPE08", config_colors_TYPE08, 0xE71C, 0xFFFF, 0xE71C},
        {"TYPE09", config_colors_TYPE09, 0x859B, 0x6CB8, 0x859B}, {"TYPE10", config_colors_TYPE10, 0x34FF, 0x13FB, 0x34FF},
        {"TYPE11", config_colors_TYPE11, 0x7BBB, 0x62B7, 0x7BBB}, {"work/rest", configWorkRestTileColors, 0x34FF, 0x13FB, 0x34FF},
        {"about", configAboutColors, 0xEB0E, 0xCA0A, 0xEB0E},     {"date", configDateColors, 0xFC7D, 0xDB79, 0xFC7D},
    };
    for (const Case& c : cases) {
        for (const bool pressed : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (pressed ? " pressed" : " normal"));
            clear();
            auto tile = plain(c.scheme);
            // Setting holding directly draws the pressed state without going through touch
            // handling.
            tile->holding = pressed;
            tile->draw();
            // The rounded rectangle {12, 12, 104, 72} inside a 4-pixel outline.
            EXPECT_EQ(pixel(11, 48), kBg);
            // The rounded rectangle covers x 12..115 and y 12..83, so the four outline strips are
            // x 12..15, x 112..115, y 12..15 and y 80..83. They are sampled at mid-edge (y 40..55,
            // x 56..71), clear of the rounded corners.
            EXPECT_EQ(count(12, 40, 4, 16, c.outline), 4 * 16);
            EXPECT_EQ(count(112, 40, 4, 16, c.outline), 4 * 16);
            EXPECT_EQ(count(56, 12, 16, 4, c.outline), 16 * 4);
            EXPECT_EQ(count(56, 80, 16, 4, c.outline), 16 * 4);
            EXPECT_EQ(pixel(116, 48), kBg);
            EXPECT_EQ(pixel(64, 11), kBg);
            EXPECT_EQ(pixel(64, 84), kBg);
            // The fill is checked in a 96 x 32 band just inside the left and right outline strips,
            // away from the corners.
            EXPECT_EQ(count(16, 32, 96, 32, pressed ? c.pressedFill : c.fill), 96 * 32);
            // The three getters return the scheme's colours whatever holding is.
            EXPECT_EQ(tile->getTilePressedColor(), c.pressedFill);
            EXPECT_EQ(tile->getTileDepressedColor(), c.fill);
            EXPECT_EQ(tile->getOutlineDepressedColor(), c.outline);
        }
    }
}

// After switching from TYPE01, the very next draw already fills with TYPE08's white.
TEST_F(Tiles, AnotherSchemeTakesEffectOnTheNextFrame) {
    auto tile = plain(config_colors_TYPE01);
    tile->setTileColorScheme(config_colors_TYPE08, true);
    tile->draw();
    EXPECT_EQ(count(16, 32, 96, 32, 0xFFFF), 96 * 32);
}

TEST_F(Tiles, IconAtTheTopRightOrCentredInWhite) {
    // A 112 x 112 icon in a 256 x 192 tile.
    struct Case {
        bool centred;
        int x, y;  // the icon's box
    };
    // Tile 256 x 192. Top right gives x 256 - 112 - 28 = 116, y 16. Centred gives ((256 - 112) /
    // 2, (192 - 112) / 2) = (72, 40).
    for (const Case& c : {Case{false, 256 - 112 - 28, 16}, Case{true, (256 - 112) / 2, (192 - 112) / 2}}) {
        SCOPED_TRACE(c.centred ? "centred" : "top right");
        auto tile = ecpp::makeShared<Tile>(rect{0, 0, 8, 6}, font_segoe_10, 4, config_colors_TYPE07, "",
                                           Tile::IN_TILE_CENTRE, nullptr, c.centred, font_segoe_17,
                                           TEXT_ALIGN_CENTER);
        const rect ink = added(*tile, [&] { tile->setTileIcon(image_icon_lock); });
        ASSERT_GT(ink.w, 0);
        EXPECT_GE(ink.x, c.x);
        EXPECT_GE(ink.y, c.y);
        EXPECT_LE(ink.x + ink.w, c.x + 112);
        EXPECT_LE(ink.y + ink.h, c.y + 112);
        // The lock's ink can be narrower than its 112-pixel box, so only its horizontal centre is
        // checked, to within 4 pixels.
        EXPECT_NEAR(ink.x + ink.w / 2.0, c.x + 56, 4);
        EXPECT_GT(count(ink.x, ink.y, ink.w, ink.h, 0xFFFF), 100);
    }
}

TEST_F(Tiles, LabelPlacedByAlignmentAndDrawnFromX24) {
    struct Case {
        Tile::InTileAlignType align;
        int top, bottom;  // the band the ink must lie in
    };
    // 256 x 192 tile, one line of font_segoe_17 at 70 % line skip.
    const int skip = std::max<int>(font_segoe_17->height, font_segoe_17->lineHeight) * 70 / 100;
    const Case cases[] = {
        {Tile::IN_TILE_CENTRE, 96 - skip / 2, 96 - skip / 2 + font_segoe_17->height},
        {Tile::IN_TILE_BOTTOM, 192 - skip - 36, 192 - skip - 36 + font_segoe_17->height},
        {Tile::IN_TILE_TOP, 0, font_segoe_17->height},  // above the rounded rectangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        auto tile = ecpp::makeShared<Tile>(rect{0, 0, 8, 6}, font_segoe_10, 4, config_colors_TYPE07, "", c.align,
                                           nullptr, false, font_segoe_17, TEXT_ALIGN_LEFT);
        const rect ink = added(*tile, [&] { tile->setText("Go"); });
        ASSERT_GT(ink.w, 0);
        // A left-aligned label starts at x 24, with up to 4 pixels for the glyph's own side
        // bearing.
        EXPECT_GE(ink.x, 24);
        EXPECT_LE(ink.x, 28);
        EXPECT_GE(ink.y, c.top);
        EXPECT_LE(ink.y + ink.h, c.bottom);
    }
}

TEST_F(Tiles, ALabelOfTwoLinesFallsBackToTheSmallerFontForGood) {
    auto tile = plain(config_colors_TYPE07, "Short");
    tile->draw();
    EXPECT_EQ(tile->textArea->lines().front().words.front().font, font_segoe_17);

    // The long label wraps to two lines in font_segoe_17, so the tile falls back to font_segoe_10.
    // The later short label stays in font_segoe_10: the fallback is not undone.
    tile->setText("A label far too long for one line");
    tile->draw();
    EXPECT_EQ(tile->textArea->lines().front().words.front().font, font_segoe_10);
    tile->setText("Short");
    tile->draw();
    EXPECT_EQ(tile->textArea->lines().front().words.front().font, font_segoe_10);
}

TEST_F(Tiles, DevicePointsInsideIncludeTheRightAndBottomEdges) {
    auto tile = ecpp::makeShared<Tile>(rect{1, 1, 2, 2}, font_segoe_10, 4, config_colors_TYPE07, "",
                                       Tile::IN_TILE_CENTRE, nullptr, false, font_segoe_17, TEXT_ALIGN_CENTER);
    // bound is kept in frame pixels (unit 1 becomes 32, width 2 becomes 64), while
    // coordsInTileRect takes device points at a quarter of that scale.
    EXPECT_EQ(tile->bound.x, 32);
    EXPECT_EQ(tile->bound.w, 64);
    struct Case {
        int x, y;
        bool inside;
    };
    // The tile spans frame pixels 32..96, which is device points 8..24, and both ends count as
    // inside. So 24 is inside but 25 and 7 are not, on either axis.
    for (const Case c : {Case{8, 8, true}, Case{24, 24, true}, Case{16, 20, true}, Case{25, 24, false},
                         Case{24, 25, false}, Case{7, 8, false}, Case{8, 7, false}}) {
        EXPECT_EQ(tile->coordsInTileRect(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    // After the move to {0, 0, 1, 1}, the device range is 0..8 and bound.w shrinks to 32.
    tile->setTilePosition(rect{0, 0, 1, 1});
    EXPECT_TRUE(tile->coordsInTileRect(8, 8));
    EXPECT_FALSE(tile->coordsInTileRect(9, 8));
    EXPECT_EQ(tile->bound.w, 32);
}

TEST_F(Tiles, CustomTileIconByAlignment) {
    struct Case {
        const char* name;
        CustomTile::IconAlignType align;
        bool onTop;
        int x, y;  // the icon's box; x < 0: no icon
    };
    // Tile 256 x 224, inset 16, icon area 100, icon 112 x 112.
    const Case cases[] = {
        {"centred in the icon area", CustomTile::ICON_ALIGN_CENTRED, false, 128 - 56, 16 + 50 - 56},
        {"top right", CustomTile::ICON_ALIGN_TOP_RIGHT, false, 256 - 112 - 28, 16 + 16},
        {"on top", CustomTile::IconAlignType(0), true, 128 - 56, 16 + 16},
        {"no placement", CustomTile::IconAlignType(3), false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tile = custom(c.align, nullptr, c.onTop);
        // Red makes the icon's ink countable against the white and grey of the tile.
        tile->setIconColour(0xF800);
        tile->setNumText(" ");
        const rect ink = added(*tile, [&] { tile->setTileIcon(image_icon_lock); });
        if (c.x < 0) {
            EXPECT_EQ(ink.w, 0);
            continue;
        }
        ASSERT_GT(ink.w, 0);
        EXPECT_GT(count(ink.x, ink.y, ink.w, ink.h, 0xF800), 100);
        EXPECT_GE(ink.x, c.x);
        EXPECT_LE(ink.x + ink.w, c.x + 112);
        // The centred case's box starts at y 10, above the inside of the 4-pixel outline that
        // begins at the 16-pixel inset, so its ink is only expected from y 20 down.
        EXPECT_GE(ink.y, std::max(c.y, 20));
        EXPECT_LE(ink.y + ink.h, c.y + 112);
    }
}

TEST_F(Tiles, CustomTileNumberAtItsOffsetAndTheLabelBesideAnIconOnTop) {
    // The number's box of 56 x 56 at the offset given from the tile's corner.
    for (const auto& [numberX, numberY] : {std::pair{80, 24}, std::pair{150, 120}}) {
        SCOPED_TRACE(numberX);
        auto tile = ecpp::makeShared<CustomTile>(rect{0, 0, 8, 7}, 4, font_segoe_10, 4, config_colors_TYPE07, "", " ",
                                                 Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, nullptr, false,
                                                 100, -2, 0, font_segoe_12, TEXT_ALIGN_CENTER, false, 0xFFFF, numberX,
                                                 numberY);
        const rect ink = added(*tile, [&] { tile->setNumText("3"); });
        ASSERT_GT(ink.w, 0);
        EXPECT_GE(ink.x, numberX);
        // The digit's ink starts within 12 pixels of the number box's left edge, to allow for the
        // glyph's side bearing.
        EXPECT_LT(ink.x, numberX + 12);
        EXPECT_GE(ink.y, numberY);
        EXPECT_LE(ink.y + ink.h, numberY + 56);
    }
    // A centred label in the area from x 32, 200 wide; 80 further right when the icon is on top,
    // where the label would run past the tile (its outline runs from x 236 to 239): it is
    // centred in the room from x 112 to x 234 instead.
    for (const auto& [onTop, centre] : {std::pair{false, 132.0}, std::pair{true, 112 + 123 / 2.0}}) {
        SCOPED_TRACE(onTop);
        auto tile = custom(CustomTile::ICON_ALIGN_CENTRED, nullptr, onTop);
        tile->setNumText(" ");
        const rect ink = added(*tile, [&] { tile->setText("Label"); });
        ASSERT_GT(ink.w, 0);
        EXPECT_NEAR(ink.x + ink.w / 2.0, centre, 4);
        EXPECT_LE(ink.x + ink.w, 234);
    }
}

TEST_F(Tiles, CustomTileInsetAndSecondaryIcon) {
    auto tile = custom(CustomTile::IconAlignType(0), nullptr, false);
    tile->setNumText(" ");
    tile->draw();
    // The tile is inset by 16 on each side. Pixel 15 and pixel 240 (256 - 16) stay background, and
    // x 16..19 carry TYPE07's outline 0x8C71.
    EXPECT_EQ(pixel(15, 112), kBg);
    EXPECT_EQ(count(16, 100, 4, 24, 0x8C71), 4 * 24);
    EXPECT_EQ(pixel(240, 112), kBg);
    const rect ink = added(*tile, [&] { tile->setTileSecondaryIcon(image_icon_arrow_up_small); });  // 88 x 84
    ASSERT_GT(ink.w, 0);
    // The 88-pixel-wide secondary icon is centred 24 pixels right of the tile's middle, so at 152
    // it spans x 108..196; its top lies below y 136.
    EXPECT_GE(ink.x, 128 - 44 + 24);
    EXPECT_LE(ink.x + ink.w, 128 + 44 + 24);
    EXPECT_GE(ink.y, 16 + 120);
}

TEST_F(Tiles, CustomTileDigitsByChannelCountAndItsLabelColour) {
    // Channel count 1 gets the larger bold digits, and 2 or 4 channels get font_segoe_14b.
    for (const auto& [select, font] : {std::pair{1, font_segoe_b}, std::pair{2, font_segoe_14b}, std::pair{4, font_segoe_14b}}) {
        auto tile = custom(CustomTile::ICON_ALIGN_CENTRED, nullptr, false, select);
        tile->draw();
        EXPECT_EQ(tile->numberArea->lines().front().words.front().font, font) << select;
    }

    auto tile = custom(CustomTile::ICON_ALIGN_CENTRED, nullptr, false, 4, "");
    tile->setNumText("");
    const rect ink = added(*tile, [&] {
        tile->setText("Label");
        tile->setFontColour(0x07E0);
    });
    // The label at the bottom: its lines end 3 x 16 - 4 x 2 pixels above the tile's bottom.
    ASSERT_GT(ink.w, 0);
    // 224 - (3 x 16 - 4 x 2) = 184, the lowest row the bottom label may reach.
    EXPECT_LE(ink.y + ink.h, 224 - 40);
    EXPECT_GT(ink.y, 120);
    EXPECT_NEAR(ink.x + ink.w / 2.0, 32 + 100, 4);  // centred in the area 200 wide from x 32
    EXPECT_GT(count(ink.x, ink.y, ink.w, ink.h, 0x07E0), 10);
    EXPECT_EQ(tile->getText(), "Label");
    // The std::string overload of setText also reaches the label's text area.
    tile->setText(std::string("Other"));
    EXPECT_EQ(tile->labelArea->text(), "Other");
}

}  // namespace
