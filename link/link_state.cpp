// Threads: `q` guards itself; `connected` is written by the link thread and read by any thread
// (see the header).

#include "link/link_state.h"

ByteQueue q;
std::atomic<bool> connected{false};
