// The Bluetooth builds' link options: the device's address, pointer input off, no connection of
// the link's own accord. The link itself starts once the window is open.

#include "host/touch_input.h"
#include "link/bluetooth/bt_link_state.h"
#include "link/link.h"
#include "link/link_start_state.h"

void kqlink_start(const MirrorOptions& options) {
    if (options.bluetooth || options.connect) {
        // --bluetooth alone leaves the address empty: the device picker stays in charge.
        kqlink_connect(options.connect.value_or("").c_str());
        if (!kqlink_connect_address().empty()) {
            locked = true;
        }
    }
    disableMouseInteraction = true;
    autoconnect.store(false);
}
