/*
 * Lays a script section out once: each wait adds its length to a running time, each other step is
 * stamped with that time, waits of at least `markWaitsFrom` ms record their end, and the first
 * repeat ends it.
 */
#include "tools/devsim/script_timeline.h"

ScriptTimeline devsim_timeline(const std::vector<ScriptStep>& steps, uint32_t markWaitsFrom) {
    ScriptTimeline timeline;
    uint32_t at = 0;
    for (const ScriptStep& step : steps) {
        if (step.kind == ScriptStepKind::repeat) {
            break;
        }
        if (step.kind == ScriptStepKind::wait) {
            at += step.waitMs;
            if (step.waitMs >= markWaitsFrom) {
                timeline.waitEnds.push_back(at);
            }
            continue;
        }
        timeline.steps.push_back({at, &step});
    }
    timeline.end = at;
    return timeline;
}
