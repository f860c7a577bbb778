// The relay builds' link operations for the UI thread.

#include <string>

#include "link/link.h"
#include "link/queue_read_hook.h"
#include "link/relay/relay_link.h"
#include "link/relay/relay_link_instance.h"
#include "protocol/device_state.h"
#include "protocol/receive_ring.h"

// A null target leaves the endpoint as it was, and setTarget ignores the same text given again.
void kqlink_connect(const char* target) {
    if (target != nullptr) {
        relay_link().setTarget(target);
    }
}

// The decoder takes its bytes from the link's byte queue, and that hook is set before the receive
// thread starts pushing to the queue.
void kqlink_init() {
    kqdev_read_hook = kqdev_queue_read_hook;
    kqdev_reset(&kqdev);
    relay_link().start();
}

void kqlink_send_command(const char* command) {
    relay_link().sendCommand(command);
}

void kqlink_send_frame(const uint8_t* /*frame*/, size_t /*length*/) {}

bool kqlink_take_found_device(std::string& /*address*/, std::string& /*name*/) {
    return false;
}
