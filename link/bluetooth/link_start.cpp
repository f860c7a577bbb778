// The Bluetooth builds' link start: apply the options, turn pointer input off and start the
// link. The program waits for the first synchronisation once its window is open.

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
    kqlink_init();
}
