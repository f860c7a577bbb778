#include "gfx/blend.h"

#include <algorithm>

uint16_t __hwalpha = 255;

// A plain 16-bit fill: the compiler turns it into wide aligned stores, and unlike a hand-made
// word loop it writes exactly nbytes / 2 pixels for every count and alignment, 0 included.
void memset16(uint16_t* dst, uint16_t value, uint32_t nbytes) {
    std::fill_n(dst, nbytes / 2, value);
}
