#pragma once
// State that the Bluetooth link thread shares with the UI thread.
//
// Threads and guards:
// - the address to connect to: written by the UI thread (kqlink_connect, the device picker),
//   read by the link thread at the start of every attempt; behind a mutex of its own.
// - `device_queue`: the link thread appends what its inquiry finds, the UI thread takes devices
//   out; both only while holding `device_queue_lock`.
// - `autoconnect`: written by the start-up before the link thread exists, read by the link
//   thread.
// - `serialPort`: the link thread alone creates, replaces and destroys the port, and reads from
//   it; every send, from any thread, goes through SerialPortSlot::write. Replacing and writing
//   hold the slot's mutex, so no send can use a port that is being closed.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/bt/bt_serial_port_binding.h"
#include "platform/bt/device.h"

class SerialPortSlot {
public:
    // Link thread: installs `port` (or none), closing and destroying the previous one.
    void replace(std::unique_ptr<BTSerialPortBinding> port);

    // Link thread only: the installed port, valid until the link thread replaces it.
    BTSerialPortBinding* owned() const { return port_.get(); }

    // Any thread: writes through the installed port while holding the slot's mutex. Returns
    // false, sending nothing, when no port is installed; throws what the port's Write throws.
    bool write(const char* data, int length);

private:
    mutable std::mutex mutex_;
    std::unique_ptr<BTSerialPortBinding> port_;
};

extern SerialPortSlot serialPort;
extern std::deque<device> device_queue;
extern std::mutex device_queue_lock;
extern std::atomic<bool> autoconnect;

// A copy of the address the link connects to ("" until one is set).
std::string kqlink_connect_address();
// Replaces the address the link connects to.
void kqlink_set_connect_address(const std::string& address);
