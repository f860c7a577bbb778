#pragma once
// The lines that tell whoever watches the program (people and tests) of each change of the
// device link's state, worded the same in both transports. Any thread; each is one printf of a
// whole line, so lines from two threads never mix.

#include <string>

// "device ADDRESS connected"
void kqlink_say_device_connected(const std::string& address);
// "device away"
void kqlink_say_device_away();
