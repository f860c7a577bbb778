// Which programme tiles the home screen shows and where, by build, lock, lock set and programme
// sets; and the tiles' construction differences of the one-channel device.

#include "screens/programs/main_screen_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// An expected tile with the grid rectangle it should be placed at.
struct Placed {
    MainTile tile;
    rect at;
};

// A case for main_layout. lockSet maps a mode to its count of programmes in the lock set, and
// presetBits holds one bit per programme set.
struct LayoutCase {
    const char* name;
    int channels;
    bool locked;
    std::map<int, int> lockSet;  // mode -> programmes in the lock set
    int gamesInLockSet;
    uint8_t presetBits;
    std::vector<Placed> expected;  // every tile added, in placing order
};

// Bit k of presetBits becomes presetFlags[k], so 0x0A sets flags 1 and 3 (sports and TENS on four
// channels). Each lockSet entry fills lockSetElements at the mode's index, and modes not listed
// keep the facts' defaults.
MainHomeFacts factsOf(const LayoutCase& c) {
    MainHomeFacts facts;
    facts.channels = c.channels;
    facts.locked = c.locked;
    for (const auto& [mode, count] : c.lockSet) {
        facts.lockSetElements[size_t(mode)] = count;
    }
    facts.gamesInLockSet = c.gamesInLockSet;
    for (int k = 0; k < 8; ++k) {
        facts.presetFlags[size_t(k)] = (c.presetBits >> k) & 1;
    }
    return facts;
}

