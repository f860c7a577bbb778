#pragma once
// The treatment statistics the device kept day by day, and their summary: the header bar
// "Statistics by date", the day indicator at the top right and the info list below it. The
// screen receives the device's kept days itself (HistoryDownload) from the records the
// application offers it, turn by turn, so the mirror keeps drawing and keeps following the
// device while the history arrives; "Updating..." shows under the header meanwhile. Which day and
// which list page are shown follows the device's screen parameters. No state text. UI thread only.

#include <memory>

#include "model/dorna_manager.h"
#include "screens/programs/history_download.h"
#include "widgets/day_indicator.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/history_info_list.h"

class HistoryScreen : public DornaScreen {
public:
    explicit HistoryScreen(DornaManager& manager);

    // History records go to the download while it runs.
    bool takeDeviceRecord(const kqdev_event& record) override;
    // The download's checks of the turn (link, silence, transfer end), then the screen's turn.
    bool processEvents() override;
    void draw() override;

    std::shared_ptr<HeaderElement> header;
    std::weak_ptr<DayIndicator> dayIndicator;
    std::weak_ptr<HistoryInfoList> infoList;
    HistoryDownload download;

private:
    // Shows the list once the download has completed.
    void followDownload();
};
