#pragma once
// The statistics of the session the device has just finished, on up to five pages side by side
// in a paged container: EMG averages, deviations and peaks; onsets, releases and the EMG time;
// ETS thresholds, score, currents and times; stimulation currents and time. Which pages there
// are follows from the session's times; the page shown follows the device, which sends the
// page index as the screen's state text. Below the pages: Exit, Repeat, two arrows and the page
// indicator. No header bar.
//
// The statistics are read afresh from their source at the start of every frame, so values
// that arrive while the screen is shown appear on the next frame. The application builds the
// screen; it has no registry name. UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "ecpp/paged_container.h"
#include "gfx/image.h"
#include "gfx/text_area.h"
#include "model/dorna_manager.h"
#include "model/screen_codes.h"
#include "screens/session/stats_layout.h"
#include "widgets/dorna_screen.h"
#include "widgets/tile.h"

class StatsScreen2 : public DornaScreen {
public:
    static constexpr unsigned char SCREEN_CODE = SCREEN_CODE_SESSION_STATISTICS;
    // The one source of statistics: the device record.
    static constexpr const char* SOURCE_DEVICE = "kqdev";

    // An unknown source is reported on standard output; the screen then shows no statistics.
    StatsScreen2(DornaManager& manager, std::string source);
    ~StatsScreen2() override;

    void draw() override;
    // The index of the page shown.
    std::string serialize() const override;
    // Shows the page of the index in the text, kept within the pages there are.
    bool deserialize(const std::string& text) override;

    // The screen that Repeat returns to; without one Repeat only selects the programme.
    void setSessionScreen(DornaScreen::Ptr screen) { sessionScreen = std::move(screen); }

    void fillSessionStatsFromKQDEV();

    bool showEmg = false;
    bool showEts = false;
    bool showStim = false;
    image* target = nullptr;
    int columns[20] = {};
    int pageX = 0;
    int rowX = 20;
    int headerY = 236;
    std::shared_ptr<Tile> prevArrow;
    std::shared_ptr<Tile> nextArrow;
    std::shared_ptr<ecpp::PagedContainer> pages;
    std::string source;
    DornaScreen::Ptr sessionScreen;
    void (StatsScreen2::*fillStats)() = nullptr;

    uint8_t channels = 0;
    int workAvg[2] = {};
    int restAvg[2] = {};
    int workAvgDev[2] = {};
    int restAvgDev[2] = {};
    int peak[2] = {};
    int stimCurrent[4] = {};
    uint32_t stimTime = 0;
    uint8_t etsScore = 0;
    int etsCurrent[4] = {};
    uint16_t etsThreshold[2] = {};
    uint32_t etsStimTime = 0;
    uint32_t etsTime = 0;
    uint32_t emgTime = 0;
    int onsetAvg[2] = {};
    int releaseAvg[2] = {};
    int validOnsets[2] = {};
    int validReleases[2] = {};

private:
    // The statistics from the source, then the pages they give; also before a page index is
    // taken, so that it is kept within the pages of the latest statistics.
    StatsPagePlan refresh();
    void applyPagePlan(const StatsPagePlan& plan);
    void onPageChange(int previous, int current);
    void repeat();
    // An arrow's rest opacity goes with its fade, so that the screen's own fade-in brings it back
    // to where the page leaves it.
    static void fadeArrow(Tile& arrow, bool in);

    // Row and page drawing (stats_screen2_rows.cpp, stats_screen2_pages.cpp). Every row returns
    // the height it used.
    void setupOffset(int x);
    void draw_header(int y, int n, const char* key);
    void draw_bg_and_title(int y, const image* icon, const char* key);
    void stats_draw_value(int x, int y, int value, bool decimal, const char* unit, textAlign_type align);
    void draw_bars(int x, int y, int ch1, int ch2);
    int drawFieldsFunction(int y, int index, const std::string& category, const std::string& key, bool decimal,
                           const char* unit);
    int drawSingleFunction(int y, int index, const std::string& category, const std::string& key, const char* unit);
    int drawTotalFunction(int y, int index, const std::string& category, const std::string& key, const image* icon);
    int drawOnsetReleaseAvgFunction(int y, int index, const std::string& averageKey, const std::string& validKey);
    int draw_stim_with_bars(int y, int height, int ch1, int ch2, int ch3, int ch4);
    void stats_emg1_draw();
    void stats_emg2_draw();
    void stats_ets1_draw();
    void stats_ets2_draw();
    void stats_stim_draw();
    void drawPage(StatsPage page);
    void drawPageIndicator(int x, int y, uint8_t alpha);

    // The channel layout of `channels`: 1, 2 or 4.
    int layout() const { return stats_layoutChannels(channels); }
    // Centre of the one-channel column, and the middle of the two columns.
    int singleColumn() const { return columns[4]; }
    int pairMiddle() const { return (columns[8] + columns[9]) / 2; }
};
