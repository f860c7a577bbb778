/*
 * Prints the link's state-change lines, each as one whole printf.
 */
#include "link/link_lines.h"

#include <cstdio>

void kqlink_say_device_connected(const std::string& address) {
    std::printf("device %s connected\n", address.c_str());
}

void kqlink_say_device_away() {
    std::printf("device away\n");
}
