#include "tools/devsim/demo_script.h"

#include "tools/devsim/screen_script.h"

namespace {

// The demonstration's device: every programme set (bits 0-6), every programme in the lock set,
// sports programme 3 used last (the stimulation session below), and today's clock. The settings
// record carries the sets, the locks and the last-used item together, so the home scene sends
// them again after the sessions' sections have changed the last-used item.
constexpr const char* kDevice =
    "settings 0 VynPlus 3F2A\n"
    "locks 0xFFFFFFFF 0xFFFFFFFF 0xFFFFFFFF 0xFFFFFFFF\n"
    "pset 0x7F\n"
    "lastused 22\n"
    "clock now\n";

// A charged battery: record 0x78 with the charge (byte 12) at 100 %.
constexpr const char* kChargedBattery = "frame 78 00 00 00 00 00 00 00 00 00 00 00 64 00 00\n";

// The demonstration as script text, scene by scene.
class Demo {
public:
    void line(const std::string& text) { text_ += text + "\n"; }

    // Holds the screen for `seconds`, sending the clock of the moment every second, as the
    // device does.
    void hold(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            line("wait 1000");
            line("clock now");
        }
    }

    // About `seconds` of EMG samples, 100 a second, both channels swinging up to 40 and 25 uV
    // across their thresholds of 30 and 20 uV (the shared script's sessions stream the same).
    // Whole swings of both channels (192 samples) follow one another without a jump.
    void emg(int seconds) {
        for (int ms = 0; ms < seconds * 1000; ms += 1920) {
            line("emgwave 192 10 40 25 30 20 1");
            line("clock now");
        }
    }

    std::string text() const { return text_; }

private:
    std::string text_;
};

}  // namespace

std::string devsim_demo_script() {
    Demo demo;
    demo.line("# The demonstration's device, sent with every synchronisation answer: it shows home.");
    demo.line("[sync]");
    demo.line(std::string(kDevice) + kChargedBattery + "screen 14");
    demo.line("[play]");
    demo.line("# Home.");
    demo.line(std::string(kDevice) + "screen 14");
    demo.hold(12);
    demo.line("# The EMG programmes.");
    demo.line("show 3");
    demo.hold(7);
    demo.line("# A live EMG session on the open display, started from home.");
    demo.line("show 24/emgdisplay");
    demo.emg(22);
    demo.line("# A work/rest session.");
    demo.line("show 24/workrest");
    demo.emg(16);
    demo.line("# The statistics at the end of a session.");
    demo.line("show 20");
    demo.hold(9);
    demo.line("# The history: the summary of the kept days, then the two most recent days.");
    demo.line("show 31");
    demo.hold(5);
    demo.line("screen 31 0 0");
    demo.hold(4);
    demo.line("screen 31 0 1");
    demo.hold(4);
    demo.line("# A stimulation programme of several phases, with the channels' currents.");
    demo.line("show 24/multiphase");
    demo.hold(16);
    demo.line("# The settings, with the device's clock of today.");
    demo.line("show 19");
    demo.line("clock now");
    demo.hold(9);
    demo.line("# Home again.");
    demo.line("repeat");
    return demo.text();
}

std::string devsim_builtin_script(bool demonstration) {
    std::string script(devsim_screen_script());
    if (demonstration) {
        script += '\n';
        script += devsim_demo_script();
    }
    return script;
}
