#pragma once
// The row colours of the play list (RGB565): fill and outline by colour index. Preset lists fill
// from play_list_colours, lists of user-defined programmes from play_list_colours2; an outline
// sits at the same index as its fill. The one-channel build has its own first pair. Constant;
// any thread.

#include <cstdint>

#include "model/channels.h"

inline constexpr uint16_t play_list_colours_multi[12] = {0x247D, 0xCA72, 0x8A57, 0x8CB3, 0xDB79, 0xCA0A,
                                                         0x6B6D, 0xFFFF, 0x6CB8, 0x13FB, 0x62B7, 0x0000};
inline constexpr uint16_t play_list_outline_colours_multi[12] = {0x457F, 0xEB76, 0xAB5B, 0xADB7, 0xFC7D, 0xEB0E,
                                                                 0x8C71, 0xE71C, 0x859B, 0x34FF, 0x7BBB, 0x90EB};
inline constexpr uint16_t play_list_colours_single[12] = {0x62B7, 0xCA72, 0x8A57, 0x13FB, 0xDB79, 0xCA0A,
                                                          0x6B6D, 0xFFFF, 0x6CB8, 0x8CB3, 0x62B7, 0x0000};
inline constexpr uint16_t play_list_outline_colours_single[12] = {0x7BBB, 0xEB76, 0xAB5B, 0x34FF, 0xFC7D, 0xEB0E,
                                                                  0x8C71, 0xE71C, 0x859B, 0xADB7, 0x7BBB, 0x90EB};

inline constexpr const uint16_t (&play_list_colours)[12] =
    mirror_channels == 1 ? play_list_colours_single : play_list_colours_multi;
inline constexpr const uint16_t (&play_list_outline_colours)[12] =
    mirror_channels == 1 ? play_list_outline_colours_single : play_list_outline_colours_multi;
inline constexpr uint16_t play_list_colours2[8] = {0x13FB, 0x62B7, 0x8A57, 0xDB79, 0xCA72, 0xCA0A, 0x6B6D, 0x066C};
inline constexpr uint16_t play_list_outline_colours2[8] = {0x34FF, 0x7BBB, 0xAB5B, 0xFC7D, 0xEB76, 0xEB0E, 0x8C71,
                                                           0x2770};

// The hand-switch programmes' mode: 8, in the one-channel programme set 5.
inline constexpr int play_list_hand_switch_mode = mirror_channels == 1 ? 5 : 8;

// The hold bar's shade of a row colour: each channel, widened to 8 bits, lowered by 64 and
// stopped at 0.
constexpr uint16_t play_list_holdBarColour(uint16_t colour) {
    const int r = ((colour >> 11) & 0x1F) << 3;
    const int g = ((colour >> 5) & 0x3F) << 2;
    const int b = (colour & 0x1F) << 3;
    const auto lower = [](int channel) { return channel > 64 ? channel - 64 : 0; };
    return uint16_t(((lower(r) >> 3) << 11) | ((lower(g) >> 2) << 5) | (lower(b) >> 3));
}
