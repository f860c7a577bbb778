#pragma once
// The simulator's bytes as the mirror takes them: through the mirror's own decoder, so that a test
// checks what reaches the mirror and not what the simulator meant to send.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/device_event.h"

namespace devsim_test {

// Points the decoder at the receive queue and clears the device state record.
void resetDecoder();

// Decodes `bytes`; returns the records the decoder accepted, in order (the device state record
// `kqdev` is updated as they are decoded).
std::vector<kqdev_event> decode(const std::vector<uint8_t>& bytes);

// The records decode() accepts from `bytes`, each as a short text: a change-screen record as its
// first 12 bytes in hexadecimal ("76 0E 00 ..."), any other as its identifier ("63").
std::vector<std::string> recordTexts(const std::vector<uint8_t>& bytes);

}  // namespace devsim_test
