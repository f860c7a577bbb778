#pragma once
// Settings of the loopback kit, which stands in for the radio in test builds: the serial
// channel is a TCP connection to 127.0.0.1, and the inquiry reports a configured device list.
//
//   KQLINK_LOOPBACK_PORT     TCP port on 127.0.0.1 that every connection goes to (any address).
//   KQLINK_LOOPBACK_DEVICES  what an inquiry finds: entries "ADDRESS,CLASS,NAME" separated by
//                            ';' (CLASS in hexadecimal, e.g. 0x240904 for a health device).
//                            Unset: the inquiry fails as on a machine without an adapter.

#include <optional>
#include <string>
#include <vector>

#include "platform/bt/device.h"

// The port from KQLINK_LOOPBACK_PORT, or nothing when it is unset or not a port number.
std::optional<int> btkit_loopback_port();

// Parses a device list in the format of KQLINK_LOOPBACK_DEVICES; malformed entries are skipped.
std::vector<device> btkit_loopback_parse_devices(const std::string& text);
