#pragma once
// The audio volume the device reports (10 × its volume level), kept for the volume screens.
// The application writes it when the device reports a change; the model reads it. UI thread.

#include <cstdint>

extern uint8_t _audio_global_volume;
// The screens' name for the same byte.
inline uint8_t& audio_global_volume = _audio_global_volume;
