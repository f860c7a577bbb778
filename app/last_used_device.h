#pragma once
// Records the address of the device last connected to, in "lastbt.conf" in the working
// directory: the address text alone, without a line end. Nothing in the program reads it back.

#include <string>

// Truncates and writes the file; prints "Saving last BT error" when it cannot be opened.
void save_last_used_device(std::string address);
