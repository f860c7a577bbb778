// Threads: the link thread pushes to `q` and the UI thread pops from it, both under `lock`;
// `connected` is written by the link thread and read by any thread (see the header).

#include "link/link_state.h"

std::deque<uint8_t> q;
std::mutex lock;
std::atomic<bool> connected{false};
