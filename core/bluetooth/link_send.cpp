/*
 * Frames request packets for the serial link and writes raw frames, printing a message on a failed
 * write instead of passing the exception on.
 */
#include "core/bluetooth/link_send.h"

#include <cstdio>

#include "core/bluetooth/bt_link_state.h"
#include "core/link.h"
#include "core/link_state.h"
#include "platform/bt/bluetooth_exception.h"

namespace {

// CRC-16/XMODEM of one more byte, folding a nibble at a time.
uint16_t crcStep(uint16_t crc, uint8_t byte) {
    uint16_t x = uint16_t((crc >> 8) ^ byte);
    x = uint16_t(x ^ (x >> 4));
    return uint16_t((crc << 8) ^ (x << 12) ^ (x << 5) ^ x);
}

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
    // Two header bytes, the five-byte packet and two CRC bytes make a nine-byte frame.
    uint8_t frame[2 + sizeof(kqdev_packet) + 2];
    frame[0] = 0xF8;
    frame[1] = uint8_t(length);
    const auto* payload = reinterpret_cast<const uint8_t*>(packet);
    // The CRC starts at 0 and covers only the packet bytes, not the two header bytes.
    uint16_t crc = 0;
    for (int i = 0; i < length; ++i) {
        frame[2 + i] = payload[i];
        crc = crcStep(crc, payload[i]);
    }
    // The CRC goes out low byte first.
    frame[2 + length] = uint8_t(crc & 0xFF);
    frame[3 + length] = uint8_t(crc >> 8);
    writeOrReport(reinterpret_cast<const char*>(frame), int(sizeof frame));
}

void kqlink_send_frame(const uint8_t* frame, size_t length) {
    // Unlike kqlink_send_no_check, a raw frame is dropped while the link is not connected.
    if (frame == nullptr || length == 0 || !connected.load()) {
        return;
    }
    writeOrReport(reinterpret_cast<const char*>(frame), int(length));
}
