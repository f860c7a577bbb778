#include "tests/e2e/every_screen/screen_expectations.h"
#include "tests/e2e/harness/colours.h"

namespace e2e {

namespace {

constexpr uint16_t TEXT_BOX = 0x0861;
constexpr uint16_t SCROLL_GREY = 0xC618;
// Tile fills of the colour schemes.
constexpr uint16_t BLUE_TILE = 0x247D;     // TYPE01
constexpr uint16_t ARROW_TILE = 0xCA72;    // TYPE02
constexpr uint16_t PURPLE_TILE = 0x8A57;   // TYPE03
constexpr uint16_t GREY_TILE = 0x8CB3;     // TYPE04
constexpr uint16_t PINK_TILE = 0xDB79;     // TYPE05
constexpr uint16_t RED_TILE = 0xCA0A;      // TYPE06
constexpr uint16_t SETTINGS_TILE = 0x62B7; // TYPE11
// The session's channel colours.
constexpr uint16_t CHANNEL_1 = 0xC8E6;
constexpr uint16_t CHANNEL_2 = 0x2387;
constexpr uint16_t CHANNEL_3 = 0xF540;
constexpr uint16_t CHANNEL_4 = 0x1B58;
constexpr uint16_t ONE_CHANNEL_1 = 0x90EB;
constexpr uint16_t ONE_CHANNEL_TRACE = 0xF800;  // the one-channel graph keeps its own trace colour
constexpr uint16_t PHASE_PANEL = 0x4228;
constexpr uint16_t CURRENT_PANEL = 0x632C;
constexpr uint16_t PHASE_BOX = 0x8410;
constexpr uint16_t SESSION_CLOCK = 0x8410;

}  // namespace

std::vector<ScreenExpectation> sessionScreenExpectations() {
    return {
        // EMG settings, page 1: the next-page tile, the volume tile, the threshold's right arrow, the
        // biofeedback sound's left arrow, the mA limit's right arrow, the gap between two rows.
        {5, "", EVERY_BUILD,
         {{1000, 130, PURPLE_TILE}, {700, 330, BLUE_TILE}, {1160, 472, BLUE_TILE}, {600, 664, BLUE_TILE},
          {1160, 856, BLUE_TILE}, {760, 568, BACKGROUND}}},
        // Page 2: the click sound's two arrows, the EMG.1 filter's left arrow and the EMG.2 filter's
        // (none on the one-channel device), the background where the faded next-page tile stood.
        {5, "page2", FOUR_AND_TWO_CHANNELS,
         {{620, 240, BLUE_TILE}, {1060, 240, BLUE_TILE}, {620, 430, BLUE_TILE}, {620, 620, BLUE_TILE},
          {1000, 130, BACKGROUND}}},
        {5, "page2", ONE_CHANNEL,
         {{620, 240, BLUE_TILE}, {1060, 240, BLUE_TILE}, {620, 430, BLUE_TILE}, {620, 620, BACKGROUND},
          {1000, 130, BACKGROUND}}},
        // Condition and application text: the dark text box right of the text, below it and at its
        // foot, the background left of the box and right of the heading.
        {7, "", EVERY_BUILD,
         {{1100, 300, TEXT_BOX}, {1100, 880, TEXT_BOX}, {600, 905, TEXT_BOX}, {20, 600, BACKGROUND},
          {1100, 200, BACKGROUND}}},
        // Programme information: the condition tile, the application tile and the electrode tile in their
        // fills away from icons and labels, the background right of the modality text.
        {18, "", EVERY_BUILD,
         {{780, 560, BLUE_TILE}, {780, 780, RED_TILE}, {1240, 600, GREY_TILE}, {1250, 400, BACKGROUND}}},
        // Session statistics, first page: two black row boxes right of their values, the Exit, Repeat and
        // next-page tiles, the hidden previous-page tile's place.
        {20, "", EVERY_BUILD,
         {{1200, 200, BLACK}, {1200, 320, BLACK}, {100, 770, BLUE_TILE}, {1180, 770, RED_TILE},
          {740, 920, ARROW_TILE}, {480, 850, BACKGROUND}}},
        // Its further pages, with both arrow tiles (none after the last page). EMG 2: its first and
        // fifth rows.
        {20, "page2", EVERY_BUILD,
         {{1200, 200, BLACK}, {1200, 680, BLACK}, {540, 770, ARROW_TILE}, {740, 920, ARROW_TILE}}},
        // ETS 1: its first row and the row of the currents (four channels) or of the ETS time.
        {20, "page3", EVERY_BUILD,
         {{1200, 200, BLACK}, {1200, 560, BLACK}, {540, 770, ARROW_TILE}, {740, 920, ARROW_TILE}}},
        // ETS 2: its one row.
        {20, "page4", FOUR_AND_TWO_CHANNELS,
         {{1200, 200, BLACK}, {1200, 320, BACKGROUND}, {540, 770, ARROW_TILE}, {740, 920, ARROW_TILE}}},
        // STIM, the last page: the current row below the bars and the time row.
        {20, "page5", FOUR_AND_TWO_CHANNELS,
         {{1200, 520, BLACK}, {1200, 640, BLACK}, {540, 770, ARROW_TILE}, {740, 920, BACKGROUND}}},
        // One channel, STIM, the last page: the current row and the time row.
        {20, "page4", ONE_CHANNEL,
         {{1200, 200, BLACK}, {1200, 320, BLACK}, {1200, 440, BACKGROUND}, {540, 770, ARROW_TILE},
          {740, 920, BACKGROUND}}},
        // Custom programme editor: phase box 1 selected in programme 3's colour, the phase-type box, the
        // previous-type button, the first row's box right of its minus button, the scroll-up button and
        // the track below the thumb of page 1.
        {23, "", FOUR_AND_TWO_CHANNELS,
         {{470, 20, PURPLE_TILE}, {850, 345, TEXT_BOX}, {428, 300, BLUE_TILE}, {560, 530, TEXT_BOX},
          {1214, 450, SCROLL_GREY}, {1180, 740, TEXT_BOX}}},
        // The same with the one-channel device's button colour.
        {23, "", ONE_CHANNEL,
         {{470, 20, PURPLE_TILE}, {850, 345, TEXT_BOX}, {428, 300, SETTINGS_TILE}, {560, 530, TEXT_BOX},
          {1214, 450, SCROLL_GREY}, {1180, 740, TEXT_BOX}}},

        // The live session. EMG kinds, four and two channels: the EMG boxes of both channels, the "A"/"M"
        // box, the graph right of its traces, the EMG settings tile, and the tiles of the kind.
        // Open display: the bar-graph tile and the pause tile.
        {24, "emgdisplay", FOUR_AND_TWO_CHANNELS,
         {{316, 800, CHANNEL_1}, {1268, 800, CHANNEL_2}, {110, 700, CHANNEL_1}, {1200, 200, WHITE},
          {528, 825, SETTINGS_TILE}, {632, 880, PINK_TILE}, {792, 880, GREY_TILE}}},
        // Work/rest and ETS while running: the stop tile, no information tile.
        {24, "workrest", FOUR_AND_TWO_CHANNELS,
         {{316, 800, CHANNEL_1}, {1268, 800, CHANNEL_2}, {110, 700, CHANNEL_1}, {1200, 200, WHITE},
          {528, 825, SETTINGS_TILE}, {632, 880, PINK_TILE}, {780, 900, BACKGROUND}}},
        {24, "ets", FOUR_AND_TWO_CHANNELS,
         {{316, 800, CHANNEL_1}, {1268, 800, CHANNEL_2}, {110, 700, CHANNEL_1}, {1200, 200, WHITE},
          {528, 825, SETTINGS_TILE}, {632, 880, PINK_TILE}, {780, 900, BACKGROUND}}},
        // A template run: no right box and no second threshold box; the settings and information tiles
        // stay while it runs.
        {24, "template", FOUR_AND_TWO_CHANNELS,
         {{316, 800, CHANNEL_1}, {1268, 800, BACKGROUND}, {1200, 400, WHITE}, {110, 700, CHANNEL_1},
          {528, 825, SETTINGS_TILE}, {632, 880, SETTINGS_TILE}, {792, 880, PURPLE_TILE}}},
        // Stimulation, four channels: the phase panel below the phase boxes, the first phase box right of
        // its icon, the four current columns above their values.
        {24, "multiphase", FOUR_CHANNELS,
         {{130, 900, PHASE_PANEL}, {230, 218, PHASE_BOX}, {270, 800, CHANNEL_1}, {526, 800, CHANNEL_2},
          {782, 800, CHANNEL_3}, {1270, 800, CHANNEL_4}}},
        // Two channels: two current columns and the bare panel where the others would be.
        {24, "multiphase", TWO_CHANNELS,
         {{130, 900, PHASE_PANEL}, {230, 218, PHASE_BOX}, {270, 800, CHANNEL_1}, {526, 800, CHANNEL_2},
          {1200, 800, CURRENT_PANEL}, {1250, 300, WHITE}}},
        // The same while the clinician lock is on: the session clock's ring 76 pixels further left
        // (its icon from x 576, the ring's left stroke 11 to 14 pixels into it, at its widest
        // from 50 to 58 pixels down), the header's background where it stands unlocked.
        {24, "multiphase-locked", FOUR_CHANNELS,
         {{130, 900, PHASE_PANEL}, {230, 218, PHASE_BOX}, {270, 800, CHANNEL_1}, {526, 800, CHANNEL_2},
          {588, 70, SESSION_CLOCK}, {664, 70, BACKGROUND}}},
        {24, "multiphase-locked", TWO_CHANNELS,
         {{130, 900, PHASE_PANEL}, {230, 218, PHASE_BOX}, {270, 800, CHANNEL_1}, {526, 800, CHANNEL_2},
          {588, 70, SESSION_CLOCK}, {664, 70, BACKGROUND}}},

        // One channel, EMG kinds: the EMG settings tile, the background left of it, the "A"/"M" box in
        // the trace's colour, the graph right of its trace, and the tiles of the kind.
        {24, "emgdisplay", ONE_CHANNEL,
         {{60, 880, SETTINGS_TILE}, {16, 880, BACKGROUND}, {110, 700, ONE_CHANNEL_TRACE}, {1200, 200, WHITE},
          {316, 880, PINK_TILE}, {572, 880, GREY_TILE}}},
        {24, "workrest", ONE_CHANNEL,
         {{60, 880, SETTINGS_TILE}, {16, 880, BACKGROUND}, {110, 700, ONE_CHANNEL_TRACE}, {1200, 200, WHITE},
          {316, 880, PINK_TILE}, {600, 880, BACKGROUND}}},
        {24, "ets", ONE_CHANNEL,
         {{60, 880, SETTINGS_TILE}, {16, 880, BACKGROUND}, {110, 700, ONE_CHANNEL_TRACE}, {1200, 200, WHITE},
          {316, 880, PINK_TILE}, {600, 880, BACKGROUND}}},
        {24, "template", ONE_CHANNEL,
         {{60, 880, SETTINGS_TILE}, {16, 880, BACKGROUND}, {110, 700, ONE_CHANNEL_TRACE}, {1200, 200, WHITE},
          {316, 880, SETTINGS_TILE}, {572, 880, PURPLE_TILE}}},
        // One channel stimulating: the phase panel, the first phase box, the current panel, the channel's
        // circle below its label, the graph's white field.
        {24, "multiphase", ONE_CHANNEL,
         {{130, 900, PHASE_PANEL}, {230, 218, PHASE_BOX}, {300, 900, CURRENT_PANEL}, {770, 490, ONE_CHANNEL_1},
          {1250, 300, WHITE}}},
        {24, "multiphase-locked", ONE_CHANNEL,
         {{130, 900, PHASE_PANEL}, {230, 218, PHASE_BOX}, {300, 900, CURRENT_PANEL}, {588, 68, SESSION_CLOCK},
          {664, 68, BACKGROUND}}},

        // Template statistics: the three black row boxes right of their values, the background between
        // two rows, the Repeat tile.
        {26, "", EVERY_BUILD,
         {{1150, 260, BLACK}, {1150, 500, BLACK}, {1150, 740, BLACK}, {600, 380, BACKGROUND}, {1180, 830, RED_TILE}}},
    };
}

}  // namespace e2e
