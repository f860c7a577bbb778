#pragma once
// How long the end-to-end tests wait for what they expect. Every wait of the harness ends on an
// event (a line printed, a window mapped, a frame that shows what a test expects) or at a
// deadline; the deadlines are written for an ordinary machine and all of them are stretched by
// one setting, MIRROR_E2E_SLOWDOWN (a factor, default 1), for a slow or busy one.

#include <chrono>
#include <functional>

namespace e2e {

using namespace std::chrono_literals;

// The factor of MIRROR_E2E_SLOWDOWN: 1 when it is unset, not a number or below 1.
double slowdown();

// `timeout` stretched by the slowdown factor.
std::chrono::milliseconds scaled(std::chrono::milliseconds timeout);

// Checks `done` every `interval` until it holds, at least once and once more at the deadline;
// false when the stretched `timeout` has passed without it.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = 50ms);

}  // namespace e2e
