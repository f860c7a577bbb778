/*
 * Reports the link status from the atomic connected flag alone.
 */
#include "core/link_status.h"

#include "core/link_state.h"

btstatus bluetooth_status() {
    return connected.load() ? BTSTATUS_CONNECTED : BTSTATUS_DISCONNECTED;
}
