#pragma once
// The darker shade of an RGB565 colour that pressed buttons and tiles are drawn in: each of
// the three channels halved, rounded down. Constant; any thread.

#include <cstdint>

constexpr uint16_t widget_darken(uint16_t colour) {
    // Shifting the whole word halves every channel; the mask drops the bit that each channel
    // would pass to its lower neighbour.
    return uint16_t((colour >> 1) & 0x7BEF);
}
