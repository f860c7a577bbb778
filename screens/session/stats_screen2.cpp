/*
 * Builds and runs the session statistics screen. The constructor picks the fill method from the
 * source name, lays out the paged container, Exit, Repeat, both arrows and the page indicator,
 * then takes a first page plan. Every frame, draw calls refresh, which re-reads the statistics,
 * recomputes the plan and applies it to the container and arrows, then draws each planned page at
 * its horizontal offset before the base screen's widgets. The page index goes out through
 * serialize and comes in through deserialize; page changes fade the arrows at either end and
 * signal the manager. Repeat reselects the last-used session or programme and switches to the
 * stored session screen.
 */
#include "screens/session/stats_screen2.h"

#include <cstdio>
#include <utility>

#include "ecpp/inline_ui_element.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "protocol/device_state.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr int PAGE_WIDTH = 1280;
constexpr unsigned ARROW_FADE_MS = 500;

}  // namespace

StatsScreen2::StatsScreen2(DornaManager& manager, std::string source)
    : DornaScreen(manager, SCREEN_CODE), source(std::move(source)) {
    if (this->source == SOURCE_DEVICE) {
        // A member-function pointer; for any other source it stays null and refresh skips filling.
        fillStats = &StatsScreen2::fillSessionStatsFromKQDEV;
    } else {
        // Nothing to show, but no reason to stop the mirror: the screen keeps empty statistics.
        std::printf("READING STATISTICS FROM UNKNOWN SOURCE: %s\n", this->source.c_str());
    }

    pages = ecpp::makeShared<ecpp::PagedContainer>(1, true);
    // Starts one page wide; applyPagePlan widens it to one PAGE_WIDTH per page.
    pages->bound = rect{0, 40, PAGE_WIDTH, 800};
    addItem(pages);

    auto exit = ecpp::makeShared<Tile>(rect{1, 23, 11, 7}, config_main_screen_font_small, 4, config_colors_TYPE01,
                                       i18n("Exit"), Tile::IN_TILE_CENTRE, nullptr, true, config_main_screen_font_big,
                                       TEXT_ALIGN_CENTER);
    exit->onPressed([this] { this->manager.switchScreen(SCREEN_MAIN.name); });
    addUiElement(exit);

    auto again = ecpp::makeShared<Tile>(rect{28, 23, 11, 7}, config_main_screen_font_small, 4, config_colors_TYPE06,
                                        i18n("Repeat"), Tile::IN_TILE_CENTRE, nullptr, true,
                                        config_main_screen_font_big, TEXT_ALIGN_CENTER);
    again->onPressed([this] { repeat(); });
    addUiElement(again);

    prevArrow = ecpp::makeShared<Tile>(rect{12, 23, 6, 7}, config_main_screen_font_small, 4, config_colors_TYPE02, "",
                                       Tile::IN_TILE_CENTRE, image_icon_caret_left, true, font_segoe, TEXT_ALIGN_LEFT);
    // The first page has nothing before it.
    prevArrow->opacity = 0;
    prevArrow->fullOpacity = 0;
    // The target page is set from the page currently shown, one step back; the next arrow below
    // steps one forward.
    prevArrow->onPressed([this] { pages->page = pages->currentPage - 1; });
    addUiElement(prevArrow);

    nextArrow = ecpp::makeShared<Tile>(rect{22, 23, 6, 7}, config_main_screen_font_small, 4, config_colors_TYPE02, "",
                                       Tile::IN_TILE_CENTRE, image_icon_caret_right, true, font_segoe, TEXT_ALIGN_LEFT);
    nextArrow->onPressed([this] { pages->page = pages->currentPage + 1; });
    addUiElement(nextArrow);

    // The page indicator is drawn as an inline element at (580, 800).
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(
        580, 800, [this](int x, int y, uint8_t alpha) { drawPageIndicator(x, y, alpha); }));

    pages->onPageChange([this](int previous, int current) { onPageChange(previous, current); });

    // Takes a first plan, so the page count and arrows match the statistics before the first
    // frame.
    refresh();
}

StatsScreen2::~StatsScreen2() = default;

void StatsScreen2::fillSessionStatsFromKQDEV() {
    channels = kqdev.channelCount;
    // The device packs the EMG values in channel pairs: work averages at 0 and 1, rest averages at
    // 2 and 3, their deviations at 4 to 7, peaks at 8 and 9; onsets, releases and their valid
    // counts follow the same pairing. EMG values cover two channels, currents four.
    for (int ch = 0; ch < 2; ++ch) {
        workAvg[ch] = kqdev.statsEmg[ch];
        restAvg[ch] = kqdev.statsEmg[2 + ch];
        workAvgDev[ch] = kqdev.statsEmg[4 + ch];
        restAvgDev[ch] = kqdev.statsEmg[6 + ch];
        peak[ch] = kqdev.statsEmg[8 + ch];
        etsThreshold[ch] = kqdev.statsEtsThreshold[ch];
        onsetAvg[ch] = kqdev.statsOnsetRelease[ch];
        releaseAvg[ch] = kqdev.statsOnsetRelease[2 + ch];
        validOnsets[ch] = kqdev.statsOnsetRelease[4 + ch];
        validReleases[ch] = kqdev.statsOnsetRelease[6 + ch];
    }
    for (int ch = 0; ch < 4; ++ch) {
        stimCurrent[ch] = kqdev.statsStimCurrent[ch];
        etsCurrent[ch] = kqdev.statsEtsCurrent[ch];
    }
    stimTime = kqdev.statsStimTime;
    etsScore = kqdev.statsEtsScore;
    etsStimTime = kqdev.statsEtsStimTime;
    etsTime = kqdev.statsEtsTime;
    emgTime = kqdev.statsEmgTime;
}

