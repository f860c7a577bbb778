#pragma once
// The device's open-battery-door notice: the back of the unit, with the door closed and with the
// door lifted off in turn, 500 ms each, starting with the door lifted off. No header bar and no
// touches; the application replaces it when the device shows another screen.
//
// It records its screen code in the model's screen-code history once per showing (at its first
// frame), not once per frame, so that the history does not grow while the notice stays up.
// UI thread only.

#include "model/dorna_manager.h"
#include "screens/system/notice_blink.h"
#include "widgets/dorna_screen.h"

class BatteryCoverScreen : public DornaScreen {
public:
    static constexpr uint32_t BLINK_MS = 500;

    explicit BatteryCoverScreen(DornaManager& manager);

    NoticeBlink blink;
    bool codeRecorded = false;

private:
    void drawDoor(uint8_t alpha);
};
