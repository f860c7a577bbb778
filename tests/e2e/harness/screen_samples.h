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

// The no-connection screen: its panel's top edge in the panel's colour, the background above and
// below the panel.
inline bool showsNoConnection(const Screenshot& shot) {
    return shot.count565(0, 0, 1280, 200, 0x2104) == 1280 * 200 && shot.count565(0, 600, 1280, 360, 0x2104) == 1280 * 360 &&
           shot.count565(260, 210, 760, 12, 0xEF7D) == 760 * 12;
}

inline bool showsSamples(const Screenshot& shot, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) {
        if (shot.rgb565At(s.x, s.y) != s.colour) {
            return false;
        }
    }
    return true;
}

}  // namespace e2e
