#include "tools/devsim/demo_script.h"

#include <cstdio>
#include <stdexcept>

#include "tools/devsim/screen_script.h"

namespace {

// The demonstration's device: every programme set (bits 0-6), every programme in the lock set,
// sports programme 3 used last (the stimulation session below), and today's clock. The settings
// record carries the sets, the locks and the last-used item together, so the home scene sends
// them again after the sessions have changed the last-used item.
constexpr const char* kDevice =
    "settings 0 VynPlus 3F2A\n"
    "locks 0xFFFFFFFF 0xFFFFFFFF 0xFFFFFFFF 0xFFFFFFFF\n"
    "pset 0x7F\n"
    "lastused 22\n"
    "clock now\n";

// A charged battery: record 0x78 with the charge (byte 12) at 100 %.
constexpr const char* kChargedBattery = "frame 78 00 00 00 00 00 00 00 00 00 00 00 64 00 00\n";

// Record 0x02 with the work/rest cycles of a session's phase (byte 6; 0 for a phase without
// them) and what else it carries: a sample of 0 on both channels (a word of 0 goes as 00 01),
// the sound level 0 (byte 7), the control board's version 0 (byte 8) and the device's EMG
// settings (byte 9): both filters 0, both channels shown, no automatic threshold, no
// biofeedback sound. STATUS is byte 1.
std::string cyclesRecord(int status, int cycles) {
    char text[48];
    std::snprintf(text, sizeof text, "record 02 %02X 00 01 00 01 %02X 00 00 04", unsigned(status), unsigned(cycles));
    return text;
}

// The EMG sessions' samples after `emgwave COUNT`: 100 a second, channel 1 swinging up to 4.0 uV
// across its threshold of 3.0 uV and channel 2 up to 2.5 uV across 2.0 uV (the device's words
// count tenths of a uV: 40, 25, 30 and 20), while the session runs (status 1). The shared
// script's sessions stream the same.
constexpr const char* kEmgWave = "10 40 25 30 20 1";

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

    // An EMG session of last-used item `coded`, started from home as the device starts it, and
    // `seconds` of its samples, its time left (the session's and its one phase's) counting down
    // from `timeLeft` seconds. Its phase has `cycles` work/rest cycles of `cycleSeconds` each (0:
    // none), all still to run as the session starts. Its phase, its cycles and its times go
    // before its screen, so that the session shows its own from its first frame.
    void emgSession(int coded, int seconds, int timeLeft, int cycles = 0, int cycleSeconds = 0) {
        std::string times = " times " + std::to_string(timeLeft) + " " + std::to_string(timeLeft);
        if (cycles > 0) {
            times += " cycles " + std::to_string(cycles) + " " + std::to_string(cycleSeconds);
        }
        line("screen 14");
        line("wait 1000");
        line("lastused " + std::to_string(coded));
        line("clock now");
        line("# Running, in phase 1: record 0x05, whose samples are 0 (a word of 0 goes as 00 01).");
        line("record 05 01 00 01 00 01 11 00 00 00");
        line("# The phase's work/rest cycles: " + std::to_string(cycles) + ".");
        line(cyclesRecord(1, cycles));
        line("# The times, the cycles left and the thresholds as the samples carry them, here five of a");
        line("# silent wave.");
        line("emgwave 5 0 0 0 30 20 1" + times);
        line("screen 24");
        line("emgwave " + std::to_string(seconds * 100) + " " + kEmgWave + times);
    }

    // Sports programme 3 (mode 2, last-used item 22) started from home, running in its first
    // phase (continuous stimulation at 50 Hz and 250 us) for `seconds`: its time left and its
    // phase's, from `sessionLeft` and `phaseLeft` seconds, go before its screen and then every
    // second, counting down.
    void stimulationSession(int seconds, int sessionLeft, int phaseLeft) {
        line("screen 14");
        line("wait 1000");
        line("lastused 22");
        line("clock now");
        line("record 09 01 03 00 00 00 00 00 00 11");
        line("record 0A 01 FA 01 00 00 01");
        stimulationTimes(sessionLeft, phaseLeft);
        line("screen 24 args 2 3");
        for (int s = 1; s < seconds; ++s) {
            line("wait 1000");
            line("clock now");
            stimulationTimes(sessionLeft - s, phaseLeft - s);
        }
        line("wait 1000");
    }

