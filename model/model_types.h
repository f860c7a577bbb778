#pragma once
// Value types of the device model's operations towards the device.

#include <cstdint>

// The EMG settings byte as the model and its screens keep it (bit 0 first).
struct kqdevice_emg_settings_bitfield {
    uint8_t biofeedbackSound : 2;  // 0 below, 1 continuous, 2 above, 3 off
    uint8_t thresholdMode : 1;     // 0 manual, 1 automatic
    uint8_t emg1Filter : 2;        // 0 narrow, 1 wide, 2 off
    uint8_t emg2Filter : 2;
    uint8_t changed : 1;           // a screen changed a field
};
static_assert(sizeof(kqdevice_emg_settings_bitfield) == 1, "the EMG settings are one byte");

// Actions the screens ask the device to take (the mirror sends none of them).
enum kqdev_action : int {
    KQ_ACTION_LOCK = 13,
    KQ_ACTION_UNLOCK = 14,
    KQ_ACTION_UNLOCK_REQUEST = 15,  // after a password was entered
    KQ_ACTION_LAST_USED_HELD = 16,  // the home screen's last-used tile was held
    KQ_ACTION_FACTORY_RESET = 17,
    KQ_ACTION_REMOTE_CONTROL = 19,  // value 1 on, 0 off
};

// Which dimming delay a setting changes.
enum dim_timer_variable : int {};

// The statistics of a finished session, as a device with storage would save them.
struct SessionStatistics;
