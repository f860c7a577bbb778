#pragma once
// Set once, just before the process ends; from then on nothing new is rendered.
// Threads: whichever thread ends the process sets it (the display thread on quit); the UI thread
// reads it. Atomic, so no lock.
#include <atomic>

extern std::atomic<bool> doExit;