    std::string text() const { return text_; }

private:
    // Record 0x08 with the session's time left (minutes + 1 in byte 9, seconds + 1 in byte 6; 50
    // Hz in byte 5) and record 0x0B with the phase's (seconds in byte 2, minutes + 1 in byte 4)
    // and the channels' currents, 20, 30, 40 and 50 mA.
    void stimulationTimes(int session, int phase) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "record 08 01 00 00 00 32 %02X 00 00 %02X\n"
                      "record 0B 01 %02X 00 %02X 14 1E 28 32",
                      unsigned(session % 60 + 1), unsigned(session / 60 + 1), unsigned(phase % 60),
                      unsigned(phase / 60 + 1));
        line(text);
    }

    std::string text_;
};

struct Scene {
    const char* name;
    void (*play)(Demo& demo);
};

const Scene kScenes[] = {
    {"home",
     [](Demo& demo) {
         demo.line("# Home.");
         demo.line(std::string(kDevice) + "screen 14");
         demo.hold(12);
     }},
    {"emg-programmes",
     [](Demo& demo) {
         demo.line("# The EMG programmes.");
         demo.line("show 3");
         demo.hold(7);
     }},
    {"open-display",
     [](Demo& demo) {
         demo.line("# A live EMG session on the open display, its graph moving and its phase's time left");
         demo.line("# counting down (an open display has no clock in its header).");
         demo.emgSession(89, 24, 5 * 60);
     }},
    {"work-rest",
     [](Demo& demo) {
         demo.line("# A work/rest session: its clock and its phase's time left count down, and its cycle");
         demo.line("# counter counts its phase's 60 cycles of 10 s (a work and a rest period of 5 s each) on.");
         demo.emgSession(87, 20, 10 * 60, 60, 10);
     }},
    {"statistics",
     [](Demo& demo) {
         demo.line("# The statistics at the end of a session.");
         demo.line("show 20");
         demo.hold(9);
     }},
    {"history",
     [](Demo& demo) {
         demo.line("# The history: the summary of the kept days, then the two most recent days.");
         demo.line("show 31");
         demo.hold(5);
         demo.line("screen 31 0 0");
         demo.hold(4);
         demo.line("screen 31 0 1");
         demo.hold(4);
     }},
    {"stimulation",
     [](Demo& demo) {
         demo.line("# A stimulation programme of several phases, with the channels' currents: 4:10 to go,");
         demo.line("# 2:30 of them in its first phase.");
         demo.stimulationSession(18, 4 * 60 + 10, 2 * 60 + 30);
     }},
    {"settings",
     [](Demo& demo) {
         demo.line("# The settings, with the device's clock of today.");
         demo.line("show 19");
         demo.line("clock now");
         demo.hold(9);
     }},
};

}  // namespace

std::vector<std::string> devsim_demo_scenes() {
    std::vector<std::string> names;
    for (const Scene& scene : kScenes) {
        names.push_back(scene.name);
    }
    return names;
}

std::string devsim_demo_script(const std::string& firstScene) {
    constexpr size_t count = sizeof kScenes / sizeof kScenes[0];
    size_t first = 0;
    if (!firstScene.empty()) {
        while (first < count && firstScene != kScenes[first].name) {
            ++first;
        }
        if (first == count) {
            throw std::invalid_argument("the demonstration has no scene '" + firstScene + "'");
        }
    }
    Demo demo;
    demo.line("# The demonstration's device, sent with every synchronisation answer: it shows home. Its EMG");
    demo.line("# settings go with the cycles of the sessions' phases, and here with none (no session runs),");
    demo.line("# so that the first round has them as every later one.");
    demo.line("[sync]");
    demo.line(std::string(kDevice) + kChargedBattery + cyclesRecord(0, 0) + "\nscreen 14");
    demo.line("[play]");
    for (size_t i = 0; i < count; ++i) {
        kScenes[(first + i) % count].play(demo);
    }
    demo.line("# And again.");
    demo.line("repeat");
    return demo.text();
}

std::string devsim_builtin_script(bool demonstration, const std::string& firstScene) {
    std::string script(devsim_screen_script());
    if (demonstration) {
        script += '\n';
        script += devsim_demo_script(firstScene);
    }
    return script;
}
