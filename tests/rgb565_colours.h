#pragma once
// Plain RGB565 colours the tests look for in drawn frames.

#include <cstdint>

inline constexpr uint16_t kWhite = 0xFFFF;
inline constexpr uint16_t kBlack = 0x0000;
inline constexpr uint16_t kRed = 0xF800;
