#pragma once
// The plain RGB565 colours that screens and widgets draw with besides their configured ones.
// Constant; any thread.

#include <cstdint>

inline constexpr uint16_t WHITE = 0xFFFF;
inline constexpr uint16_t BLACK = 0x0000;
inline constexpr uint16_t RED = 0xF800;
