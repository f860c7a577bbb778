#pragma once
// The size of the frame in pixels: the device's screen, which the window shows scaled.

inline constexpr int frameWidth = 1280;
inline constexpr int frameHeight = 960;
