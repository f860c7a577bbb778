#include "link/link_status.h"

#include "link/link_state.h"

// Maps the shared connected flag onto the indicator's two live states.
btstatus bluetooth_status() {
    return connected.load() ? BTSTATUS_CONNECTED : BTSTATUS_DISCONNECTED;
}
