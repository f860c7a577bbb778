/*
 * Storage for the reported volume byte; zero until the device reports.
 */
#include "model/audio_volume.h"

uint8_t _audio_global_volume = 0;
