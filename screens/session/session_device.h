#pragma once
// What the session reads of the device record besides the model: whether a session runs, the
// hand-switch state, the single-channel display, the end of a programme and the notices that
// restart the start prompt. Each is a field of `kqdev` that the decoder fills; the names here
// say what the session takes it for. UI thread only.

#include <cstdint>

#include "protocol/device_state.h"
#include "widgets/header_indicators.h"

// A session runs on the device.
inline bool session_running() {
    return (kqdev.deviceStatus & 0x01) != 0;
}

// The hand-switch (RBS) state: 2 or 3 while a hand switch is in use.
inline int session_rbsState() {
    return header_rbsState(kqdev.statusBits);
}

// The device shows only channel 1 of the EMG.
inline bool session_singleChannelDisplay() {
    return ((kqdev.deviceEmgSettings >> 2) & 0x03) == 2;
}

// At the end of its programme the device lets the session leave although it still reports a
// session running.
inline bool session_finishFlag() {
    return kqdev.r78_bits_a[0] != 0;
}

// The device's running phase changed in this turn.
inline bool session_phaseChanged() {
    return kqdev_flag_test(&kqdev, KQF_PHASE_HI);
}

// The device's notice bits (state bits 8 to 15) and which of them changed in this turn.
inline uint8_t session_noticeBits() {
    return kqdev.state_bits[1];
}
inline uint8_t session_noticeChanged() {
    return kqdev.changed[(KQF_STATE_BIT_0 + 8) / 8];
}
