#pragma once
// The factory reset of the device's settings and custom programmes, as the confirmation screen
// runs it when its button is let go after a full hold: the model's defaults one operation after
// the other, and the reset request to the device.
//
// The request goes out through the link's guarded send path, only while the link is connected
// (the relay builds send nothing). UI thread only.

#include <array>
#include <cstdint>

#include "model/dorna_manager.h"

// The framed reset request: start byte, length 10, the ten payload bytes, CRC-16/XMODEM of the
// payload low byte first.
std::array<uint8_t, 14> factoryReset_frame();

// The reset: custom programmes, the custom template shape, the template settings, the EMG
// settings, volumes, prompts, brightness and the other settings, the games' progress, the reset
// request, the reset action and the programme sets, in that order.
void factoryReset_run(DornaManager& model);
