#pragma once
// The overlaps the device's own layout draws in the four- and the two-channel builds alike, which
// lay their screens out the same way (tests/app/texts_clear_cases.h).

#include <vector>

#include "tests/app/texts_clear_cases.h"

namespace textsclear {

inline const std::vector<Known> multiChannelOverlaps = {
    // The programme list's preset/custom switch stands in the header row, its label above it
    // ending at x 1240 under the header's battery gauge.
    {"22", "\"PRESET\" at (1101, -4)", "shape 16x8 at (1208, 8)"},
    {"22", "\"PRESET\" at (1101, -4)", "shape 40x72 at (1196, 20)"},
    {"22", "\"PRESET\" at (1101, -4)", "shape 48x80 at (1192, 16)"},
    // The cycle counter stands where the information tile stands in the other kinds, over the
    // pause tile of the open display and over the template run's information tile.
    {"24/emgdisplay", "\"1/0\" at (800, 808)", "shape 136x136 at (780, 812)"},
    {"24/template", "\"1/0\" at (800, 808)", "image image_icon_info24 at (806, 838)"},
    {"24/template", "\"1/0\" at (800, 808)", "shape 136x136 at (780, 812)"},
    // The notice that the games do not run here lies across the game tiles and their labels.
    {"6", "\"Bunny\" at (221, 431)", "\"screen\" at (179, 400)"},
    {"6", "\"Bunny\" at (221, 431)", "shape 1200x200 at (40, 380)"},
    {"6", "\"Duziva.\" at (557, 467)", "shape 608x352 at (16, 176)"},
    {"6", "\"Duziva.\" at (557, 467)", "shape 608x352 at (656, 176)"},
    {"6", "\"Plane\" at (875, 431)", "\"yet\" at (888, 400)"},
    {"6", "\"Plane\" at (875, 431)", "shape 1200x200 at (40, 380)"},
    {"6", "\"not\" at (588, 400)", "shape 608x352 at (16, 176)"},
    {"6", "\"not\" at (588, 400)", "shape 608x352 at (656, 176)"},
};

}  // namespace textsclear
