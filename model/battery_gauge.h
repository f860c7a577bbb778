#pragma once
// The battery level the header shows, made from the device's charge in percent and its charging
// bit. Without a charger the level only falls, and at once. On the charger it rises in steps of
// 25 once the charger has been on for 2 s, and falls back a step only after the charge has stayed
// below that step for more than 4 s, so a level does not flicker while the charge settles.
// UI thread only (the application keeps one gauge and updates it once per turn).

#include <cstdint>

struct BatteryGauge {
    uint8_t lastBatteryChargingStatus = 0;          // the charging bit seen last turn
    uint32_t lastBatteryChargingStatusChange = 0;   // clock time of its last change
    uint32_t lastBatteryChargingStatusDecrease = 0; // clock time a pending fall started; 0 none

    // The level to show from now on, given the level shown so far (`level`), the device's
    // charge (`percent`), its charging bit (0 or 1) and the clock.
    uint8_t update(uint8_t level, uint8_t percent, uint8_t charging, uint32_t now);
    // When the level shown (`level`, after update) may step next with no new reading from the
    // device (`percent`): the clock time at which a rise or a fall being timed comes due; 0 when
    // none is being timed.
    uint32_t nextStep(uint8_t level, uint8_t percent) const;
};
