#pragma once
// The handshake wait of the Bluetooth link. Link thread.

#include <string>

// Reads what the device sends on the installed port until `expected` has arrived (it may be
// split across reads) and returns; the bytes read here are consumed. Throws BluetoothException:
// "connection has been closed" when the port is closed or the device ended the stream, and
// "Connection negotiation failed" once `timeout_ms` have passed, whatever else arrives.
void kqlink_wait_for_acc(const std::string& expected, unsigned int timeout_ms);
