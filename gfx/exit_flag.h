#pragma once
// Set once, just before the process ends; from then on nothing new is rendered.
#include <atomic>

extern std::atomic<bool> doExit;
