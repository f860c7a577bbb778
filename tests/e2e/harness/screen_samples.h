#pragma once
// Pixels a screen must show: a test lists places and colours, and a screenshot shows the screen
// when every one of them is there.

#include <cstdint>
#include <functional>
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

// The probe panels of the test build e2e_mirror_probe (tests/e2e/programs/mirror_probe.cpp),
// registered as "settings" (code 19) and "main" (code 14).
constexpr uint16_t SETTINGS_PROBE = 0xF800;
constexpr uint16_t MAIN_PROBE = 0x001F;

// A probe panel after its fade: its colour all over its inside.
inline std::function<bool(const Screenshot&)> showsProbe(uint16_t colour) {
    return [colour](const Screenshot& shot) { return shot.count565(300, 240, 680, 480, colour) == 680 * 480; };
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
