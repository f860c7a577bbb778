#pragma once
// The RGB565 colours the end-to-end tests look for in the window: the screens' dark background
// and the plain colours.

#include <cstdint>

inline constexpr uint16_t BACKGROUND = 0x2104;
inline constexpr uint16_t WHITE = 0xFFFF;
inline constexpr uint16_t BLACK = 0x0000;
inline constexpr uint16_t RED = 0xF800;
