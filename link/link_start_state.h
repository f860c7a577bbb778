#pragma once
// What the link start decides for the rest of the program. UI thread.

// The device address (Bluetooth) or relay endpoint was fixed at start, so the device picker is
// never offered.
extern bool locked;
