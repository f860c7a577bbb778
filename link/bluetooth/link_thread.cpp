/*
 * Runs the Bluetooth link as an endless loop of attempts. Each attempt picks an address
 * (KQLINK_ADDRESS, then the picked one, else an inquiry), then connects, does the handshake and
 * reads until an exception ends it. Every failure lands in runAttempt's catch, which empties the
 * port slot, clears the published address and `connected`, and pauses before the next attempt.
 * stage_ and attemptAddress_ record how far an attempt got, so reportFailure can word the error
 * and hold back repeats.
 */
#include "link/bluetooth/link_thread.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gfx/clock.h"
#include "link/bluetooth/bt_link_state.h"
#include "link/bluetooth/link_handshake.h"
#include "link/bluetooth/link_send.h"
#include "link/link_address.h"
#include "link/link_lines.h"
#include "link/link_pause.h"
#include "link/link_pin.h"
#include "link/link_state.h"
#include "platform/bt/bluetooth_exception.h"
#include "platform/bt/device_inq.h"

namespace {

constexpr int kSerialChannel = 1;
// Reads wait this long at most, so that a silent link is noticed.
constexpr int kReadSliceMs = 100;


}  // namespace

void BluetoothLinkThread::run() {
    for (;;) {
        runAttempt();
    }
}

void BluetoothLinkThread::runAttempt() {
    stage_ = Stage::starting;
    attemptAddress_.clear();
    try {
        std::string address = kqlink_connect_address();
        if (const char* fixed = std::getenv("KQLINK_ADDRESS")) {
            address = fixed;
        }
        if (!address.empty()) {
            searching_ = false;
            connectAndServe(address);
            return;
        }
        // The first attempt with no address returns without searching; the loop's next attempt
        // starts the inquiry at once.
        if (!doSearch_) {
            doSearch_ = true;
            return;
        }
        if (searchDelayArmed_ && !ticks_reached(get_ticks_count(), deviceSearchDelay_)) {
            // Waiting out the pause between inquiries; a picked address ends it early.
            kqlink_pause(10);
            return;
        }
        searchDelayArmed_ = false;
        if (!searching_) {
            searching_ = true;
            std::printf("searching for Bluetooth devices\n");
        }
        search();
        lastAttemptFailed_ = false;
    } catch (const BluetoothException& error) {
        // The slot is emptied under its mutex first, so no sender can write to the dead port
        // during the pause.
        serialPort.replace(nullptr);
        kqlink_clear_connected_address();
        connected.store(false);
        reportFailure(error.what());
        kqlink_pause(kReconnectPauseMs);
    }
}

void BluetoothLinkThread::reportFailure(const std::string& message) {
    const bool wasConnected = stage_ == Stage::connected;
    // The device asked for the PIN and did not take the one it was sent.
    const bool pinRefused = stage_ == Stage::pinSent;
    const std::string failure = pinRefused ? message + " after the PIN" : message;
    // Example: a missing adapter twice in a row at the same address prints once; a new address or
    // a new message prints again.
    if (!lastAttemptFailed_ || lastFailedAddress_ != attemptAddress_ || lastFailure_ != failure) {
        std::printf("Got bluetooth exception %s\n", message.c_str());
        if (pinRefused) {
            std::printf("the device %s refused the link PIN (KQLINK_PIN)\n", attemptAddress_.c_str());
        }
    }
    if (wasConnected) {
        kqlink_say_device_away();
    }
    // A lost connection leaves this false, so the first failure after it is always printed.
    lastAttemptFailed_ = !wasConnected;
    lastFailedAddress_ = attemptAddress_;
    lastFailure_ = failure;
}

void BluetoothLinkThread::search() {
    const std::vector<device> found = DeviceINQ::Create()->Inquire();
    for (const device& candidate : found) {
        if (candidate.majorDeviceClass != BT_MAJOR_CLASS_HEALTH) {
            continue;
        }
        // With autoconnect on, the first health device found is connected at once and the rest of
        // the list is ignored.
        if (autoconnect.load()) {
            connectAndServe(candidate.address);
            return;
        }
        // Queuing for the picker arms a 10 s pause before the next inquiry; a search that finds no
        // health device arms nothing.
        deviceSearchDelay_ = get_ticks_count() + kSearchBackoffMs;
        searchDelayArmed_ = true;
        std::lock_guard<std::mutex> guard(device_queue_lock);
        while (device_queue.size() > kDeviceQueueBound) {
            device_queue.pop_front();
        }
        device_queue.push_back(candidate);
    }
}

void BluetoothLinkThread::connectAndServe(const std::string& address) {
    attemptAddress_ = address;
    std::string pinProblem;
    // The PIN is checked before the port is touched, so a missing PIN fails like any link error
    // and its repeats stay quiet.
    const std::optional<kqdev_packet> pin = kqlink_pin_packet(&pinProblem);
    if (!pin) {
        throw BluetoothException(pinProblem);
    }
    if (!lastAttemptFailed_ || lastFailedAddress_ != address) {
        std::printf("Connecting to %s\n", address.c_str());
    }
    // The new port is installed only after Connect returns, so a failed connect leaves the slot
    // empty.
    serialPort.replace(nullptr);
    std::unique_ptr<BTSerialPortBinding> port = BTSerialPortBinding::Create(address, kSerialChannel);
    port->Connect();
    serialPort.replace(std::move(port));

    const kqdev_packet helo = kqlink_helo_packet();
    kqlink_send_no_check(&helo, int(sizeof helo));
    kqlink_wait_for_acc("PINREQ", kHandshakeMs);
    kqlink_send_no_check(&*pin, int(sizeof *pin));
    // Set after the PIN goes out, so a failure while waiting for PINACC is reported as a refused
    // PIN.
    stage_ = Stage::pinSent;
    kqlink_wait_for_acc("PINACC", kHandshakeMs);

    // Nothing of an earlier connection may be read as this one's.
    q.restart();
    std::printf("Connected\n");
    stage_ = Stage::connected;
    lastAttemptFailed_ = false;
    connected.store(true);
    kqlink_publish_connected_address(address);
    kqlink_say_device_connected(address);
    receive(*serialPort.owned());
}

void BluetoothLinkThread::receive(BTSerialPortBinding& port) {
    uint32_t lastKeepAlive = get_ticks_count();
    uint32_t lastByte = lastKeepAlive;
    char buffer[1024];
    for (;;) {
        // Read returns after at most kReadSliceMs, so silence is checked about every 100 ms even
        // when no data comes.
        const int received = port.Read(buffer, int(sizeof buffer), kReadSliceMs);
        const uint32_t now = get_ticks_count();
        if (received <= 0) {
            if (now - lastByte >= kSilenceLimitMs) {
                throw BluetoothException("No data from the device for 10 s");
            }
            continue;
        }
        q.push(reinterpret_cast<const uint8_t*>(buffer), size_t(received));
        lastByte = now;
        // Keep-alives ride on incoming data: a ping goes out only when bytes arrive and more than
        // 200 ms have passed since the last one.
        if (now - lastKeepAlive > kKeepAliveMs) {
            if (connected.load()) {
                const kqdev_packet ping = kqlink_ping_packet();
                kqlink_send_no_check(&ping, int(sizeof ping));
            }
            lastKeepAlive = now;
        }
    }
}
