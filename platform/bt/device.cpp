/*
 * Splits a class of device into three masked fields. For example, 0x240904 gives 0x0904, 0x0900
 * and 0x120.
 */
#include "platform/bt/device.h"

void device::setClassOfDevice(uint32_t classOfDevice) {
    deviceClass = classOfDevice & 0x1FFC;
    majorDeviceClass = classOfDevice & 0x1F00;
    serviceClass = classOfDevice >> 13;
}
