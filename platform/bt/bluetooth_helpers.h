#pragma once
// Error texts of socket error codes, for the kit's exception messages.

#include <string>

class BluetoothHelpers {
public:
    // The system's text for an errno value.
    static std::string GetWSAErrorMessage(int code);
};
