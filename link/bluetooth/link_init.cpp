// The Bluetooth builds' link operations for the UI thread: where to connect, starting the link
// thread, and the devices its inquiry found.

#include <string>
#include <thread>

#include "link/bluetooth/bt_link_state.h"
#include "link/bluetooth/link_thread.h"
#include "link/link.h"
#include "link/queue_read_hook.h"
#include "protocol/device_state.h"
#include "protocol/receive_ring.h"

void kqlink_connect(const char* address) {
    if (address != nullptr) {
        kqlink_set_connect_address(address);
    }
}

void kqlink_init() {
    kqdev_read_hook = kqdev_queue_read_hook;
    kqdev_reset(&kqdev);
    std::thread([] {
        BluetoothLinkThread link;
        link.run();
    }).detach();
}

bool kqlink_take_found_device(std::string& address, std::string& name) {
    std::lock_guard<std::mutex> guard(device_queue_lock);
    if (device_queue.empty()) {
        return false;
    }
    address = device_queue.front().address;
    name = device_queue.front().name;
    device_queue.pop_front();
    return true;
}
