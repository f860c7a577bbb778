// Threads: any thread sends; every write goes through the port slot's mutex, so none reaches a
// port the link thread is closing.

#include "link/bluetooth/link_send.h"

#include <array>
#include <cstdio>

#include "link/bluetooth/bt_link_state.h"
#include "link/link.h"
#include "link/link_state.h"
#include "platform/bt/bluetooth_exception.h"

namespace {

void writeOrReport(const char* data, int length) {
    try {
        serialPort.write(data, length);
    } catch (const BluetoothException&) {
        std::printf("Cannot write!\n");
    }
}

}  // namespace

void kqlink_send_no_check(const kqdev_packet* packet, int length) {
    // Only a whole packet can be framed; anything else would read past it.
    if (packet == nullptr || length != int(sizeof(kqdev_packet))) {
        return;
    }
    const std::array<uint8_t, 9> frame = kqlink_frame_packet(*packet);
    writeOrReport(reinterpret_cast<const char*>(frame.data()), int(frame.size()));
}

void kqlink_send_frame(const uint8_t* frame, size_t length) {
    if (frame == nullptr || length == 0 || !connected.load()) {
        return;
    }
    writeOrReport(reinterpret_cast<const char*>(frame), int(length));
}
