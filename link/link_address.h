#pragma once
// The address of the connected device, as the link last published it.
//
// Threads: the link thread (Bluetooth or relay) writes both strings; the UI thread reads copies.
// Both live behind one mutex of this file, so a reader never sees a half-written string.

#include <string>

// "00:00:00:00:00:00" at start; empty after a link error.
std::string kqlink_connected_address();
// The address's last four hexadecimal digits ("0000" at start); kept after a link error.
std::string kqlink_connected_address_id();

// Stores `address` and, for an address of the form XX:XX:XX:XX:XX:XX, its characters 12, 13, 15
// and 16 as the id. Link thread.
void kqlink_publish_connected_address(const std::string& address);
// Empties the address and keeps the id. Link thread.
void kqlink_clear_connected_address();
