/*
 * Builds the daily statistics screen from a header, a day indicator, the info list and an
 * "Updating" line, and drives the history download from the screen's turns. Records the
 * application passes in and each event turn both go to the download, and after either the list is
 * marked ready once the download has completed. The list reads its summary straight from
 * historyStore, which the download was given at construction.
 */
#include "screens/programs/history_screen.h"

#include "ecpp/inline_ui_element.h"
#include "gfx/clock.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/i18n.h"
#include "link/link_status.h"
#include "model/screen_codes.h"
#include "protocol/device_state.h"
#include "widgets/header_factory.h"
#include "widgets/ui_config.h"

namespace {

// The title in German, Italian, Norwegian and Finnish takes the larger header font.
const trueFont* headerFont(Language language) {
    switch (language) {
    case LANGUAGE_DE:
    case LANGUAGE_IT:
    case LANGUAGE_NO:
    case LANGUAGE_FI:
        return font_segoe_17;
    default:
        return config_header_default_font;
    }
}

}  // namespace

HistoryScreen::HistoryScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_HISTORY.code), download(historyStore, kqdev, get_ticks_count()) {
    manager.screenParams[0] = 0;
    manager.screenParams[1] = 0;

    header = header_create(manager, i18n("DailyStatistics"), config_header_default_icon,
                           headerFont(manager.language()), HEADER_TITLE_OFFSET, kqdev.deviceLocked != 0);
    header->disableIndicators();
    header->onTouchReleased([this](int, int) { switchScreen("main"); });
    header->z = 0;
    addUiElement(header);

    // The day indicator draws before the list: the list shows the day it has set in the same frame.
    auto days = ecpp::makeShared<DayIndicator>(manager, rect{0, 0, 1280, 160});
    historyStore.dayToShow = -1;
    // Weak capture: a shared pointer stored in the element's own handler would keep the element
    // alive through itself. The touch point arrives relative to the element and is shifted by its
    // absolute bound before parsing.
    days->onTouchPressed([days = std::weak_ptr<DayIndicator>(days)](int x, int y) {
        if (auto d = days.lock()) {
            const rect at = d->absBound();
            d->parser(at.x + x, at.y + y);
        }
    });
    days->z = 1;
    dayIndicator = addUiElement(days);

    auto list = ecpp::makeShared<HistoryInfoList>(manager, rect{20, 240, 1240, 720});
    list->record = &historyStore.summaryEntry;
    // Starts ready if the store already holds a finished transfer; otherwise followDownload sets
    // it later.
    list->ready = historyStore.finishedReceiving;
    // Same shift as the day indicator: a press at (10, 5) on the list, whose bound starts at (20,
    // 240), is parsed at (30, 245).
    list->onTouchPressed([list = std::weak_ptr<HistoryInfoList>(list)](int x, int y) {
        if (auto l = list.lock()) {
            const rect at = l->absBound();
            l->parser(at.x + x, at.y + y);
        }
    });
    list->z = 2;
    infoList = addUiElement(list);

    // The element stays on the screen and draws nothing while no download runs, so the line
    // appears and disappears with the download's state from frame to frame.
    auto progress = ecpp::makeShared<ecpp::InlineUIElement>(60, 200, [this](int x, int y, uint8_t alpha) {
        if (download.running()) {
            gfx_drawTextA(__framebuffer[1], 0xFFE0, alpha, config_main_screen_font_big, x, y, i18n("Updating"));
        }
    });
    progress->z = 3;
    addUiElement(progress);
}

void HistoryScreen::followDownload() {
    // Only a completed end shows the list; any other end leaves ready as it was.
    if (download.end() == HistoryDownload::End::completed) {
        if (auto list = infoList.lock()) {
            list->ready = true;
        }
    }
}

bool HistoryScreen::takeDeviceRecord(const kqdev_event& record) {
    const bool taken = download.take(record, kqdev, get_ticks_count());
    followDownload();
    return taken;
}

bool HistoryScreen::processEvents() {
    // The download gets, each turn, whether the Bluetooth link is connected and the current tick,
    // before the screen's own events run.
    download.check(kqdev, bluetooth_status() == BTSTATUS_CONNECTED, get_ticks_count());
    followDownload();
    return DornaScreen::processEvents();
}

void HistoryScreen::draw() {
    refreshHeader(*header);
    DornaScreen::draw();
}
