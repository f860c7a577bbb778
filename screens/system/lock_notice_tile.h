#pragma once
// The one large tile of the wrong-password and still-locked notices: a message in the middle of
// the frame under a wide icon, on the blue of the last-used tile. The screen hangs its action on
// the tile's press. UI thread only.

#include <memory>

#include "gfx/font.h"
#include "gfx/image.h"
#include "widgets/custom_tile.h"

inline constexpr rect LOCK_NOTICE_GRID{5, 6, 30, 18};

std::shared_ptr<CustomTile> lockNotice_tile(const char* message, const trueFont* fallbackFont, const image* icon);
