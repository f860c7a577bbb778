#include "link/bluetooth/link_handshake.h"

#include "gfx/clock.h"
#include "link/bluetooth/bt_link_state.h"
#include "link/link_pause.h"
#include "platform/bt/bluetooth_exception.h"

void kqlink_wait_for_acc(const std::string& expected, unsigned int timeout_ms) {
    BTSerialPortBinding* port = serialPort.owned();
    const uint32_t deadline = get_ticks_count() + timeout_ms;
    // The tail of what arrived, long enough to find an answer that straddles two reads.
    std::string seen;
    char buffer[1024];
    for (;;) {
        if (port == nullptr || !port->IsOpen()) {
            throw BluetoothException("connection has been closed");
        }
        bool gotBytes = false;
        if (port->BytesAvailable() > 0) {
            const int received = port->Read(buffer, int(sizeof buffer), 0);
            gotBytes = received > 0;
            seen.append(buffer, size_t(received));
            if (seen.find(expected) != std::string::npos) {
                return;
            }
            if (!expected.empty() && seen.size() >= expected.size()) {
                seen.erase(0, seen.size() - (expected.size() - 1));
            }
        }
        // Tested on every pass, so a device that keeps sending other bytes cannot stretch the wait.
        if (int32_t(get_ticks_count() - deadline) > 0) {
            throw BluetoothException("Connection negotiation failed");
        }
        if (!gotBytes) {
            kqlink_pause(10);
        }
    }
}
