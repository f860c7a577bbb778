#pragma once
// The link PIN that the device checks during the handshake. It is a setting of the machine
// (environment variable KQLINK_PIN, four decimal digits), never built into the program and
// never printed.

#include <optional>

#include "core/kqdev_packet.h"

// The PIN packet, or nothing when KQLINK_PIN is unset or not exactly four decimal digits.
std::optional<kqdev_packet> kqlink_pin_packet();

// The message the link reports when the PIN setting is missing or malformed.
constexpr const char* KQLINK_PIN_MISSING = "KQLINK_PIN must hold the device's four-digit link PIN";
