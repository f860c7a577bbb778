#pragma once
// One device found by an inquiry.

#include <cstdint>
#include <ctime>
#include <string>

struct device {
    std::string address;  // XX:XX:XX:XX:XX:XX
    std::string name;
    std::time_t lastSeen = 0;
    std::time_t lastUsed = 0;
    bool connected = false;
    bool remembered = false;
    bool authenticated = false;
    uint32_t deviceClass = 0;       // class of device AND 0x1FFC
    uint32_t majorDeviceClass = 0;  // class of device AND 0x1F00 (0x0900: health)
    uint32_t serviceClass = 0;      // class of device shifted right 13

    // Splits a 24-bit class of device into the three class fields.
    void setClassOfDevice(uint32_t classOfDevice);
};

constexpr uint32_t BT_MAJOR_CLASS_HEALTH = 0x0900;
