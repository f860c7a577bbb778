#pragma once
// The channel count of this build (4, 2 or 1), fixed at compile time. Only code compiled per
// channel count (the per-channel sources of model/ and app/, widgets/, screens/) may include
// this header.
#ifndef MIRROR_CHANNELS
#error "MIRROR_CHANNELS is set only for code built once per channel count"
#endif
static_assert(MIRROR_CHANNELS == 4 || MIRROR_CHANNELS == 2 || MIRROR_CHANNELS == 1,
              "the device has four, two or one channel");

constexpr int mirror_channels = MIRROR_CHANNELS;
