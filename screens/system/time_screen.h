#pragma once
// The second step of setting the device clock: hour and minute, each between a + and a − tile;
// US English shows the 12-hour hour with AM or PM. Done returns to the screen below (the
// settings screen). UI thread only.

#include "model/dorna_manager.h"
#include "screens/system/clock_edit_screen.h"

class TimeScreen : public ClockEditScreen {
public:
    explicit TimeScreen(DornaManager& manager);
};
