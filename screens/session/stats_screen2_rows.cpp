// The rows of the statistics pages: page title, row box with icon and label, numbers with
// their units, the bars that compare the channels, and the time rows.

#include <algorithm>
#include <cstdio>

#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "i18n/i18n.h"
#include "i18n/utf8_cut.h"
#include "screens/session/stats_screen2.h"
#include "widgets/plain_colours.h"
#include "widgets/ui_config.h"

namespace {

// Draws the rows of the statistics pages. setupOffset fixes the column x positions that the other
// methods read. Each draw...Function method picks its channel values by key and looks up the row's
// label and icon by category and index in the tables below. It draws the row box through
// draw_bg_and_title, then the values, bars or time, and returns the height the row takes. In
// layout() 1 one value is centred on singleColumn(); otherwise channels 1 and 2 sit in columns 8
// and 9, with a bar pair at pairMiddle() between them.
constexpr uint16_t UNIT_COLOUR = 0x7BEF;
constexpr uint16_t CHANNEL_COLOURS[4] = {0xCA8A, 0x65AD, 0xD6A3, 0x245B};
constexpr int ROW_HEIGHT = 120;
constexpr int PAIR_BAR_HEIGHT = 91;
constexpr int OPEN_ENDED_CHARS = 10;

// One row's translation key and the address of its built-in image pointer; iconOf reads the
// pointer through that address when the row is drawn.
struct RowLabel {
    const char* key;
    const image* const* icon;  // the built-in image's name, or nullptr for none
};

constexpr RowLabel EMG1_ROWS[] = {
    {"WorkAverage", &image_stats_work_avg},           {"RestAverage", &image_stats_rest_avg},
    {"WorkAverageDeviation", &image_stats_work_dev}, {"RestAverageDeviation", &image_stats_rest_dev},
    {"Peak", &image_stats_peak},
};
constexpr RowLabel EMG2_ROWS[] = {
    {"AverageOnset", &image_stats_onset}, {"ValidOnsets", nullptr}, {"AverageRelease", &image_stats_release},
    {"ValidReleases", nullptr},           {"EmgTime", &image_stats_time},
};
constexpr RowLabel ETS_ROWS[] = {
    {"AverageThreshold", &image_stats_thrs}, {"AverageScore", &image_stats_score}, {"AveragemA", &image_stats_ma},
    {"EtsStimTime", &image_stats_time},      {"EtsTime", &image_stats_time},
};
constexpr RowLabel STIM_ROWS[] = {
    {"AveragemA", &image_stats_ma},
    {"StimTime", &image_stats_time},
};

// The label of row `index` of a category's table; an unknown category or index has none.
RowLabel rowLabel(const std::string& category, int index) {
    // Out-of-range indices, negative ones included, give the empty label rather than reading past
    // the table, e.g. index 2 of STIM_ROWS, which has two rows.
    auto pick = [index](const auto& table) {
        const int size = int(std::size(table));
        return index >= 0 && index < size ? table[index] : RowLabel{"", nullptr};
    };
    if (category == "emg1") {
        return pick(EMG1_ROWS);
    }
    if (category == "emg2") {
        return pick(EMG2_ROWS);
    }
    if (category == "ets") {
        return pick(ETS_ROWS);
    }
    if (category == "stim") {
        return pick(STIM_ROWS);
    }
    return RowLabel{"", nullptr};
}

// A row with a null icon address, as ValidOnsets has, gives a null image, which draw_bg_and_title
// skips.
const image* iconOf(const RowLabel& label) {
    return label.icon != nullptr ? *label.icon : nullptr;
}

int textWidth(const trueFont* font, const char* text) {
    int width = 0;
    gfx_sizeText(font, &width, nullptr, text);
    return width;
}

}  // namespace

