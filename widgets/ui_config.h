#pragma once
// The fonts and icons the widgets and screens take by their configuration names. Each name is
// a reference to the built-in font or image pointer it stands for, so it holds its value from
// the first instruction of the program on, whatever the order of static initialisation.
// Constant; any thread.

#include "core/channel/channels.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"

// The one-channel device has a smaller screen layout and uses a larger small font.
inline constexpr const trueFont* const& config_main_screen_font_small =
    mirror_channels == 1 ? font_segoe_14 : font_segoe_12;
inline constexpr const trueFont* const& config_main_screen_font_big = font_segoe_17;

inline constexpr const trueFont* const& config_header_default_font = config_main_screen_font_small;
inline constexpr const trueFont* const& configAdditionalGameFont = config_main_screen_font_small;

// The back arrow left of a header title, and the header's Bluetooth icon.
inline constexpr const image* const& config_header_default_icon = image_icon_arrow_circle_left;
inline constexpr const image* const& configWirelessIcon = image_wireless;
