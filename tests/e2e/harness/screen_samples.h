#pragma once
// Pixels a screen must show: a test lists places and colours, and a screenshot shows the screen
// when every one of them is there.

#include <cstdint>
#include <vector>

#include "tests/e2e/harness/display.h"

namespace e2e {

struct Sample {
    int x, y;
    uint16_t colour;
};

inline bool showsSamples(const Screenshot& shot, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) {
        if (shot.rgb565At(s.x, s.y) != s.colour) {
            return false;
        }
    }
    return true;
}

}  // namespace e2e