// Zeroes every column, then sets the ones the rows use, relative to x. Columns 8 and 9 hold the
// two-channel value columns (x+660, x+1060), and 16 to 19 the four-channel ones (x+600 to x+1080,
// 160 apart). Row boxes start 20 to the right of x.
void StatsScreen2::setupOffset(int x) {
    std::fill(std::begin(columns), std::end(columns), 0);
    columns[0] = x;
    columns[4] = x + 860;
    columns[8] = x + 660;
    columns[9] = x + 1060;
    columns[12] = x;
    columns[16] = x + 600;
    columns[17] = x + 760;
    columns[18] = x + 920;
    columns[19] = x + 1080;
    pageX = x;
    rowX = x + 20;
}

void StatsScreen2::draw_header(int y, int n, const char* key) {
    gfx_drawText(target, WHITE, config_main_screen_font_big, pageX + 28, y, i18n(key));
    if (n < 2) {
        return;
    }
    // Only the layouts with their own columns have channel labels.
    n = n < 4 ? 2 : 4;
    for (int i = 1; i <= n; ++i) {
        char label[16];
        std::snprintf(label, sizeof label, "Ch %i", i);
        const int width = textWidth(config_main_screen_font_small, label);
        // The label is centred on columns[4 * n + i - 1]. For n 2 that is columns 8 and 9, and for
        // n 4 it is columns 16 to 19. An n of 3 is therefore labelled on the two-channel columns.
        gfx_drawText(target, WHITE, config_main_screen_font_small, columns[4 * n + i - 1] - width / 2, y, label);
    }
}

// Draws a row's 1220-wide, 80-high rounded box at rowX. When there is an icon, it goes 8 pixels
// in. The translated label goes 80 pixels in, leaving room for the icon.
void StatsScreen2::draw_bg_and_title(int y, const image* icon, const char* key) {
    gfx_drawRoundedRect(target, 0x0000, rect{int16_t(rowX), int16_t(y), 1220, 80}, 16, GFX_CORNERS_ALL, 255);
    if (icon != nullptr) {
        gfx_blit(icon, rowX + 8, y + 8, target);
    }
    gfx_drawText(target, WHITE, config_main_screen_font_small, rowX + 80, y + 12, i18n(key));
}

// Lays out the value and its smaller unit side by side from `left`, with the unit 4 pixels after
// the value. Right-aligned, the unit ends at x + 44: x 700, a value 60 wide and a unit 20 wide
// give left 620, the value at 660 to 720 and the unit at 724 to 744. Centred, the pair's middle
// lands at x + 32.
void StatsScreen2::stats_draw_value(int x, int y, int value, bool decimal, const char* unit, textAlign_type align) {
    const std::string text = stats_valueText(value, decimal);
    const int wv = textWidth(config_main_screen_font_small, text.c_str());
    const int wu = textWidth(font_segoe_10, unit);
    const int left = align == TEXT_ALIGN_RIGHT ? x - wv - wu : x - ((wv + wu) / 2 + 10);
    gfx_drawText(target, WHITE, config_main_screen_font_small, left + 40, y + 8, text.c_str());
    gfx_drawText(target, UNIT_COLOUR, font_segoe_10, left + wv + 44, y + 16, unit);
}

// Two bars, channel 1 left of x and channel 2 right of it, each 52 wide and rising from y + 88
// above a 120-wide base line at y + 92. Both heights come from stats_barHeight against the larger
// of the two values, within 91 pixels.
void StatsScreen2::draw_bars(int x, int y, int ch1, int ch2) {
    gfx_fillColorA(target, x - 60, y + 92, x + 60, y + 92, WHITE, 255);
    const int scale = std::max(ch1, ch2);
    const int base = y + 88;
    gfx_fillColorA(target, x - 56, base, x - 4, base - stats_barHeight(ch1, scale, PAIR_BAR_HEIGHT), CHANNEL_COLOURS[0],
                   255);
    gfx_fillColorA(target, x + 4, base, x + 56, base - stats_barHeight(ch2, scale, PAIR_BAR_HEIGHT), CHANNEL_COLOURS[1],
                   255);
}

