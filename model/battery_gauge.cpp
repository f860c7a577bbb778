/*
 * Turns the device's charge readings into the header's level: update applies each reading, and
 * nextStep tells the caller when a timed rise or fall comes due without one.
 */
#include "model/battery_gauge.h"

namespace {

// A fall to step k is due when the charge is at most fallLimit[k] while the level is above
// fallLevel[k].
constexpr uint8_t fallLimit[4] = {10, 30, 55, 80};
constexpr uint8_t fallLevel[4] = {0, 25, 50, 75};

// Rounds a charge down to a step of 25, with 95 and over counting as full: 70 gives 75, 69 gives
// 50.
uint8_t chargedStep(uint8_t percent) {
    if (percent >= 95) {
        return 100;
    }
    if (percent >= 70) {
        return 75;
    }
    if (percent >= 45) {
        return 50;
    }
    if (percent >= 20) {
        return 25;
    }
    return 0;
}

}  // namespace

uint8_t BatteryGauge::update(uint8_t level, uint8_t percent, uint8_t charging, uint32_t now) {
    // A change of the charging bit holds the shown level for this turn and restarts the 2 s wait.
    if (charging != lastBatteryChargingStatus) {
        lastBatteryChargingStatus = charging;
        lastBatteryChargingStatusChange = now;
        lastBatteryChargingStatusDecrease = 0;
        return level;
    }
    if (!charging) {
        lastBatteryChargingStatusDecrease = 0;
        // Off the charger the level only falls: 60 shown with 55 read gives 55, 50 shown stays 50,
        // and 0 shown takes the reading.
        return (level == 0 || level >= percent) ? percent : level;
    }
    if (level <= percent) {
        lastBatteryChargingStatusDecrease = 0;
        if (now - lastBatteryChargingStatusChange >= 2000) {
            const uint8_t step = chargedStep(percent);
            return step > level ? step : level;
        }
        return level;
    }
    for (int k = 0; k < 4; ++k) {
        if (percent <= fallLimit[k] && level > fallLevel[k]) {
            if (lastBatteryChargingStatusDecrease == 0) {
                lastBatteryChargingStatusDecrease = now;
                return level;
            }
            // A fall waits more than 4 s from its first due turn; taking it restarts the timer.
            if (now - lastBatteryChargingStatusDecrease <= 3999) {
                return level;
            }
            lastBatteryChargingStatusDecrease = now;
            return fallLevel[k];
        }
    }
    return level;
}

uint32_t BatteryGauge::nextStep(uint8_t level, uint8_t percent) const {
    if (!lastBatteryChargingStatus) {
        return 0;  // without a charger the level follows the readings at once
    }
    if (level <= percent) {
        const uint32_t due = lastBatteryChargingStatusChange + 2000;
        return chargedStep(percent) > level ? (due != 0 ? due : 1) : 0;
    }
    if (lastBatteryChargingStatusDecrease != 0) {
        const uint32_t due = lastBatteryChargingStatusDecrease + 4000;
        return due != 0 ? due : 1;
    }
    return 0;
}
