#pragma once
// The service screen's rules for the EMG filter of channel 1 and its live panel. The filter sits
// in bits 3-4 of the model's EMG settings byte (0 narrow, 1 wide, 2 off; bit 7 marks a change)
// and in bits 0-1 of the device's EMG settings byte. UI thread only.

#include <cstdint>

#include "model/channels.h"
#include "model/dorna_manager.h"

// The device's filter of channel 1 put into the model's byte; the change bit and the other
// settings stay.
uint8_t service_filterFromDevice(uint8_t modelByte, uint8_t deviceByte);
// The next filter of a press: narrow becomes wide, wide and off become narrow; the change bit is
// set and the other settings stay.
uint8_t service_nextFilter(uint8_t modelByte);
// The translation key of the filter in the model's byte.
const char* service_filterKey(uint8_t modelByte);

// The service stimulation programme's output, as the device runs it in this build.
inline constexpr const char* SERVICE_OUTPUT_TEXT =
    mirror_channels == 1 ? "Output: 100Hz, 330\u00b5S" : "Output: 100Hz, 450\u00b5S";

// The live panel with its top-left corner at (x, y): channel 1's EMG value and the filter while
// the device measures EMG, else its current, a trip-off warning and the output.
void servicePanel_draw(DornaManager& model, int x, int y);
