/*
 * Decides how each home tile is built and where the programme tiles go. baseLayout gives every
 * tile its four- and two-channel form, main_tileLayout patches the last-used, EMG, ETS, settings
 * and Games tiles for a one-channel build, and main_presetFlag maps a tile to the programme-set
 * flag that shows it while unlocked. main_layout starts every tile at its built grid rectangle,
 * then packs the shown group tiles into two rows, or fills the two one-channel slots, and records
 * for each added tile its rectangle and the order it was placed in.
 */
#include "screens/programs/main_screen_layout.h"

#include "gfx/builtin_images.h"

namespace {

// The four- and two-channel tiles; the one-channel device changes a few of them below.
MainTileLayout baseLayout(MainTile tile) {
    // Games and the count sentinel leave the switch and take the shared return below, so every
    // enum value yields a layout.
    switch (tile) {
    case MAIN_TILE_LAST_USED:
        // Fields follow MainTileLayout: grid, colours, label, translated, mode, icon, bigFont,
        // iconBand, labelShift, fontColour, numberX, numberY; any field a row leaves out keeps its
        // default (labelIndent 2, inset 16, icon offsets 0, iconColour 0).
        return {{30, 3, 10, 18}, &config_colors_TYPE09, "LastUsed", true, -1, &image_icon_retweet64, false, 416, 0, 0xFFFF, 80, 24};
    case MAIN_TILE_EMG:
        return {{0, 21, 15, 9}, &config_colors_TYPE01, "EMG", false, -1, &image_emgicon, true, 152, -3, 0xFFFF, 80, 24};
    case MAIN_TILE_ETS:
        return {{15, 21, 15, 9}, &config_colors_TYPE01, "ETS", false, -1, &image_etsicon, true, 192, -3, 0xFFFF, 80, 24};
    case MAIN_TILE_SETTINGS:
        return {{30, 21, 10, 9}, &config_colors_TYPE04, "Settings", true, -1, &image_icon_globalSettingsIncreased, false, 180, -3, 0xFFFF, 80, 24};
    // The six group tiles form a three-by-two block of 10x9 cells and count modes 0, 2, 3, 5, 6
    // and 7; no group tile counts mode 1 or 4.
    case MAIN_TILE_PELVIC_FLOOR:
        return {{0, 3, 10, 9}, &config_colors_TYPE08, " ", false, 0, &image_icon_pelvic_floor_19, false, 260, 0, 0x9AD9, 208, 176};
    case MAIN_TILE_SPORTS:
        return {{10, 3, 10, 9}, &config_colors_TYPE08, " ", false, 2, &image_icon_sportsman_21, false, 260, 0, 0xF444, 220, 156};
    case MAIN_TILE_REHAB:
        return {{20, 3, 10, 9}, &config_colors_TYPE08, " ", false, 3, &image_icon_rehab_9, false, 260, 0, 0x048A, 208, 176};
    case MAIN_TILE_TENS:
        return {{0, 12, 10, 9}, &config_colors_TYPE08, " ", false, 5, &image_icon_tens, false, 260, 0, 0x3990, 216, 176};
    case MAIN_TILE_NMES:
        return {{10, 12, 10, 9}, &config_colors_TYPE08, " ", false, 6, &image_icon_nmes, false, 272, 0, 0xE2AE, 216, 176};
    case MAIN_TILE_FES:
        return {{20, 12, 10, 9}, &config_colors_TYPE08, " ", false, 7, &image_icon_fes, false, 252, 0, 0x047A, 208, 176};
    // All four one-channel tiles start in the first 13x18 slot, and main_layout moves them; both
    // pelvic-floor tiles share one icon but count modes 0 and 2.
    case MAIN_TILE_PELVIC_FLOOR_A:
        return {{0, 3, 13, 18}, &config_colors_TYPE08, "PelvicFloor", true, 0, &image_icon_urola_6, false, 432, 0, 0x9AD9, 208, 272, 2, 16, -40};
    case MAIN_TILE_PELVIC_FLOOR_B:
        return {{0, 3, 13, 18}, &config_colors_TYPE08, "PelvicFloor", true, 2, &image_icon_urola_6, false, 432, 0, 0x9AD9, 256, 272, 2, 16, -40};
    case MAIN_TILE_REHAB_SINGLE:
        return {{0, 3, 13, 18}, &config_colors_TYPE08, "Rehab", true, 3, &image_icon_dumbell_25, false, 448, 0, 0x034B, 272, 256, 2, 16, -20, -16};
    case MAIN_TILE_CUSTOM:
        return {{0, 3, 13, 18}, &config_colors_TYPE08, "Custom", true, 1, &image_icon_user_md_big, false, 476, 0, 0x033A, 292, 272, 2, 16, -44};
    case MAIN_TILE_GAMES:
    case MAIN_TILE_COUNT:
        break;
    }
    // Reached only by Games and the sentinel: a 13x18 tile counting no mode, whose trailing value
    // sets its own icon colour.
    return {{0, 3, 13, 18}, &config_colors_TYPE08, "Games", true, -1, &image_bunny_small, false, 432, 0, 0x3990, 216, 148, 2, 16, 0, 0, 0x62B7};
}

constexpr rect ONE_CHANNEL_SLOTS[2] = {{0, 3, 13, 18}, {13, 3, 13, 18}};

}  // namespace

