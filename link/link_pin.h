#pragma once
// The link PIN the device asks for during the handshake. It is a setting, never built in: the
// environment variable KQLINK_PIN holds four decimal digits. The PIN is never printed.

#include <optional>
#include <string>

#include "protocol/link_frame.h"

// The PIN packet from KQLINK_PIN; nullopt with a message (that does not contain the value)
// when the variable is missing or is not exactly four decimal digits.
std::optional<kqdev_packet> kqlink_pin_packet(std::string* message);

// The same check for a given value (nullptr stands for a missing variable).
std::optional<kqdev_packet> kqlink_pin_packet_from(const char* value, std::string* message);
