// The one-channel build's texts against their neighbours in every state of the gallery
// (tests/app/texts_clear_cases.h), with the overlaps the device's own layout draws.

#include "tests/app/texts_clear_cases.h"

const std::vector<textsclear::Known> textsclear::knownOverlaps = {
    // The home screen's bottom tiles reach the foot of the screen, and their labels' line ends
    // 12 pixels below it (no inset, the label 3 units lower).
    {"14", "\"EMG\" at (105, 907)", "the frame's edge"},
    {"14", "\"Settings\" at (935, 901)", "shape 436x276 at (838, 678)"},
    {"14", "\"Settings\" at (935, 901)", "the frame's edge"},
    {"14/urge-1ch", "\"EMG\" at (105, 907)", "the frame's edge"},
    {"14/urge-1ch", "\"Settings\" at (935, 901)", "shape 436x276 at (838, 678)"},
    {"14/urge-1ch", "\"Settings\" at (935, 901)", "the frame's edge"},
    // The programme list's preset/custom switch stands in the header row, its label above it
    // ending at x 1240 under the header's battery gauge.
    {"22", "\"PRESET\" at (1101, -4)", "shape 16x8 at (1208, 8)"},
    {"22", "\"PRESET\" at (1101, -4)", "shape 40x72 at (1196, 20)"},
    {"22", "\"PRESET\" at (1101, -4)", "shape 48x80 at (1192, 16)"},
    // The threshold's box is 61 pixels high and its value is centred by the whole 77-pixel line
    // of the one-channel small font, which starts above the box.
    {"24/emgdisplay-1ch", "\"3.0\" at (37, 382)", "shape 156x61 at (0, 390)"},
    {"24/ets-1ch", "\"3.0\" at (37, 382)", "shape 156x61 at (0, 390)"},
    {"24/template-1ch", "\"3.0\" at (37, 382)", "shape 156x61 at (0, 390)"},
    {"24/workrest-1ch", "\"3.0\" at (37, 382)", "shape 156x61 at (0, 390)"},
    // The ETS band and the graph's cursor line are drawn across the phase-time line.
    {"24/ets-1ch", "\"time\" at (549, 160)", "shape 180x581 at (376, 128)"},
    {"24/ets-1ch", "\"time\" at (549, 160)", "shape 5x581 at (555, 128)"},
    {"24/ets-1ch", "\"time\" at (549, 160)", "shape 8x581 at (555, 128)"},
    // The notice that the games do not run here lies across the game tiles and their labels.
    {"6", "\"Bunny\" at (221, 431)", "\"(Games)\" at (393, 400)"},
    {"6", "\"Bunny\" at (221, 431)", "\"screen\" at (202, 400)"},
    {"6", "\"Bunny\" at (221, 431)", "shape 1200x200 at (40, 380)"},
    {"6", "\"Duziva.\" at (647, 477)", "shape 608x352 at (656, 176)"},
    {"6", "\"Plane\" at (875, 431)", "\"available\" at (787, 400)"},
    {"6", "\"Plane\" at (875, 431)", "\"yet\" at (1035, 400)"},
    {"6", "\"Plane\" at (875, 431)", "shape 1200x200 at (40, 380)"},
    {"6", "\"Vuvezu\" at (441, 477)", "shape 608x352 at (16, 176)"},
    {"6", "\"is\" at (627, 400)", "shape 608x352 at (656, 176)"},
};
