#pragma once
// The connection state as the header bar's Bluetooth indicator shows it.

enum btstatus : int {
    BTSTATUS_UNKNOWN = 0,        // drawn grey
    BTSTATUS_DISCONNECTED = 1,   // drawn white
    BTSTATUS_CONNECTED = 2,      // drawn blue
    BTSTATUS_HIDDEN = 3,
};

// BTSTATUS_CONNECTED while the link is connected, else BTSTATUS_DISCONNECTED. Any thread.
btstatus bluetooth_status();
