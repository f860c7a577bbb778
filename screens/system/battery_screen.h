#pragma once
// The device's empty-battery notice: a white battery outline with a black inside and its last
// charge bar in red, blinking 200 ms shown and 200 ms hidden, starting shown. No header bar and
// no touches; the application replaces it when the device shows another screen. UI thread only.

#include "model/dorna_manager.h"
#include "screens/system/notice_blink.h"
#include "widgets/dorna_screen.h"

class BatteryScreen : public DornaScreen {
public:
    static constexpr uint32_t BLINK_MS = 200;

    explicit BatteryScreen(DornaManager& manager);

    NoticeBlink blink;

private:
    void drawBattery(uint8_t alpha);
};