MainTileLayout main_tileLayout(MainTile tile, int channels) {
    MainTileLayout layout = baseLayout(tile);
    // Every channel count other than one keeps the base layout; only the one-channel build gets
    // the overrides below.
    if (channels != 1) {
        return layout;
    }
    switch (tile) {
    // One-channel rows still span 40 columns: slots at 0 and 13 with last-used at 26 (width 14)
    // above, and EMG 0, ETS 13 and settings 26 below.
    case MAIN_TILE_LAST_USED:
        layout.grid = {26, 3, 14, 18};
        layout.labelIndent = 5;
        layout.iconBand = 352;
        break;
    case MAIN_TILE_EMG:
        layout.grid = {0, 21, 13, 9};
        layout.inset = 0;
        layout.numberX = -8;
        break;
    case MAIN_TILE_ETS:
        layout.grid = {13, 21, 13, 9};
        layout.labelIndent = 0;
        layout.iconX = 4;
        break;
    case MAIN_TILE_SETTINGS:
        layout.grid = {26, 21, 14, 9};
        layout.inset = 6;
        layout.icon = &image_icon_globalSettings;
        break;
    case MAIN_TILE_GAMES:
        layout.numberX = 264;
        layout.numberY = 272;
        break;
    default:
        break;
    }
    return layout;
}

// With one channel the four single tiles and Games map to flags 0 to 3; the group tiles and the
// custom tile give -1, which main_layout treats as shown while unlocked.
int main_presetFlag(MainTile tile, int channels) {
    if (channels == 1) {
        switch (tile) {
        case MAIN_TILE_PELVIC_FLOOR_A: return 0;
        case MAIN_TILE_PELVIC_FLOOR_B: return 1;
        case MAIN_TILE_REHAB_SINGLE: return 2;
        case MAIN_TILE_GAMES: return 3;
        default: return -1;
        }
    }
    // Otherwise the six group tiles map to flags 0 to 5 in enum order, e.g. TENS, the fourth group
    // tile, gives 3; Games gives 6.
    if (tile >= MAIN_FIRST_GROUP_TILE && tile < MAIN_FIRST_GROUP_TILE + MAIN_GROUP_TILE_COUNT) {
        return tile - MAIN_FIRST_GROUP_TILE;
    }
    return tile == MAIN_TILE_GAMES ? 6 : -1;
}

