#pragma once
// The first step of setting the device clock: day, month and year, each between a + and a −
// tile, in the order day, month, year, or month, day, year in US English. Next goes on to the
// time screen in this screen's place. UI thread only.

#include "model/dorna_manager.h"
#include "screens/system/clock_edit_screen.h"

class DateScreen : public ClockEditScreen {
public:
    explicit DateScreen(DornaManager& manager);
};
