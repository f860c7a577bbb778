#pragma once
// The Bluetooth builds' one write path to the device. Any thread.

#include "protocol/link_frame.h"

// Frames `packet` (payload length `length`, which is 5 for every request) as 0xF8, length,
// payload, CRC-16/XMODEM low byte first, and writes the frame through the serial port in one
// send. Does not look at the connection state: callers test `connected` where it matters.
// Nothing is sent while no port is installed; a failed write prints "Cannot write!" and the
// packet is dropped.
void kqlink_send_no_check(const kqdev_packet* packet, int length);
