#pragma once
// The header bar's status drawings as functions of their inputs: the battery gauge with its
// level bar and charging mark, where the lock, SD-card and trigger icons stand, and the colour
// of the Bluetooth icon. HeaderElement and BluetoothIndicator draw through them. Positions are
// absolute pixels of the target. UI thread only.

#include <cstdint>

#include "gfx/image.h"

// Reference point of the battery gauge in the frame: the bottom-left of its level bar.
constexpr int HEADER_BATTERY_X = 1200;
constexpr int HEADER_BATTERY_Y = 80;

// Body and nub colour, by the charging flag.
constexpr uint16_t HEADER_BATTERY_OUTLINE[2] = {0xFFFF, 0x0400};
// Level bar colour, by (level != 0) + 2 * charging: an empty battery shows a red stub.
constexpr uint16_t HEADER_BATTERY_FILL[4] = {0xF800, 0xFFFF, 0x0400, 0x0400};

// How many 4-pixel steps the level bar rises above its 8-pixel base: floor(7 * level / 50).
int header_batterySteps(uint8_t level);

// The level bar of a gauge whose reference point is (x, y).
rect header_batteryLevelRect(int x, int y, uint8_t level);

// Nub, rounded body, black inside and level bar, each with `alpha`.
void header_drawBattery(image* target, int x, int y, uint8_t level, bool charging, const uint16_t outline[2],
                        const uint16_t fill[4], uint8_t alpha);

// The charging mark drawn as a white plus of two strokes over the level bar; the outermost row
// and column on each side of a stroke are blended at half the alpha (a quarter at the corners)
// so that the strokes' edges look smooth.
void header_drawChargingPlus(image* target, int x, int y, uint8_t alpha);

// The charging mark drawn as the `image_charging` icon in white.
void header_drawChargingIcon(image* target, int x, int y, uint8_t alpha);

// The trigger (hand switch) state: bits 0-1 of the device's status bits.
inline int header_rbsState(uint8_t statusBits) { return statusBits & 0x03; }

// Where the status icons left of the Bluetooth indicator stand, and in which colour the trigger
// is drawn. Without a trigger (state 0) the SD-card and lock icons move 60 pixels right into
// the trigger's place; the lock moves 108 pixels left to make room for an SD card.
struct HeaderStatusRow {
    bool sdCardVisible;
    int sdCardX, sdCardY;
    bool triggerVisible;
    uint16_t triggerColour;  // 0xFFFF: the icon's own colours
    bool lockVisible;
    int lockX, lockY;
};

// `sdCardHome` is the SD-card icon's place while a trigger is shown.
HeaderStatusRow header_statusRow(bool sdCard, int rbsState, bool lockVisible, rect sdCardHome);

// The Bluetooth icon's colour for a link status: 0 grey, 2 blue, anything else the icon's own
// colours (0xFFFF).
uint16_t bluetooth_iconColour(int status);
