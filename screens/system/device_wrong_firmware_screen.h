#pragma once
// The device's incompatible-firmware notice: one fixed English line (it is not translated),
// white on the dark grey background. No header bar and no touches. UI thread only.

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"

class DeviceWrongFirmwareScreen : public DornaScreen {
public:
    static constexpr const char* TEXT = "FIRMWARE YOU ARE FLASHING IS INCOMPATIBLE WITH THE DEVICE!";

    // Puts the screen manager's background to the dark grey, without a picture, for this
    // screen and those that follow.
    explicit DeviceWrongFirmwareScreen(DornaManager& manager);
};
