// The home screen of the one-channel device: its two programme slots and the common tiles in
// their one-channel places.

#include "screens/programs/main_screen.h"

#include <gtest/gtest.h>

#include "gfx/builtin_images.h"
#include "tests/screens/home_fixture.h"

namespace {

class HomeOneChannel : public HomeTest {};

TEST_F(HomeOneChannel, SlotsAndCommonTiles) {
    kqdev.pset = 0x09;  // pelvic floor A and the games
    lockSetAll(true);
    auto home = ecpp::makeShared<MainScreen>(model);
    model.switchScreen(home);
    run(0);
    const struct {
        MainTile tile;
        rect at;
    } expected[] = {
        {MAIN_TILE_PELVIC_FLOOR_A, {0, 3, 13, 18}}, {MAIN_TILE_GAMES, {13, 3, 13, 18}},
        {MAIN_TILE_LAST_USED, {26, 3, 14, 18}},     {MAIN_TILE_EMG, {0, 21, 13, 9}},
        {MAIN_TILE_ETS, {13, 21, 13, 9}},           {MAIN_TILE_SETTINGS, {26, 21, 14, 9}},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(home->shows(e.tile)) << e.tile;
        const rect r = home->tile(e.tile)->getTileRect();
        EXPECT_TRUE(r.x == e.at.x && r.y == e.at.y && r.w == e.at.w && r.h == e.at.h) << e.tile;
    }
    EXPECT_FALSE(home->shows(MAIN_TILE_CUSTOM));
    EXPECT_FALSE(home->shows(MAIN_TILE_PELVIC_FLOOR));
    EXPECT_EQ(home->slotCount, 2);
    EXPECT_EQ(home->tile(MAIN_TILE_SETTINGS)->icon, image_icon_globalSettings);
    EXPECT_EQ(home->tile(MAIN_TILE_GAMES)->numberArea->text(), "4");
}

}  // namespace
