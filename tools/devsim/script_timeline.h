#pragma once
// A section of a device script laid out in time, for the programs that play it on a clock of
// their own (the replay test, the screen benchmark): each step that sends something, with the
// time it is due from the section's start.

#include <cstdint>
#include <vector>

#include "tools/devsim/device_script.h"

struct TimedStep {
    uint32_t at;  // ms from the section's start
    const ScriptStep* step;
};

struct ScriptTimeline {
    std::vector<TimedStep> steps;  // bytes, fill, noise, connect and disconnect steps, in order
    std::vector<uint32_t> waitEnds;  // when each wait of at least the asked length ends
    uint32_t end = 0;              // when the last wait ends
};

// Lays `steps` out in time; the section is played once (a repeat ends it). Waits of at least
// `markWaitsFrom` ms are listed in waitEnds. The timeline points into `steps`.
ScriptTimeline devsim_timeline(const std::vector<ScriptStep>& steps, uint32_t markWaitsFrom = UINT32_MAX);