int StatsScreen2::drawFieldsFunction(int y, int index, const std::string& category, const std::string& key,
                                     bool decimal, const char* unit) {
    const int* values = nullptr;
    int ets[2] = {etsThreshold[0], etsThreshold[1]};
    if (key == "work_avg") {
        values = workAvg;
    } else if (key == "rest_avg") {
        values = restAvg;
    } else if (key == "work_avg_dev") {
        values = workAvgDev;
    } else if (key == "rest_avg_dev") {
        values = restAvgDev;
    } else if (key == "peak_value") {
        values = peak;
    } else if (key == "valid_onset") {
        values = validOnsets;
    } else if (key == "valid_release") {
        values = validReleases;
    } else if (key == "ets_thrs") {
        values = ets;
    } else if (key == "ets_stim") {
        values = etsCurrent;
    }
    // An unknown key leaves values null, and both channels show 0. Otherwise indices 0 and 1 are
    // read even in the single-column layout.
    const int ch1 = values != nullptr ? values[0] : 0;
    const int ch2 = values != nullptr ? values[1] : 0;

    const RowLabel label = rowLabel(category, index);
    draw_bg_and_title(y, iconOf(label), label.key);
    // Single layout: channel 1 alone, centred. Otherwise channel 1 is right-aligned on column 8,
    // the bar pair goes at pairMiddle() and channel 2 is right-aligned on column 9.
    if (layout() == 1) {
        stats_draw_value(singleColumn() + 5, y, ch1, decimal, unit, TEXT_ALIGN_CENTER);
    } else {
        stats_draw_value(columns[8] + 5, y, ch1, decimal, unit, TEXT_ALIGN_RIGHT);
        draw_bars(pairMiddle(), y, ch1, ch2);
        stats_draw_value(columns[9] + 5, y, ch2, decimal, unit, TEXT_ALIGN_RIGHT);
    }
    // The 80-pixel box plus 40 pixels of space.
    return ROW_HEIGHT;
}

int StatsScreen2::drawSingleFunction(int y, int index, const std::string& category, const std::string& key,
                                     const char* unit) {
    int value = 0;
    if (key == "stim_avg1") {
        value = stimCurrent[0];
    } else if (key == "ets_score") {
        value = etsScore;
    }
    // Only the stim and ets tables label these rows. Any other category goes in as an empty name,
    // which rowLabel answers with an empty key and no icon.
    const RowLabel label = rowLabel(category == "stim" || category == "ets" ? category : std::string(), index);
    draw_bg_and_title(y, iconOf(label), label.key);
    stats_draw_value(layout() == 1 ? singleColumn() : pairMiddle(), y, value, false, unit, TEXT_ALIGN_CENTER);
    return ROW_HEIGHT;
}

int StatsScreen2::drawTotalFunction(int y, int index, const std::string& category, const std::string& key,
                                    const image* icon) {
    uint32_t seconds = 0;
    if (key == "emg_total") {
        seconds = emgTime;
    } else if (key == "stim_total") {
        seconds = stimTime;
    } else if (key == "ets_stim_total") {
        seconds = etsStimTime;
    } else if (key == "ets_total") {
        seconds = etsTime;
    }
    // For emg2, stim and ets the label comes from the category's table at index. ets2 always uses
    // EtsTime, and any other category leaves the key empty. The icon is always the caller's, not
    // the table's.
    const char* labelKey = "";
    if (category == "emg2" || category == "stim" || category == "ets") {
        labelKey = rowLabel(category, index).key;
    } else if (category == "ets2") {
        labelKey = "EtsTime";
    }
    draw_bg_and_title(y, icon, labelKey);

    // The time text is centred exactly on its column with width / 2, without the offsets
    // stats_draw_value adds.
    const std::string text = stats_durationText(seconds, i18n("minuteShort"), i18n("secondShort"));
    const int width = textWidth(config_main_screen_font_small, text.c_str());
    const int centre = layout() == 1 ? singleColumn() : pairMiddle();
    gfx_drawText(target, WHITE, config_main_screen_font_small, centre - width / 2, y + 8, text.c_str());
    return ROW_HEIGHT;
}

