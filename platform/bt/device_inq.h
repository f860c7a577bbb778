#pragma once
// Inquiry: which devices are in range now, with their names and classes.

#include <memory>
#include <vector>

#include "platform/bt/device.h"

class DeviceINQ {
public:
    static std::unique_ptr<DeviceINQ> Create();

    // A fresh lookup (nothing from an earlier inquiry's cache), in the order the devices
    // answered. Blocks for the length of the inquiry. Throws BluetoothException, among others
    // "No Bluetooth adapter found" when the machine has none.
    std::vector<device> Inquire();
};
