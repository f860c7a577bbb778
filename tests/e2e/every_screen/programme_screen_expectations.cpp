#include "gfx/blend.h"
#include "tests/e2e/every_screen/screen_expectations.h"
#include "tests/e2e/harness/colours.h"

namespace e2e {

namespace {

constexpr uint16_t GREY = 0xC618;     // the lock list's page buttons, track outline and thumb
constexpr uint16_t LIST_ROW = 0x0861;  // the lock list's rows and track

// A programme selection screen of the lock: the "Done" tile's fill, the lock list's first row
// and its second (or the background where the page has fewer rows), the background between the
// first two rows, the track beside the thumb and the thumb where the device's page puts it.
ScreenExpectation lockSelection(int code, unsigned builds, int rowsShown, int thumbTop) {
    return {code,
            "",
            builds,
            {{1240, 130, 0xCA72},
             {1040, 350, LIST_ROW},
             {1040, 530, rowsShown >= 2 ? LIST_ROW : BACKGROUND},
             {600, 390, BACKGROUND},
             {1084, 380, LIST_ROW},
             {1132, thumbTop + 8, GREY}}};
}

// An electrode page of a body area with pages to turn: the fills of both chevron tiles, the
// background between them beside the page number, and the white floor of the placement picture
// right of the suggested settings.
ScreenExpectation electrodePages(int code, uint16_t chevronFill) {
    return {code,
            "",
            EVERY_BUILD,
            {{30, 420, chevronFill}, {226, 730, chevronFill}, {220, 600, BACKGROUND}, {1200, 850, WHITE}, {1250, 940, WHITE}}};
}

}  // namespace

std::vector<ScreenExpectation> programmeScreenExpectations() {
    std::vector<ScreenExpectation> rows = {
        // The open-display, work/rest, templates and games tiles' fills at their top right
        // corners, the background between the upper two and between the rows.
        {3, "", EVERY_BUILD,
         {{600, 200, 0xCA72}, {1240, 200, 0x13FB}, {600, 584, 0x13FB}, {1240, 584, 0xCA72}, {640, 350, BACKGROUND},
          {320, 544, BACKGROUND}}},
        // The bunny, plane and both rose tiles' fills clear of the notice, and the notice's grey
        // panel over the background between the upper tiles.
        {6, "", EVERY_BUILD,
         {{600, 200, 0x8A57}, {1240, 200, 0xCA72}, {600, 880, 0x247D}, {1240, 880, 0x8CB3},
          {640, 392, gfx_blendRGB565(BACKGROUND, 0xC618, 221)}}},
        // Pelvic floor above TENS, NMES and the games (white), the last-used tile's blue, the EMG
        // tile's blue, and the empty place of the sports tile.
        {14, "", FOUR_AND_TWO_CHANNELS,
         {{270, 130, WHITE}, {270, 418, WHITE}, {590, 418, WHITE}, {910, 418, WHITE}, {1010, 150, 0x6CB8},
          {430, 910, 0x247D}, {480, 240, BACKGROUND}}},
        // Pelvic floor A and the games in the two wide slots (white), the last-used tile's blue,
        // the EMG tile without inset, the settings tile, the background between the slots.
        {14, "", ONE_CHANNEL,
         {{370, 150, WHITE}, {786, 150, WHITE}, {870, 150, 0x6CB8}, {390, 700, 0x247D}, {1250, 700, 0x8CB3},
          {416, 400, BACKGROUND}}},
        // The same with another programme used last (its name wraps within the last-used tile).
        {14, "urge", ONE_CHANNEL,
         {{370, 150, WHITE}, {786, 150, WHITE}, {870, 150, 0x6CB8}, {390, 700, 0x247D}, {1250, 700, 0x8CB3},
          {416, 400, BACKGROUND}}},
        // Scrolled to TENS, NMES and FES: the first and last rows' custom-set blue, the last row's
        // icon frame, the background between two rows, the scroll bar's thumb and its track.
        {15, "", FOUR_AND_TWO_CHANNELS,
         {{1000, 470, 0x247D}, {1000, 910, 0x247D}, {164, 820, WHITE}, {700, 490, BACKGROUND}, {80, 700, GREY},
          {32, 500, LIST_ROW}}},
        // The four sets scrolled to their last step: the rows in the preset colour, the last
        // row's icon frame, the background between two rows, the thumb at the bottom and the track.
        {15, "", ONE_CHANNEL,
         {{1000, 470, 0x8CB3}, {1000, 910, 0x8CB3}, {164, 820, WHITE}, {700, 490, BACKGROUND}, {80, 700, GREY},
          {32, 500, LIST_ROW}}},
        // The head-and-neck and the lower-legs tiles' fills, the dots of the head and of the
        // pelvic floor on the body, the background between the first two tiles on the left.
        {17, "", EVERY_BUILD,
         {{440, 190, 0x6B6D}, {1240, 766, 0x6B6D}, {636, 272, 0x8C71}, {632, 524, 0x8C71}, {240, 352, BACKGROUND}}},
        // The pelvic-floor list at its first step: three rows in the first three preset colours,
        // the background between the first two, the scroll bar's frame and its black track.
        {22, "", FOUR_AND_TWO_CHANNELS,
         {{900, 400, 0x8CB3}, {70, 660, 0x247D}, {500, 905, 0x8A57}, {484, 436, BACKGROUND}, {975, 560, 0x867F},
          {1000, 600, 0x0000}}},
        // The one-channel pelvic-floor programmes as six fixed tiles: five of their fills away
        // from the names, and the background between the first two.
        {22, "", ONE_CHANNEL,
         {{80, 410, 0x13FB}, {1200, 410, 0x62B7}, {1200, 660, 0xDB79}, {80, 905, 0xCA72}, {1200, 905, 0xCA0A},
          {638, 300, BACKGROUND}}},
        // The four template tiles' fills beside their pictures, the custom shape's tile, the
        // background between the upper tiles.
        {25, "", EVERY_BUILD,
         {{600, 230, 0xCA72}, {1240, 230, 0x8CB3}, {600, 486, 0xDB79}, {1240, 486, 0x8A57}, {320, 930, 0x247D},
          {640, 300, BACKGROUND}}},
        // The trials steppers and the line-width minus below their icons, the "Done" tile's
        // fill, the background between the trials steppers.
        {27, "", EVERY_BUILD,
         {{510, 392, 0xCA72}, {1046, 392, 0xCA72}, {510, 648, 0xCA72}, {1250, 130, 0xCA0A}, {700, 336, BACKGROUND}}},
        // The device's shape in red: point 1 on the baseline, point 5 and point 9 on their runs;
        // the background below the curve, the wipe and the Use tiles.
        {28, "", EVERY_BUILD,
         {{70, 718, 0xF800}, {310, 590, 0xF800}, {550, 215, 0xF800}, {640, 600, BACKGROUND}, {64, 800, 0xCA72},
          {1210, 800, 0xCA72}}},
        // The probe page: its light picture from the left edge, where the chevrons stand on the
        // other areas, and right of the texts.
        {69, "", EVERY_BUILD, {{100, 300, 0xF7BE}, {40, 600, 0xF7BE}, {1250, 250, 0xF7BE}, {1250, 920, 0xF7BE}}},
    };

    // Rows shown and thumb tops of the lock lists on the pages the script's devices report.
    rows.push_back(lockSelection(57, FOUR_AND_TWO_CHANNELS, 4, 376));
    rows.push_back(lockSelection(58, FOUR_AND_TWO_CHANNELS, 1, 688));
    rows.push_back(lockSelection(59, FOUR_AND_TWO_CHANNELS, 2, 716));
    rows.push_back(lockSelection(60, FOUR_AND_TWO_CHANNELS, 2, 656));
    rows.push_back(lockSelection(61, FOUR_AND_TWO_CHANNELS, 4, 516));
    rows.push_back(lockSelection(62, FOUR_AND_TWO_CHANNELS, 3, 656));
    rows.push_back(lockSelection(63, FOUR_AND_TWO_CHANNELS, 4, 376));
    // The one-channel device's modes hold other counts; modes 6 and 7 hold nothing, so only
    // "All" shows and the page the device reports is clamped to the first.
    rows.push_back(lockSelection(57, ONE_CHANNEL, 4, 376));
    rows.push_back(lockSelection(58, ONE_CHANNEL, 4, 580));
    rows.push_back(lockSelection(59, ONE_CHANNEL, 3, 716));
    rows.push_back(lockSelection(60, ONE_CHANNEL, 4, 496));
    rows.push_back(lockSelection(61, ONE_CHANNEL, 2, 584));
    rows.push_back(lockSelection(62, ONE_CHANNEL, 1, 376));
    rows.push_back(lockSelection(63, ONE_CHANNEL, 1, 376));

    // Head and neck has one page: its chevrons are grey.
    rows.push_back(electrodePages(64, 0x8410));
    for (int code : {65, 66, 67, 68, 70, 71}) {
        rows.push_back(electrodePages(code, 0x8A57));
    }
    return rows;
}

}  // namespace e2e
