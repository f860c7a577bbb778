#pragma once
// The home screen's last-used tile: what it shows for the device's last-used item, what a press
// starts, and the picture blinking of the last-used and Games tiles. UI thread only (the model).

#include <cstdint>
#include <string>

#include "gfx/image.h"
#include "model/dorna_manager.h"

// The pictures of the games (entries 1..4) and of the media card that a game needs (entry 0).
extern const image* const* const config_games_icons[5];
// The Games tile's picture and its media-card alternate.
extern const image* const* const icon_main_screen[2];

// The EMG items of the last-used value, by their distance from the first index of mode 4 plus one.
inline constexpr int LAST_USED_WORK_REST = 1;
inline constexpr int LAST_USED_ETS = 2;
inline constexpr int LAST_USED_OPEN_DISPLAY = 3;
inline constexpr int LAST_USED_FIRST_GAME = 4;
inline constexpr int LAST_USED_FIRST_TEMPLATE = 8;
inline constexpr int LAST_USED_CUSTOM_TEMPLATE = 12;

struct LastUsedLook {
    const image* icon;
    int iconY;
    std::string label;
};

// The tile's icon, its vertical offset and its label: "History" while locked, else "Last used:"
// and the name of the item on the next line.
LastUsedLook main_lastUsedLook(DornaManager& model, bool locked);

// The name of the last-used item: "-" for none or a hand-switch programme.
std::string main_lastUsedName(DornaManager& model);

enum class LastUsedAction : uint8_t {
    NOTHING,
    WORK_REST,
    ETS,
    OPEN_DISPLAY,
    GAME,             // start the game, or blink the tile when there is no games card
    TEMPLATE,         // `value` is the template 0..3
    CUSTOM_TEMPLATE,
    STIM_PROGRAMME,   // `mode`, `programme`
};

struct LastUsedStart {
    LastUsedAction action = LastUsedAction::NOTHING;
    int value = 0;
    int mode = -1;
    int programme = -1;
};

// What pressing the tile starts while not locked.
LastUsedStart main_lastUsedStart(DornaManager& model);

// The script of a game with last-used value offset `item` (4..7), or nullptr.
const char* main_gameScript(int item);

// The picture blinking of a tile: the given number of changes, one every 500 ms, each toggling
// between the normal and the alternate picture; a running count ends on the normal picture.
struct TileBlink {
    static constexpr uint32_t PERIOD_MS = 500;
    static constexpr uint8_t THREE_BLINKS = 6;

    enum Change : uint8_t { KEEP, SHOW_NORMAL, SHOW_ALTERNATE };

    uint8_t count = 0;
    bool alternate = false;
    uint32_t nextTime = 0;

    // One step of the 100 ms timer at tick `now`.
    Change step(uint32_t now, bool suppressed, bool gamesAvailable);
};
