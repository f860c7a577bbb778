#pragma once
// RGB565 frames turned into the 32-bit pixels of a window that has 8 bits a channel, as the
// software renderer would turn them, but for a fraction of its cost: its conversion goes pixel
// by pixel through tables, this one sixteen pixels at a time.
//
// Threads: any; the functions keep no state.

#include <cstddef>
#include <cstdint>

// 0xFFRRGGBB of each pixel, the channels widened as SDL widens them: red and blue to
// level x 255 / 31 (rounded down), green to 4 times its level, one more from level 24 on and
// two from level 48 on.
void host_rgb565ToXrgb8888(const uint16_t* src, uint32_t* dst, size_t n);

// Whether SDL turns RGB565 into the 32-bit `format` (an SDL pixel format) exactly as
// host_rgb565ToXrgb8888 does, for every one of the 65536 colours; false for other formats.
bool host_convertsLikeSdl(uint32_t format);
