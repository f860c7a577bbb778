// Threads: the connect address is written by the UI thread and read by the link thread under
// connectAddressLock; the port slot is replaced by the link thread and written through by any
// thread under its own mutex; the device queue is guarded by device_queue_lock (see the header).

#include "link/bluetooth/bt_link_state.h"

SerialPortSlot serialPort;
std::deque<device> device_queue;
std::mutex device_queue_lock;
std::atomic<bool> autoconnect{true};

namespace {

std::mutex connectAddressLock;
std::string connectAddress;

}  // namespace

void SerialPortSlot::replace(std::unique_ptr<BTSerialPortBinding> port) {
    std::unique_ptr<BTSerialPortBinding> previous;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        previous = std::move(port_);
        port_ = std::move(port);
    }
    // Writers reach a port only through port_ under the lock, so none can reach `previous` now;
    // it is closed and destroyed here.
}

bool SerialPortSlot::write(const char* data, int length) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!port_) {
        return false;
    }
    port_->Write(data, length);
    return true;
}

std::string kqlink_connect_address() {
    std::lock_guard<std::mutex> guard(connectAddressLock);
    return connectAddress;
}

void kqlink_set_connect_address(const std::string& address) {
    std::lock_guard<std::mutex> guard(connectAddressLock);
    connectAddress = address;
}
