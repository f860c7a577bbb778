#pragma once
// What the EMG programme list and the games screen share: their 2 x 2 grid of custom tiles
// under the header bar, built alike but for colours, caption, picture, icon area and font, and
// the lock test of the EMG items those tiles stand for. UI thread only.

#include <memory>

#include "gfx/font.h"
#include "gfx/image.h"
#include "model/dorna_manager.h"
#include "widgets/custom_tile.h"

// The four places, in grid units of 32 pixels: 640 x 384 pixels each from y = 160.
inline constexpr rect EMG_TILE_TOP_LEFT{0, 5, 20, 12};
inline constexpr rect EMG_TILE_TOP_RIGHT{20, 5, 20, 12};
inline constexpr rect EMG_TILE_BOTTOM_LEFT{0, 17, 20, 12};
inline constexpr rect EMG_TILE_BOTTOM_RIGHT{20, 17, 20, 12};

// A tile of the grid; `iconArea` is the height in which the picture is centred.
std::shared_ptr<CustomTile> emg_createTile(const rect& place, const uint16_t* colours, const char* caption,
                                           const image* picture, int iconArea, const trueFont* font);

// EMG item `item` (0 work/rest ... 11 the fifth template) may be offered: the clinician lock is
// off, or the item is in its lock set.
bool emg_itemAllowed(DornaManager& model, int item);
// Any of the items `first` to `last`.
bool emg_anyItemAllowed(DornaManager& model, int first, int last);
