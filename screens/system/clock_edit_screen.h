#pragma once
// What the date and time screens share: a bare header bar, their fields' + and − tiles with the
// steppers' hold schedule (one schedule for all tiles of a screen), the values drawn as text, and
// the model's clock, which follows the device again 100 ms after the screen becomes current and
// stops following it at every step, so that the edit shows. Each step hands the edited time to
// the model's `sendTime`. UI thread only.

#include <functional>
#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "screens/system/clock_steps.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/hold_repeat.h"
#include "widgets/tile.h"

class ClockEditScreen : public DornaScreen {
public:
    HoldRepeat repeat;
    std::shared_ptr<HeaderElement> header;

protected:
    ClockEditScreen(DornaManager& manager, unsigned char screenCode, const char* titleKey);

    // The + tile at `plus` and the − tile at `minus` (grid units) of `field`.
    void addFieldTiles(const rect& plus, const rect& minus, ClockField field);
    // The Next or Done tile, with the translation of `labelKey`.
    std::shared_ptr<Tile> addActionTile(const rect& place, const char* labelKey);
    // A text drawn white at the frame position (x, y), made afresh for every frame.
    void addText(int x, int y, std::function<std::string()> text);
    // The edited fields into the clock's record, handed to the device.
    void sendClock();

    bool usEnglish;  // the model's language when the screen was built
};
