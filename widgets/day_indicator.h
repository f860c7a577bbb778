#pragma once
// Which day of the history is shown, between a back and a forward chevron box at the top right:
// "0/N" for the summary of the N kept days, "k/N" for the k-th most recent day; with no kept day
// only "Empty", centred lower on the screen. The day follows the device (byte 1 of the model's
// screen parameters, 255 for the summary) and is handed to the info list through the history
// store's `dayToShow` and `dayChanged` on every frame. UI thread only.

#include <cstdint>
#include <string>

#include "ecpp/ui_element.h"
#include "model/dorna_manager.h"
#include "widgets/history_store.h"

class DayIndicator : public ecpp::UIElement {
public:
    // The history screen places it at (0, 0, 1280, 160).
    DayIndicator(DornaManager& manager, rect r, HistoryStore& store = historyStore);

    void draw() override;
    // A press at (x, y) (frame pixels) on one of the chevron boxes steps the day.
    void parser(int x, int y);
    // One step back (false: towards the summary and the older days) or forward (true).
    void changeDay(bool forward);

    // The counter as drawn for the day byte reported by the device.
    std::string counterText() const;

    DornaManager& manager;
    HistoryStore& store;
    uint8_t alpha = 255;
    rect prevRect{760, 20, 120, 120};
    rect nextRect{1100, 20, 120, 120};
};