MainLayout main_layout(const MainHomeFacts& facts) {
    MainLayout layout;
    // Every tile first gets its built grid rectangle, so a tile never added still has a place; its
    // added flag stays false and its order 0.
    for (int t = 0; t < MAIN_TILE_COUNT; ++t) {
        layout.place[size_t(t)] = main_tileLayout(MainTile(t), facts.channels).grid;
    }
    int placed = 0;
    // add marks a tile shown, moves it and numbers it in placing order, the order the tiles are
    // drawn in.
    const auto add = [&](MainTile tile, rect at) {
        layout.added[size_t(tile)] = true;
        layout.place[size_t(tile)] = at;
        layout.order[size_t(tile)] = int8_t(placed++);
    };
    // While locked a tile follows the lock set, otherwise its programme-set flag.
    const auto shown = [&](MainTile tile) {
        const int mode = main_tileLayout(tile, facts.channels).mode;
        if (facts.locked) {
            // While locked a tile with no mode (-1) is hidden, and one with a mode shows only if
            // the lock set holds at least one programme of that mode; the programme-set flags are
            // not read.
            return mode >= 0 && facts.lockSetElements[size_t(mode)] >= 1;
        }
        const int flag = main_presetFlag(tile, facts.channels);
        return flag < 0 || facts.presetFlags[size_t(flag)];
    };
    // The games tile needs its set and a game in the lock set, whether locked or not.
    const bool gamesShown =
        facts.presetFlags[size_t(main_presetFlag(MAIN_TILE_GAMES, facts.channels))] && facts.gamesInLockSet >= 1;

    // Four- and two-channel builds: each row tries its three group tiles in enum order and puts
    // each shown one in the next free 10-wide column, e.g. with Sports hidden the upper row is
    // Pelvic floor at x 0 and Rehab at x 10, count 2.
    if (facts.channels != 1) {
        for (int row = 0; row < 2; ++row) {
            int& count = row == 0 ? layout.topRowCount : layout.bottomRowCount;
            for (int k = 0; k < 3; ++k) {
                const MainTile tile = MainTile(MAIN_FIRST_GROUP_TILE + 3 * row + k);
                if (shown(tile)) {
                    add(tile, rect{int16_t(10 * count), int16_t(row == 0 ? 3 : 12), 10, 9});
                    ++count;
                }
            }
        }
        // Games takes the next bottom column only while the bottom row has room; with all three
        // bottom tiles shown it is left out even when flag 6 and the lock set allow it.
        if (gamesShown && layout.bottomRowCount < 3) {
            add(MAIN_TILE_GAMES, rect{int16_t(10 * layout.bottomRowCount), 12, 10, 9});
            layout.gamesIconRaised = true;
            // The device counts the Games tile in the upper row; nothing is placed after it.
            ++layout.topRowCount;
        }
        return layout;
    }

    // One channel: two slots left of the last-used tile. The device's rules put the two
    // pelvic-floor sets into the first slot both, and a later tile into the second slot whatever
    // it holds; a later tile is drawn over an earlier one.
    const auto slot = [&](MainTile tile, int index) {
        // Each slot index is a fixed rectangle, so two tiles given the same index overlap exactly.
        add(tile, ONE_CHANNEL_SLOTS[index]);
        ++layout.slotCount;
    };
    // Both pelvic-floor tiles go to slot 0; with both shown, B is added later and drawn over A,
    // and slotCount becomes 2.
    for (MainTile tile : {MAIN_TILE_PELVIC_FLOOR_A, MAIN_TILE_PELVIC_FLOOR_B}) {
        if (shown(tile)) {
            slot(tile, 0);
        }
    }
    if (shown(MAIN_TILE_REHAB_SINGLE)) {
        // Rehab takes slot 1 once anything is placed, else slot 0; with both pelvic-floor tiles
        // and rehab shown, slotCount reaches 3.
        slot(MAIN_TILE_REHAB_SINGLE, layout.slotCount != 0 ? 1 : 0);
    }
    if (gamesShown) {
        // Games follows the same rule, so it can land in slot 1 on top of rehab.
        slot(MAIN_TILE_GAMES, layout.slotCount != 0 ? 1 : 0);
    }
    // Custom comes last and only while at most one slot is used: with none placed it goes to slot
    // 0, with one to slot 1, with two or more it is left out.
    if (shown(MAIN_TILE_CUSTOM) && layout.slotCount <= 1) {
        slot(MAIN_TILE_CUSTOM, layout.slotCount == 1 ? 1 : 0);
    }
    return layout;
}
