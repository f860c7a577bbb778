#pragma once
// The link's pauses (reconnect delay, handshake polling, synchronisation polling) go through one
// function so that tests can run the link on a clock of their own. Any thread.

#include <cstdint>

void kqlink_pause(uint32_t milliseconds);

// Tests replace the pause (typically: advance their clock); nullptr restores the real sleep.
using PauseHook = void (*)(uint32_t milliseconds);
void kqlink_setPauseHook(PauseHook hook);
