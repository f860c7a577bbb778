#pragma once
// The display brightness and the dimming delay: a grey ramp, the brightness in percent between
// its − and + tiles, and the dimming delay between a ‹ and a › tile. The tiles ask the model for a
// change while they are held; the values shown are the device's, so they change when the device
// reports new ones. UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/hold_repeat.h"

// The colour of block `i` (0..12) of the ramp, black to white.
uint16_t brightness_rampColour(int i);
// The dimming delay the device reports as `dimming`, as the screen shows it; `disabled` is the
// text of the last entry. Empty for a value the device does not define.
std::string brightness_dimmingText(int dimming, const std::string& disabled);

class BrightnessScreen : public DornaScreen {
public:
    explicit BrightnessScreen(DornaManager& manager);

    HoldRepeat repeat;
    std::shared_ptr<HeaderElement> header;

private:
    std::string disabledText;  // taken when the screen is built
};