int StatsScreen2::drawOnsetReleaseAvgFunction(int y, int index, const std::string& averageKey,
                                              const std::string& validKey) {
    // Unknown keys leave the arrays null, so every channel then reads as average 0 with 0 valid
    // entries.
    const int* averages = averageKey == "onset_avg" ? onsetAvg : averageKey == "release_avg" ? releaseAvg : nullptr;
    const int* valid = validKey == "valid_onset" ? validOnsets : validKey == "valid_release" ? validReleases : nullptr;
    const RowLabel label = rowLabel("emg2", index);
    draw_bg_and_title(y, iconOf(label), label.key);

    const char* seconds = i18n("secondShort");
    // The open-ended text is ">2.0" followed by the translated seconds sign. utf8_cut cuts it to
    // whole characters within 10 bytes, and it is measured once for both channels.
    char openText[64];
    std::snprintf(openText, sizeof openText, ">2.0%s", seconds);
    const std::string open = utf8_cut(openText, OPEN_ENDED_CHARS);
    const int openWidth = textWidth(config_main_screen_font_small, open.c_str());

    const int channelCount = layout() == 1 ? 1 : 2;
    int shown[2] = {0, 0};
    for (int ch = 0; ch < channelCount; ++ch) {
        const int average = averages != nullptr ? averages[ch] : 0;
        // An open-ended channel shows the fixed text in place of its number, and its entry in
        // shown drops to 0, so its bar is drawn at zero.
        const bool openEnded = stats_openEnded(average, valid != nullptr ? valid[ch] : 0);
        shown[ch] = openEnded ? 0 : average;
        if (channelCount == 1) {
            if (openEnded) {
                gfx_drawText(target, WHITE, config_main_screen_font_small, singleColumn() - openWidth / 2 + 30, y + 8,
                             open.c_str());
            } else {
                stats_draw_value(singleColumn() + 5, y, average, true, seconds, TEXT_ALIGN_CENTER);
            }
            continue;
        }
        // In pairs, channel 0 uses column 8 and channel 1 uses column 9. The open text is
        // right-aligned so it ends at column + 40.
        const int column = columns[8 + ch];
        if (openEnded) {
            gfx_drawText(target, WHITE, config_main_screen_font_small, column + 40 - openWidth, y + 8, open.c_str());
        } else {
            stats_draw_value(column + 5, y, average, true, seconds, TEXT_ALIGN_RIGHT);
        }
    }
    if (channelCount == 2) {
        draw_bars(pairMiddle(), y, shown[0], shown[1]);
    }
    return ROW_HEIGHT;
}

int StatsScreen2::draw_stim_with_bars(int y, int height, int ch1, int ch2, int ch3, int ch4) {
    // A -1 marks a missing channel. Four bars are drawn only when both ch3 and ch4 are given, on
    // columns 16 to 19. For example, ch3 5 with ch4 -1 draws two bars, on columns 8 and 9.
    // Negative values are drawn as 0, and bars are measured against the largest shown value,
    // within `height`.
    const bool four = ch3 != -1 && ch4 != -1;
    const int count = four ? 4 : 2;
    const int* column = four ? &columns[16] : &columns[8];
    const int values[4] = {std::max(ch1, 0), std::max(ch2, 0), std::max(ch3, 0), std::max(ch4, 0)};
    const int scale = *std::max_element(values, values + count);

    const int base = y + height;
    // The base line runs from 80 left of the first column to 80 right of the last. Each bar is 120
    // wide, centred on its column, and starts 4 above the line.
    gfx_fillColorA(target, column[0] - 80, base, column[count - 1] + 80, base, WHITE, 255);
    for (int ch = 0; ch < count; ++ch) {
        const int bottom = base - 4;
        gfx_fillColorA(target, column[ch] - 60, bottom, column[ch] + 60,
                       bottom - stats_barHeight(values[ch], scale, height), CHANNEL_COLOURS[ch], 255);
    }

    // A standard row follows 8 pixels below the bars, with each value centred on its channel's
    // column. The return covers the bars, the 8-pixel gap and the 120-pixel row.
    const int rowY = base + 8;
    draw_bg_and_title(rowY, image_stats_ma, "AveragemA");
    for (int ch = 0; ch < count; ++ch) {
        stats_draw_value(column[ch], rowY, values[ch], false, " mA", TEXT_ALIGN_CENTER);
    }
    return height + 128;
}
