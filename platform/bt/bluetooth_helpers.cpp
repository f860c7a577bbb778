#include "platform/bt/bluetooth_helpers.h"

#include <cstring>

std::string BluetoothHelpers::GetWSAErrorMessage(int code) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in the buffer.
    return std::string(strerror_r(code, buffer, sizeof buffer));
}
