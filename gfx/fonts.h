#pragma once
// The built-in fonts, rendered during the build by tools/fontgen. The names give the size;
// a "b" marks the bold ones. font_segoe_b and font_segoe_14b hold only the space and the
// digits; font_segoe_28b and font_segoe_33b only what the large numbers need.

#include "gfx/font.h"

extern const trueFont* const font_segoe_10;
extern const trueFont* const font_segoe_12;
extern const trueFont* const font_segoe_14;
extern const trueFont* const font_segoe_17;
extern const trueFont* const font_segoe;
extern const trueFont* const font_segoe_18b;
extern const trueFont* const font_segoe_b;
extern const trueFont* const font_segoe_14b;
extern const trueFont* const font_segoe_28b;
extern const trueFont* const font_segoe_33b;
