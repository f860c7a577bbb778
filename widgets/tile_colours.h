#pragma once
// The colour schemes of tiles: four RGB565 values each, in the order tile pressed, tile normal,
// outline pressed, outline normal. A normal tile is a darker fill inside a lighter outline; a
// pressed tile is filled with the outline colour. Screens show a disabled or locked tile by
// handing it another scheme. Constant; any thread.

#include <cstdint>

using TileColours = uint16_t[4];

inline constexpr TileColours config_colors_TYPE01 = {0x457F, 0x247D, 0x457F, 0x457F};
inline constexpr TileColours config_colors_TYPE02 = {0xEB76, 0xCA72, 0xEB76, 0xEB76};
inline constexpr TileColours config_colors_TYPE03 = {0xAB5B, 0x8A57, 0xAB5B, 0xAB5B};
inline constexpr TileColours config_colors_TYPE04 = {0xADB7, 0x8CB3, 0xADB7, 0xADB7};
inline constexpr TileColours config_colors_TYPE05 = {0xFC7D, 0xDB79, 0xFC7D, 0xFC7D};
inline constexpr TileColours config_colors_TYPE06 = {0xEB0E, 0xCA0A, 0xEB0E, 0xEB0E};
inline constexpr TileColours config_colors_TYPE07 = {0x8C71, 0x6B6D, 0x8C71, 0x8C71};
inline constexpr TileColours config_colors_TYPE08 = {0xE71C, 0xFFFF, 0xE71C, 0xE71C};
inline constexpr TileColours config_colors_TYPE09 = {0x859B, 0x6CB8, 0x859B, 0x859B};
inline constexpr TileColours config_colors_TYPE10 = {0x34FF, 0x13FB, 0x34FF, 0x34FF};
inline constexpr TileColours config_colors_TYPE11 = {0x7BBB, 0x62B7, 0x7BBB, 0x7BBB};

// The schemes that screens know by the purpose of their tiles.
inline constexpr const TileColours& configTemplate1Colors = config_colors_TYPE02;
inline constexpr const TileColours& configLanguageColors = config_colors_TYPE02;
inline constexpr const TileColours& configButtonColorsTemplateSettings = config_colors_TYPE02;
inline constexpr const TileColours& configOpenDisplayTileColors = config_colors_TYPE02;
inline constexpr const TileColours& configTemplate2Colors = config_colors_TYPE04;
inline constexpr const TileColours& configBtColors = config_colors_TYPE04;
inline constexpr const TileColours& configTemplate3Colors = config_colors_TYPE05;
inline constexpr const TileColours& configDateColors = config_colors_TYPE05;
inline constexpr const TileColours& configTemplate4Colors = config_colors_TYPE03;
inline constexpr const TileColours& configBrightnessColors = config_colors_TYPE03;
inline constexpr const TileColours& configTemplate5Colors = config_colors_TYPE01;
inline constexpr const TileColours& configGlobalsColors = config_colors_TYPE01;
inline constexpr const TileColours& configDoneColorsTemplateSettings = config_colors_TYPE06;
inline constexpr const TileColours& configAboutColors = config_colors_TYPE06;
inline constexpr const TileColours& configWorkRestTileColors = config_colors_TYPE10;
