#include "tests/e2e/every_screen/screen_expectations.h"
#include "tests/e2e/harness/colours.h"

namespace e2e {

namespace {


// The fixed notice: red lines centred on the bare background, no header bar and no panel. The
// points lie left of the lines, in the gap below the last one and where the header bar's battery
// and the no-connection panel would be.
const std::vector<Sample> NOTICE = {{40, 220, BACKGROUND}, {1216, 56, BACKGROUND}, {200, 300, BACKGROUND},
                                    {640, 760, BACKGROUND}, {1100, 880, BACKGROUND}};

}  // namespace

std::vector<ScreenExpectation> systemScreenExpectations() {
    return {
        // Volumes: the general + tile's fill, the beep − tile's fill, the general slider's track,
        // the beep knob at level 7, the background between the two columns.
        {4,
         "",
         EVERY_BUILD,
         {{380, 190, 0x247D}, {900, 740, 0x247D}, {241, 400, 0x8410}, {1046, 354, 0xC618}, {640, 300, BACKGROUND}}},
        // About: the factory-defaults tile's fill near its right end, the lock tile's fill at two
        // corners, the background between the lock tile and the factory-defaults tile.
        {8,
         "",
         EVERY_BUILD,
         {{1240, 890, 0xCA0A}, {990, 450, 0xCA72}, {1250, 630, 0xCA72}, {1100, 672, BACKGROUND}}},
        // Language selection: the first and the fourth row's fill, the background between the first
        // two rows, the scroll track's fill and its outline left of it.
        {10,
         "",
         EVERY_BUILD,
         {{600, 300, 0x0861}, {600, 890, 0x0861}, {400, 390, BACKGROUND}, {1180, 700, 0x0861}, {1123, 700, 0xC618}}},
        // Clinician lock, no programme group: the set-time tile's fill at both ends, the grey
        // (disabled) OK tile's fill at both ends, the background where the group tiles would be.
        {12,
         "",
         EVERY_BUILD,
         {{40, 740, 0xDB79}, {730, 920, 0xDB79}, {800, 730, 0x6B6D}, {1250, 930, 0x6B6D}, {400, 400, BACKGROUND}}},
        // Clinician lock with the programme groups. Every group: the TENS, NMES and FES tiles' fills
        // in their top left corners, the three set tiles' fills above their pictures.
        {12,
         "groups",
         FOUR_AND_TWO_CHANNELS,
         {{1050, 222, 0x8A57}, {794, 474, 0x8A57}, {1050, 474, 0x8A57}, {156, 298, 0xAB5B}, {384, 298, 0xAB5B},
          {612, 298, 0xAB5B}}},
        // The pelvic-floor set alone: its tile in the panel's middle, the panel's fill where the first
        // of three would be, the EMG tile's fill, the background where the group tiles would be.
        {12,
         "one-set",
         FOUR_AND_TWO_CHANNELS,
         {{384, 298, 0xAB5B}, {156, 298, 0x8A57}, {794, 222, 0x8A57}, {1150, 300, BACKGROUND}, {880, 560, BACKGROUND}}},
        // Two sets and the NMES group: the two set tiles, the panel's fill left of them, the NMES
        // tile's fill, the background where the TENS and FES tiles would be.
        {12,
         "two-sets",
         FOUR_AND_TWO_CHANNELS,
         {{256, 298, 0xAB5B}, {484, 298, 0xAB5B}, {40, 400, 0x8A57}, {794, 474, 0x8A57}, {1150, 300, BACKGROUND},
          {1150, 560, BACKGROUND}}},
        // The one-channel lock screen's panel with three, one and two sets beside its large EMG tile.
        {12,
         "groups",
         ONE_CHANNEL,
         {{156, 298, 0xAB5B}, {384, 298, 0xAB5B}, {612, 298, 0xAB5B}, {1250, 600, 0x8A57}}},
        {12, "one-set", ONE_CHANNEL, {{384, 298, 0xAB5B}, {156, 298, 0x8A57}, {1250, 600, 0x8A57}}},
        {12, "two-sets", ONE_CHANNEL, {{256, 298, 0xAB5B}, {484, 298, 0xAB5B}, {40, 400, 0x8A57}, {1250, 600, 0x8A57}}},
        // Unlock while the hold runs: the delete button's fill at two corners, the background
        // between it and the countdown and where the hidden done tile would be.
        {13,
         "",
         EVERY_BUILD,
         {{70, 700, 0xCA0A}, {600, 890, 0xCA0A}, {645, 800, BACKGROUND}, {1200, 880, BACKGROUND}}},
        // Settings: the fills of the about, language and date tiles (left column) and of the
        // brightness, global settings and device-id tiles (right column), beside their icons.
        {19,
         "",
         EVERY_BUILD,
         {{590, 210, 0xCA0A}, {590, 466, 0xCA72}, {590, 722, 0xDB79}, {1230, 210, 0x8A57}, {1230, 466, 0x247D},
          {1230, 722, 0x8CB3}}},
        // The same in US English (the clock in its 12-hour form).
        {19,
         "us",
         EVERY_BUILD,
         {{590, 210, 0xCA0A}, {590, 466, 0xCA72}, {590, 722, 0xDB79}, {1230, 210, 0x8A57}, {1230, 466, 0x247D},
          {1230, 722, 0x8CB3}}},
        // Keyboard: the fills of the "f", "Delete", "Clear" and "Ok" keys, the text box's grey right
        // of the text, the background between two keys; the same with a password's masked text.
        {21,
         "",
         EVERY_BUILD,
         {{910, 170, 0x8410}, {1222, 170, 0x8CB3}, {286, 794, 0xCA72}, {1222, 794, 0xDB79}, {1060, 20, 0x6B4D},
          {148, 300, BACKGROUND}}},
        {21,
         "password",
         EVERY_BUILD,
         {{910, 170, 0x8410}, {1222, 170, 0x8CB3}, {286, 794, 0xCA72}, {1222, 794, 0xDB79}, {1060, 20, 0x6B4D},
          {148, 300, BACKGROUND}}},
        // Time: the hour + tile's fill, the minute − tile's fill, the done tile's fill, the
        // background between the hour and the minute tiles.
        {29,
         "",
         EVERY_BUILD,
         {{120, 250, 0x8A57}, {630, 570, 0x8A57}, {900, 925, 0xCA72}, {400, 300, BACKGROUND}}},
        // Date: the day + tile's fill, the month − tile's fill, the year + tile's fill, the next
        // tile's fill, the background between the month and the year tiles.
        {30,
         "",
         EVERY_BUILD,
         {{260, 256, 0x8A57}, {520, 700, 0x8A57}, {1020, 250, 0x8A57}, {1240, 40, 0xCA72}, {800, 300, BACKGROUND}}},
        // History summary: the first two stimulation rows' fill below their texts, the background
        // between them and left of the scroll boxes, the scroll track's fill.
        {31,
         "",
         EVERY_BUILD,
         {{300, 470, 0x82CB}, {300, 610, 0x82CB}, {400, 490, BACKGROUND}, {1080, 500, BACKGROUND}, {1130, 650, 0x0861}}},
        // Brightness: three blocks of the grey ramp, the brightness − and + tiles' fill, the
        // background right of the ramp.
        {32,
         "",
         EVERY_BUILD,
         {{200, 360, 0x10A2}, {700, 360, 0x94B2}, {1000, 220, 0xEF5D}, {120, 440, 0x247D}, {1096, 440, 0x247D},
          {1230, 300, BACKGROUND}}},
        // Factory reset while the hold runs: the reset button's fill at its other two corners, the
        // background above the countdown and where the hidden done tile would be.
        {33,
         "",
         EVERY_BUILD,
         {{580, 700, 0xCA0A}, {90, 895, 0xCA0A}, {760, 660, BACKGROUND}, {1240, 940, BACKGROUND}}},
        // The open battery door: the unit's white frame left of the picture's middle, the
        // background left and right of the picture and below it.
        {34,
         "",
         EVERY_BUILD,
         {{150, 420, 0xFFFF}, {50, 480, BACKGROUND}, {1200, 480, BACKGROUND}, {600, 950, BACKGROUND}}},
        // Master key, three parts entered: the third green box and the fourth and fifth red boxes,
        // the background between the boxes and below them.
        {36,
         "",
         EVERY_BUILD,
         {{640, 700, 0x0400}, {900, 800, 0xF800}, {1150, 700, 0xF800}, {762, 750, BACKGROUND}, {640, 920, BACKGROUND}}},
        // Wrong recovery key: the message tile's fill at its four corners, the background left of it.
        {37,
         "",
         EVERY_BUILD,
         {{190, 222, 0x6CB8}, {1090, 222, 0x6CB8}, {190, 740, 0x6CB8}, {1090, 740, 0x6CB8}, {100, 480, BACKGROUND}}},
        // The fixed notice, for its own code and for each code that names no screen.
        {35, "", EVERY_BUILD, NOTICE},
        {38, "", EVERY_BUILD, NOTICE},
        {73, "", EVERY_BUILD, NOTICE},
        {74, "", EVERY_BUILD, NOTICE},
        {75, "", EVERY_BUILD, NOTICE},
        {80, "", EVERY_BUILD, NOTICE},
        {255, "", EVERY_BUILD, NOTICE},
    };
}

}  // namespace e2e
