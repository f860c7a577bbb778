// The five statistics pages, each a title and its rows from y 160 down.

#include "gfx/builtin_images.h"
#include "screens/session/stats_screen2.h"

namespace {

constexpr int FIRST_ROW_Y = 160;
constexpr const char* MICROVOLT = "µV";

}  // namespace

// Called once for each entry of the page plan, after setupOffset has moved drawing to that page's
// x.
void StatsScreen2::drawPage(StatsPage page) {
    switch (page) {
    case StatsPage::emg1:
        stats_emg1_draw();
        break;
    case StatsPage::emg2:
        stats_emg2_draw();
        break;
    case StatsPage::ets1:
        stats_ets1_draw();
        break;
    case StatsPage::ets2:
        stats_ets2_draw();
        break;
    case StatsPage::stim:
        stats_stim_draw();
        break;
    }
}

void StatsScreen2::stats_emg1_draw() {
    // A single-channel layout gets one column; two- and four-channel layouts both get two, because
    // the EMG values cover only two channels.
    draw_header(headerY, layout() == 1 ? 1 : 2, "EmgStatistics");
    static const char* const keys[] = {"work_avg", "rest_avg", "work_avg_dev", "rest_avg_dev", "peak_value"};
    int y = FIRST_ROW_Y;
    for (int i = 0; i < 5; ++i) {
        const int rowY = y;
        // rowY keeps the row's top, because y has already moved past it when the relative value is
        // drawn on the same row.
        y += drawFieldsFunction(rowY, i, "emg1", keys[i], true, MICROVOLT);
        // Rows 2 and 3 are the work and rest deviations.
        if (layout() == 1 && (i == 2 || i == 3)) {
            // One channel has room for the deviation relative to its average.
            const unsigned relative =
                i == 2 ? stats_relativeDeviation(workAvgDev[0], workAvg[0]) : stats_relativeDeviation(restAvgDev[0], restAvg[0]);
            stats_draw_value(singleColumn() + 240, rowY, int(relative), false, "%", TEXT_ALIGN_RIGHT);
        }
    }
}

void StatsScreen2::stats_emg2_draw() {
    draw_header(headerY, layout() == 1 ? 1 : 2, "EmgStatistics");
    int y = FIRST_ROW_Y;
    y += drawOnsetReleaseAvgFunction(y, 0, "onset_avg", "valid_onset");
    // Valid counts are whole numbers with no unit; a blank string takes the unit's place.
    y += drawFieldsFunction(y, 1, "emg2", "valid_onset", false, "     ");
    y += drawOnsetReleaseAvgFunction(y, 2, "release_avg", "valid_release");
    y += drawFieldsFunction(y, 3, "emg2", "valid_release", false, "     ");
    drawTotalFunction(y, 4, "emg2", "emg_total", image_stats_time_emg);
}

void StatsScreen2::stats_ets1_draw() {
    draw_header(headerY, layout() == 1 ? 1 : 2, "EtsStatistics");
    int y = FIRST_ROW_Y;
    y += drawFieldsFunction(y, 0, "ets", "ets_thrs", true, MICROVOLT);
    y += drawSingleFunction(y, 1, "ets", "ets_score", "%");
    // Four channels show the ETS currents as bars 120 high; one or two channels show them as
    // values in mA.
    if (layout() == 4) {
        y += draw_stim_with_bars(y, 120, etsCurrent[0], etsCurrent[1], etsCurrent[2], etsCurrent[3]);
    } else {
        y += drawFieldsFunction(y, 2, "ets", "ets_stim", false, "mA");
    }
    y += drawTotalFunction(y, 3, "ets", "ets_stim_total", image_stats_time_ets_stim);
    // With one channel the total ETS time fits on this page; with more channels the plan adds the
    // second ETS page, which holds it.
    if (layout() == 1) {
        drawTotalFunction(y, 4, "ets", "ets_total", image_stats_time_ets);
    }
}

void StatsScreen2::stats_ets2_draw() {
    // This page exists only when the layout has more than one channel, so the header always has
    // two columns.
    draw_header(headerY, 2, "EtsStatistics");
    drawTotalFunction(FIRST_ROW_Y, 0, "ets2", "ets_total", image_stats_time_ets);
}

void StatsScreen2::stats_stim_draw() {
    // The header gets one column per channel in the layout: 1, 2 or 4.
    draw_header(headerY, layout(), "StimStatistics");
    int y = FIRST_ROW_Y;
    switch (layout()) {
    case 1:
        y += drawSingleFunction(y, 0, "stim", "stim_avg1", "mA");
        break;
    case 2:
        // In the two-channel layout, -1 stands for the absent channels 3 and 4.
        y += draw_stim_with_bars(y, 320, stimCurrent[0], stimCurrent[1], -1, -1);
        break;
    default:
        y += draw_stim_with_bars(y, 320, stimCurrent[0], stimCurrent[1], stimCurrent[2], stimCurrent[3]);
        break;
    }
    // The total stimulation time follows the current rows in every layout, starting wherever those
    // rows ended.
    drawTotalFunction(y, 1, "stim", "stim_total", image_stats_time_stim);
}
