#pragma once
// Bluetooth device addresses as text: six two-digit hexadecimal bytes separated by colons.

#include <string>

// Whether `address` has exactly the form XX:XX:XX:XX:XX:XX with hexadecimal digits.
bool bt_address_is_valid(const std::string& address);
