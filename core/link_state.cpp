/*
 * Defines the link's byte queue, its mutex and the atomic connected flag, which starts false.
 */
#include "core/link_state.h"

std::deque<uint8_t> q;
std::mutex lock;
std::atomic<bool> connected{false};
