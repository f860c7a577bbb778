#pragma once
// The fonts, icons, colours and places the widgets and screens take by their configuration
// names. A font or icon name is a reference to the built-in pointer it stands for, so it holds
// its value from the first instruction of the program on, whatever the order of static
// initialisation. Constant; any thread.

#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "gfx/image.h"
#include "model/channels.h"

#include <cstdint>

// The one-channel device has a smaller screen layout and uses a larger small font.
inline constexpr const trueFont* const& config_main_screen_font_small =
    mirror_channels == 1 ? font_segoe_14 : font_segoe_12;
inline constexpr const trueFont* const& config_main_screen_font_big = font_segoe_17;

inline constexpr const trueFont* const& config_header_default_font = config_main_screen_font_small;
inline constexpr const trueFont* const& configAdditionalGameFont = config_main_screen_font_small;

// The back arrow left of a header title, and the header's Bluetooth icon.
inline constexpr const image* const& config_header_default_icon = image_icon_arrow_circle_left;
inline constexpr const image* const& configWirelessIcon = image_wireless;

// Channel colours: channel 1 red (a deeper red on the one-channel device), 2 green, 3 orange,
// 4 blue.
inline constexpr uint16_t config_color_channel_1 = mirror_channels == 1 ? 0x90EB : 0xC8E6;
inline constexpr uint16_t config_color_channel_2 = 0x2387;
inline constexpr uint16_t config_color_channel_3 = 0xF540;
inline constexpr uint16_t config_color_channel_4 = 0x1B58;
inline constexpr uint16_t config_color_channel[4] = {config_color_channel_1, config_color_channel_2,
                                                     config_color_channel_3, config_color_channel_4};

// Session buttons, in grid units; the one-channel layout puts them in a wider bottom row.
inline constexpr rect config_button_start_coords = mirror_channels == 1 ? rect{30, 9, 10, 9} : rect{30, 15, 10, 9};
inline constexpr rect config_button_toggle_coords = mirror_channels == 1 ? rect{1, 25, 8, 5} : rect{14, 25, 5, 5};
inline constexpr rect config_button_stop_coords = mirror_channels == 1 ? rect{9, 25, 8, 5} : rect{19, 25, 5, 5};
inline constexpr rect config_button_info_coords = mirror_channels == 1 ? rect{17, 25, 8, 5} : rect{24, 25, 5, 5};

inline constexpr rect configFactoryDefaultsIconCoords = {20, 21, 20, 8};