// Rectangles are compared as text so that a mismatch prints readably: {0, 3, 10, 9} becomes "0,3
// 10x9".
std::string describe(rect r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// The one-channel build's two slots are each 13 wide and 18 high, side by side from x 0.
constexpr rect SLOT_0{0, 3, 13, 18};
constexpr rect SLOT_1{13, 3, 13, 18};

TEST(MainScreenLayout, ProgrammeTilesByBuildLockAndSets) {
    // These are the programme counts used by the unlocked cases. Mode 4 has no entry.
    const std::map<int, int> everyMode = {{0, 19}, {1, 10}, {2, 10}, {3, 12}, {5, 10}, {6, 10}, {7, 8}};
    const LayoutCase cases[] = {
        {"four channels, every set: two full rows, no room for the games", 4, false, everyMode, 4, 0xFF,
         {{MAIN_TILE_PELVIC_FLOOR, {0, 3, 10, 9}}, {MAIN_TILE_SPORTS, {10, 3, 10, 9}}, {MAIN_TILE_REHAB, {20, 3, 10, 9}},
          {MAIN_TILE_TENS, {0, 12, 10, 9}}, {MAIN_TILE_NMES, {10, 12, 10, 9}}, {MAIN_TILE_FES, {20, 12, 10, 9}}}},
        {"four channels, NMES, FES and games: moved left, games third", 4, false, everyMode, 4, 0x70,
         {{MAIN_TILE_NMES, {0, 12, 10, 9}}, {MAIN_TILE_FES, {10, 12, 10, 9}}, {MAIN_TILE_GAMES, {20, 12, 10, 9}}}},
        {"two channels, sports and TENS: both moved to the left edge", 2, false, everyMode, 4, 0x0A,
         {{MAIN_TILE_SPORTS, {0, 3, 10, 9}}, {MAIN_TILE_TENS, {0, 12, 10, 9}}}},
        {"games set without a game in the lock set: no games tile", 4, false, everyMode, 0, 0x40, {}},
        {"locked: the lock set decides, not the sets", 4, true, {{0, 2}, {3, 1}, {6, 3}}, 0, 0x00,
         {{MAIN_TILE_PELVIC_FLOOR, {0, 3, 10, 9}}, {MAIN_TILE_REHAB, {10, 3, 10, 9}}, {MAIN_TILE_NMES, {0, 12, 10, 9}}}},
        {"locked, games in the lock set and their set", 4, true, {{5, 1}}, 2, 0x40,
         {{MAIN_TILE_TENS, {0, 12, 10, 9}}, {MAIN_TILE_GAMES, {10, 12, 10, 9}}}},
        {"one channel, no set: the custom tile alone", 1, false, everyMode, 4, 0x00, {{MAIN_TILE_CUSTOM, SLOT_0}}},
        {"one channel, pelvic floor A and games", 1, false, everyMode, 4, 0x09,
         {{MAIN_TILE_PELVIC_FLOOR_A, SLOT_0}, {MAIN_TILE_GAMES, SLOT_1}}},
        {"one channel, rehab: custom beside it", 1, false, everyMode, 4, 0x04,
         {{MAIN_TILE_REHAB_SINGLE, SLOT_0}, {MAIN_TILE_CUSTOM, SLOT_1}}},
        {"one channel, both pelvic-floor sets share the first slot, B over A", 1, false, everyMode, 4, 0x03,
         {{MAIN_TILE_PELVIC_FLOOR_A, SLOT_0}, {MAIN_TILE_PELVIC_FLOOR_B, SLOT_0}}},
        {"one channel locked: custom by its lock set", 1, true, {{1, 3}}, 0, 0xFF, {{MAIN_TILE_CUSTOM, SLOT_0}}},
    };
    // The total of added flags must equal the expected list's length, so an extra tile fails. Each
    // expected tile must be added, placed at its rectangle, and have an order equal to its
    // position in the list.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MainLayout layout = main_layout(factsOf(c));
        int added = 0;
        for (bool a : layout.added) {
            added += a;
        }
        EXPECT_EQ(added, int(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const Placed& p = c.expected[i];
            ASSERT_TRUE(layout.added[size_t(p.tile)]) << "tile " << p.tile;
            EXPECT_EQ(describe(layout.place[size_t(p.tile)]), describe(p.at)) << "tile " << p.tile;
            EXPECT_EQ(layout.order[size_t(p.tile)], int(i)) << "tile " << p.tile;
        }
    }
}

// With the games set flagged and one game in the lock set, the games icon is raised. On one
// channel, with set 3 also flagged, the games tile is still added but its icon is not raised.
TEST(MainScreenLayout, TheGamesTileInARowIsRaised) {
    MainHomeFacts facts;
    facts.gamesInLockSet = 1;
    facts.presetFlags[6] = true;
    EXPECT_TRUE(main_layout(facts).gamesIconRaised);
    facts.channels = 1;
    facts.presetFlags[3] = true;
    const MainLayout single = main_layout(facts);
    EXPECT_TRUE(single.added[MAIN_TILE_GAMES]);
    EXPECT_FALSE(single.gamesIconRaised);
}

// With no EMG item accepted by the predicate, the tile shows only while unlocked. While locked, it
// needs an accepted item other than 1: items 0, 2, 6 and 11 each suffice, but 1 or 12 alone does
// not.
TEST(MainScreenLayout, TheEmgTileWhileLockedNeedsAnEmgItemOtherThanEts) {
    EXPECT_TRUE(main_emgTileShown(false, [](int) { return false; }));
    EXPECT_FALSE(main_emgTileShown(true, [](int) { return false; }));
    EXPECT_FALSE(main_emgTileShown(true, [](int k) { return k == 1; }));  // ETS alone
    for (int k : {0, 2, 6, 11}) {
        EXPECT_TRUE(main_emgTileShown(true, [k](int item) { return item == k; })) << k;
    }
    EXPECT_FALSE(main_emgTileShown(true, [](int k) { return k == 12; }));
}

// Two and four channels give the same grid rectangles. One channel widens the last-used and
// settings tiles to 14, narrows EMG and ETS to 13, and moves ETS to x 13.
TEST(MainScreenLayout, TheOneChannelDeviceMovesTheCommonTiles) {
    const struct {
        MainTile tile;
        rect four;
        rect one;
    } cases[] = {
        {MAIN_TILE_LAST_USED, {30, 3, 10, 18}, {26, 3, 14, 18}},
        {MAIN_TILE_EMG, {0, 21, 15, 9}, {0, 21, 13, 9}},
        {MAIN_TILE_ETS, {15, 21, 15, 9}, {13, 21, 13, 9}},
        {MAIN_TILE_SETTINGS, {30, 21, 10, 9}, {26, 21, 14, 9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(main_tileLayout(c.tile, 4).grid), describe(c.four)) << c.tile;
        EXPECT_EQ(describe(main_tileLayout(c.tile, 2).grid), describe(c.four)) << c.tile;
        EXPECT_EQ(describe(main_tileLayout(c.tile, 1).grid), describe(c.one)) << c.tile;
    }
    // Other one-channel construction values are checked here. The games tile's number starts at x
    // 264 on one channel against 216 on four channels.
    EXPECT_EQ(main_tileLayout(MAIN_TILE_LAST_USED, 1).labelIndent, 5);
    EXPECT_EQ(main_tileLayout(MAIN_TILE_LAST_USED, 1).iconBand, 352);
    EXPECT_EQ(main_tileLayout(MAIN_TILE_EMG, 1).inset, 0);
    EXPECT_EQ(main_tileLayout(MAIN_TILE_SETTINGS, 1).inset, 6);
    EXPECT_EQ(main_tileLayout(MAIN_TILE_ETS, 1).labelIndent, 0);
    EXPECT_EQ(main_tileLayout(MAIN_TILE_GAMES, 1).numberX, 264);
    EXPECT_EQ(main_tileLayout(MAIN_TILE_GAMES, 4).numberX, 216);
}

}  // namespace
