#pragma once
// Wakes the UI thread out of its wait for work: the link when bytes arrive or the connection
// changes, the display thread when the pointer or the window changed.
//
// Threads: any thread wakes; only the UI thread waits. A wake-up that comes while the UI thread
// is not waiting is kept, so that its next wait ends at once.

#include <cstdint>

void host_wakeUi();

// Waits until host_wakeUi is called or `ms` milliseconds have passed. UI thread only.
void host_waitForWakeUp(uint32_t ms);
