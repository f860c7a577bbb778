#include "tools/devsim/demo_script.h"

#include <cmath>
#include <cstdio>

std::string devsim_demo_script() {
    std::string script =
        "# The device's state, sent before \"SYNC DONE\" in answer to each SYNC.\n"
        "[sync]\n"
        "settings 0 Simulated unit\n"
        "clock 43200\n"
        "state 0\n"
        "screen 14\n"
        "# Then: a few screens in turn, EMG samples at 50 per second in between.\n"
        "[play]\n";
    const int screens[] = {14, 19, 8, 15};
    for (int screen : screens) {
        script += "screen " + std::to_string(screen) + "\n";
        for (int i = 0; i < 250; ++i) {
            const double a = 40.0 + 35.0 * std::sin(i * 0.05);
            const double b = 20.0 + 15.0 * std::cos(i * 0.08);
            char line[64];
            std::snprintf(line, sizeof line, "emg %.1f %.1f\nwait 20\n", a, b);
            script += line;
        }
    }
    script += "repeat\n";
    return script;
}