StatsPagePlan StatsScreen2::refresh() {
    if (fillStats != nullptr) {
        (this->*fillStats)();
    }
    const StatsPagePlan plan = stats_pagePlan(emgTime, etsTime, stimTime, channels);
    applyPagePlan(plan);
    return plan;
}

void StatsScreen2::applyPagePlan(const StatsPagePlan& plan) {
    showEmg = plan.showEmg;
    showEts = plan.showEts;
    showStim = plan.showStim;
    pages->pageCount = plan.count;
    // For example three pages make the container 3840 pixels wide.
    pages->bound.w = uint16_t(PAGE_WIDTH * plan.count);
    // With one page or none there is nowhere to move, so both arrows are hidden.
    prevArrow->setHidden(plan.count <= 1);
    nextArrow->setHidden(plan.count <= 1);
    // For example, showing index 3 when the plan shrinks to two pages moves to index 1; with no
    // pages the index is left alone.
    if (plan.count > 0 && pages->currentPage > plan.count - 1) {
        // The pages went while one of them was shown: back to the last one there is.
        pages->page = plan.count - 1;
    }
}

void StatsScreen2::draw() {
    const StatsPagePlan plan = refresh();
    // Rows draw into `target` from `headerY`, so both are set afresh before any page draws.
    target = __framebuffer[1];
    headerY = 40;
    // The container's x moves as it pages, so page k is drawn at that x plus k page widths and
    // only the page scrolled into view lands on screen.
    const int x = pages->absBound().x;
    for (int k = 0; k < plan.count; ++k) {
        setupOffset(x + PAGE_WIDTH * k);
        drawPage(plan.pages[k]);
    }
    ecpp::Screen::draw();
}

std::string StatsScreen2::serialize() const {
    return format::FormatBuffer<1024>::string(pages->currentPage);
}

bool StatsScreen2::deserialize(const std::string& text) {
    int page = 0;
    // A text that does not begin with an integer changes nothing and reports failure.
    if (std::sscanf(text.c_str(), "%i", &page) != 1) {
        return false;
    }
    // Refreshing first makes the container's page count match the latest statistics before the
    // index is set.
    refresh();
    pages->page = page;
    return true;
}

void StatsScreen2::fadeArrow(Tile& arrow, bool in) {
    arrow.fullOpacity = in ? 255 : 0;
    if (in) {
        arrow.fadeIn(int(ARROW_FADE_MS));
    } else {
        arrow.fadeOut(int(ARROW_FADE_MS));
    }
}

void StatsScreen2::onPageChange(int previous, int current) {
    const int last = pages->pageCount - 1;
    // Arrows change only at the ends: going from page 1 to 2 of 4 touches neither, while leaving
    // page 0 fades the previous arrow back in.
    if (current == 0) {
        fadeArrow(*prevArrow, false);
    } else if (previous == 0) {
        fadeArrow(*prevArrow, true);
    }
    if (current == last) {
        fadeArrow(*nextArrow, false);
    } else if (previous == last) {
        fadeArrow(*nextArrow, true);
    }
    manager.triggerScreenChange();
}

void StatsScreen2::repeat() {
    const int coded = manager.codedLastUsed();
    const int mode = manager.getLastUsedMode(coded);
    const int prog = manager.getLastUsedProg(coded);
    const int emgItems = manager.getModeOffset(4);
    // The codes just past the EMG mode offset stand for the EMG sessions: +1 work/rest, +2 ETS, +3
    // EMG display; any other code selects a stimulation programme, but only for a mode of 0 or
    // more and a programme above 0.
    if (coded == emgItems + 1) {
        manager.setEmgWorkRest();
    } else if (coded == emgItems + 2) {
        manager.setEts();
    } else if (coded == emgItems + 3) {
        manager.setEmg();
    } else if (mode >= 0 && prog > 0) {
        manager.setStimProgram(prog, mode, true);
    }
    // Nothing in the mirror gives this screen a session to return to; an empty screen is never
    // switched to.
    if (sessionScreen) {
        manager.switchScreen(sessionScreen);
    }
}

void StatsScreen2::drawPageIndicator(int x, int y, uint8_t alpha) {
    // Nothing is drawn for zero or one page; otherwise the index is shown 1-based, such as "2/3"
    // on the second of three pages.
    if (pages->pageCount < 2) {
        return;
    }
    gfx_drawTextFA(__framebuffer[1], 0xFFFF, alpha, config_main_screen_font_big, x, y, "%i/%i",
                   pages->currentPage + 1, pages->pageCount);
}
