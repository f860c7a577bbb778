#pragma once
// State the device link shares with the UI thread, in both transports.
//
// Threads: the link thread (Bluetooth or relay) appends received bytes to `q` and restarts it
// when a connection begins; the decoder's read hook on the UI thread takes them from its front.
// The queue guards itself (link/byte_queue.h). `connected` is written by the link thread and read
// by the UI thread.

#include <atomic>

#include "link/byte_queue.h"

extern ByteQueue q;
extern std::atomic<bool> connected;
