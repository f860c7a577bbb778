#pragma once
// What the EMG settings screen does with the settings byte and the mA limit: the device keeps the
// same fields in another bit order, and each arrow steps one field through its own cycle. The
// texts shown for each field value are translation keys.

#include <cstdint>

#include "model/model_types.h"

// The model's settings byte from the device's: bits 0-1 the EMG.1 filter, 2-3 the EMG.2 filter,
// 5 the automatic threshold, 6-7 the biofeedback sound (bit 4 is not a setting); unchanged.
kqdevice_emg_settings_bitfield emg_settingsFromDevice(uint8_t deviceByte);

// The biofeedback sound one step forward (below, continuous, off, above) or back.
uint8_t emg_biofeedbackStep(uint8_t sound, bool forward);
// The mA upper limit one step up or down, from 90 round to 20 and back; a device value above 90
// goes to 20 on the way up, one below 20 to 90 on the way down (and one step otherwise).
uint8_t emg_maLimitStep(uint8_t limit, bool up);
// The EMG.1 filter's arrows toggle between narrow and wide; this screen never switches it off.
uint8_t emg_filter1Step(uint8_t filter);
// The EMG.2 filter's arrows go round narrow, wide and off.
uint8_t emg_filter2Step(uint8_t filter, bool forward);

// The translation keys of the shown values.
const char* emg_thresholdKey(uint8_t thresholdMode);
const char* emg_biofeedbackKey(uint8_t sound);
const char* emg_filterKey(uint8_t filter);
