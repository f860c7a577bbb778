/*
 * Pure helpers for the EMG settings: they unpack the device byte into the model's bitfield, step
 * each field through its fixed cycle and map field values to translation keys.
 */
#include "screens/programs/emg_settings_rules.h"

namespace {

// The mA limit's cycle covers 20 to 90 inclusive.
constexpr uint8_t MA_LIMIT_LOW = 20;
constexpr uint8_t MA_LIMIT_HIGH = 90;

// The biofeedback sounds in the order the arrows go through them.
constexpr uint8_t BIOFEEDBACK_CYCLE[4] = {0, 1, 3, 2};

}  // namespace

kqdevice_emg_settings_bitfield emg_settingsFromDevice(uint8_t d) {
    kqdevice_emg_settings_bitfield s{};
    s.emg1Filter = d & 0x03;
    s.emg2Filter = (d >> 2) & 0x03;
    s.thresholdMode = (d >> 5) & 0x01;
    s.biofeedbackSound = (d >> 6) & 0x03;
    s.changed = 0;
    return s;
}

uint8_t emg_biofeedbackStep(uint8_t sound, bool forward) {
    int at = 0;
    // sound & 0x03 is always in the cycle, so the search always finds it.
    while (at < 4 && BIOFEEDBACK_CYCLE[at] != (sound & 0x03)) {
        ++at;
    }
    // Adding 3 modulo 4 steps back one. Example: sound 3 is at index 2; forward gives index 3,
    // which is 2, and back gives index 1, which is 1.
    return BIOFEEDBACK_CYCLE[(at + (forward ? 1 : 3)) % 4];
}

uint8_t emg_maLimitStep(uint8_t limit, bool up) {
    if (up) {
        // Example: 90 up gives 20, 55 up gives 56, and 95 up gives 20.
        return limit >= MA_LIMIT_HIGH ? MA_LIMIT_LOW : uint8_t(limit + 1);
    }
    return limit <= MA_LIMIT_LOW ? MA_LIMIT_HIGH : uint8_t(limit - 1);
}

uint8_t emg_filter1Step(uint8_t filter) { return filter == 0 ? 1 : 0; }

uint8_t emg_filter2Step(uint8_t filter, bool forward) {
    static constexpr uint8_t next[4] = {1, 2, 0, 0};
    static constexpr uint8_t previous[4] = {2, 0, 1, 2};
    // Example: the unused value 3 steps forward to 0 (narrow) and back to 2 (off).
    return (forward ? next : previous)[filter & 0x03];
}

const char* emg_thresholdKey(uint8_t thresholdMode) { return thresholdMode != 0 ? "Auto" : "Manual"; }

const char* emg_biofeedbackKey(uint8_t sound) {
    static constexpr const char* keys[4] = {"Below", "Continuous", "Above", "Off"};
    return keys[sound & 0x03];
}

const char* emg_filterKey(uint8_t filter) {
    // Any value other than 0 or 1 shows as Off.
    return filter == 0 ? "Narrow" : filter == 1 ? "Wide" : "Off";
}
