#pragma once
// State the device link shares with the UI thread, in both transports.
//
// Threads: the link thread (Bluetooth or relay) pushes received bytes to the back of `q`
// holding `lock` around each push; the decoder's read hook on the UI thread pops from the
// front holding `lock`. `connected` is written by the link thread and read by the UI thread.

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

extern std::deque<uint8_t> q;
extern std::mutex lock;
extern std::atomic<bool> connected;
