#pragma once
// What each kit implementation provides to the shared port code: opening the stream.

#include <string>

// A connected, blocking stream socket to `address` on `channel`. Throws BluetoothException
// "Cannot connect: " and the reason.
int btkit_open_stream(const std::string& address, int channel);
