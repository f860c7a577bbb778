#pragma once
// Which tiles the home screen shows and where, from the build's channel count, the clinician
// lock, the lock set and the home programme sets. Kept apart from the screen so that the rules
// can be checked for every build in one program. Constant data and pure functions; any thread.

#include <array>
#include <cstdint>

#include "gfx/image.h"
#include "widgets/tile_colours.h"

// The fifteen tiles, in the order the screen builds them.
enum MainTile : int {
    MAIN_TILE_LAST_USED,
    MAIN_TILE_EMG,
    MAIN_TILE_ETS,
    MAIN_TILE_SETTINGS,
    MAIN_TILE_PELVIC_FLOOR,  // the six programme groups of the four- and two-channel devices
    MAIN_TILE_SPORTS,
    MAIN_TILE_REHAB,
    MAIN_TILE_TENS,
    MAIN_TILE_NMES,
    MAIN_TILE_FES,
    MAIN_TILE_PELVIC_FLOOR_A,  // the four programme tiles of the one-channel device
    MAIN_TILE_PELVIC_FLOOR_B,
    MAIN_TILE_REHAB_SINGLE,
    MAIN_TILE_CUSTOM,
    MAIN_TILE_GAMES,
    MAIN_TILE_COUNT
};

inline constexpr int MAIN_FIRST_GROUP_TILE = MAIN_TILE_PELVIC_FLOOR;
inline constexpr int MAIN_GROUP_TILE_COUNT = 6;
inline constexpr int MAIN_FIRST_SINGLE_TILE = MAIN_TILE_PELVIC_FLOOR_A;
inline constexpr int MAIN_SINGLE_TILE_COUNT = 4;

// How a tile is built: grid rectangle, colours, label (a translation key when `translated`),
// the programme mode its number counts (-1: none), icon, label font, icon band and label shift,
// font colour and the place of its number inside the tile.
struct MainTileLayout {
    rect grid;
    const TileColours* colours;
    const char* label;
    bool translated;
    int mode;
    const image* const* icon;
    bool bigFont;
    int iconBand;
    int labelShift;
    uint16_t fontColour;
    int numberX;
    int numberY;
    int labelIndent = 2;  // in units of the inset
    int inset = 16;
    int iconX = 0;  // icon offsets from the centred place
    int iconY = 0;
    uint16_t iconColour = 0;  // 0: the font colour
};

// The tile as the build with `channels` channels constructs it.
MainTileLayout main_tileLayout(MainTile tile, int channels);

// The programme-set flag (psetFlags entry) that shows a tile while the lock is off; -1 for a
// tile shown always (the one-channel custom tile) or not by a flag.
int main_presetFlag(MainTile tile, int channels);

// What decides the programme tiles: the lock, the number of programmes of each mode 0..7 in the
// lock set, the games in the lock set, and the eight programme-set flags.
struct MainHomeFacts {
    int channels = 4;
    bool locked = false;
    std::array<int, 8> lockSetElements{};
    int gamesInLockSet = 0;
    std::array<bool, 8> presetFlags{};
};

struct MainLayout {
    std::array<bool, MAIN_TILE_COUNT> added{};
    std::array<rect, MAIN_TILE_COUNT> place{};  // grid units
    std::array<int8_t, MAIN_TILE_COUNT> order{};  // placing order of the programme tiles (drawing order)
    int topRowCount = 0;
    int bottomRowCount = 0;
    int slotCount = 0;
    bool gamesIconRaised = false;  // the Games tile sits in a short row: its icon moves up
};

// The programme tiles fixed when the screen is built (the group or single-channel tiles and the
// Games tile). The last-used, EMG, ETS and settings tiles are decided when it comes in.
MainLayout main_layout(const MainHomeFacts& facts);

// The EMG tile while locked: shown when one of the EMG lock items other than ETS (offsets 0 and 2
// to 11 from the first EMG index) is in the lock set; `inLockSet(k)` answers for offset k.
template <class InLockSet>
bool main_emgTileShown(bool locked, InLockSet inLockSet) {
    if (!locked) {
        return true;
    }
    for (int k = 0; k <= 11; ++k) {
        if (k != 1 && inLockSet(k)) {
            return true;
        }
    }
    return false;
}
