// What the mirror costs while it is open: the real relay program (mirror_vyn_4_zmq) on a private
// Xvfb with the software renderer, fed by the device simulator, as separate processes. For each
// case the mirror's own CPU time (user + system, from /proc) over a stretch of wall time, as a
// percentage of one core, and its resident memory at the end of that stretch; also the
// simulator's CPU. On a machine shared with other work the same case can cost half as much again
// or more from one run to the next with no change in what the mirror does (its threads all slow
// down together, with the same wake-ups and frames): compare the medians of several runs.
//
//   idle             the relay reports no device: the no-connection screen
//   connected        a device that sends nothing after its synchronisation: a still screen
//   emg_100, 1000    a four-channel device in an EMG display session, streaming that many EMG
//                    samples a second, each record with its channel's threshold, so that the
//                    graph draws both traces
//   connected_opengl as connected, with the renderer left to the program's default (OpenGL,
//                    or the software renderer where OpenGL would run on the processor)
//
// Goals (`goal_cpu_pct`, `goal_rss_mb`): a still screen (idle, connected, connected_opengl) at
// most 2 % of a core, the EMG session at most 8 % at 100 samples a second and 15 % at 1000,
// resident memory at most 60 MB with either renderer; `goal_met` is 1 when both hold.
// LIVE_COST_SECONDS sets the measured stretch (default 10 s).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "process_cpu.h"
#include "tests/e2e/harness/display.h"
#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/process.h"
#include "tools/devenc/programme_record_encoder.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

enum class Feed { noDevice, still, emg };

struct Case {
    Feed feed;
    int samplesPerSecond;
    bool defaultRenderer;
    double goalCpuPct;
};

constexpr double kGoalRssMb = 60;

std::string hex(const std::vector<uint8_t>& bytes) {
    std::string text;
    char digits[4];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, " %02x", b);
        text += digits;
    }
    return text;
}

// The device's state on synchronisation; for a session, its settings say that the last thing
// used was the EMG display (coded 89) and it reports the session start (screen 24).
std::string syncSection(bool session) {
    std::string text = "[sync]\nclock 43200\nstate 0\n";
    if (session) {
        devenc::ProgrammeSettings settings;
        settings.slot = 37;  // no programme slot: only the settings block applies
        settings.phaseCount = 1;
        settings.phases.push_back({});
        settings.codedLastUsed = 89;
        settings.deviceName = "Bench unit";
        text += "raw" + hex(devenc::programmeSettingsRecord(settings).framed()) + "\nscreen 24\n";
    } else {
        text += "settings 0 Bench unit\nscreen 14\n";
    }
    return text;
}

// One second of samples on both EMG channels, repeated; every record carries its channel's
// threshold (30 and 20 uV), without which the graph draws no trace.
std::string emgSection(int perSecond) {
    const int waitMs = std::max(1, 1000 / perSecond);
    return "[play]\nemgwave " + std::to_string(1000 / waitMs) + " " + std::to_string(waitMs) +
           " 40 25 30 20 1\nrepeat\n";
}

// A "VmRSS" or "VmHWM" line of /proc/<pid>/status, in MB.
double statusMegabytes(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
        }
    }
    return 0;
}

std::chrono::seconds measuredStretch() {
    const char* text = std::getenv("LIVE_COST_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 10);
}

void BM_LiveCost(benchmark::State& state, Case c) {
    for (auto _ : state) {
        e2e::XDisplay display;
        const bool emg = c.feed == Feed::emg;
        const std::string script =
            e2e::writeScript(syncSection(emg) + (emg ? emgSection(c.samplesPerSecond) : ""), "live-cost");
        std::vector<std::string> simArgs = {"--relay", "--port", "0", "--script", script};
        if (c.feed == Feed::noDevice) {
            simArgs.push_back("--disconnected");
        }
        e2e::Process sim(e2e::programPath("tools/devsim/devsim"), simArgs);
        if (!sim.waitForOutput("devsim: relay publishing on tcp://127.0.0.1:", 10s)) {
            state.SkipWithError(("the simulator did not start: " + sim.output()).c_str());
            break;
        }
        const std::string simOutput = sim.output();
        const std::string port = std::to_string(std::atoi(simOutput.c_str() + simOutput.find("127.0.0.1:") + 10));
        std::map<std::string, std::string> env;
        if (c.defaultRenderer) {
            env["KQ_RENDER_MODE"] = "";
        }
        e2e::MirrorRun mirror(display, "mirror_vyn_4_zmq", {"--zmq-port", port}, env);
        if (!mirror.process().waitForOutput("Initialized\n", 30s)) {
            state.SkipWithError(("the mirror did not start: " + mirror.process().output()).c_str());
            break;
        }
        // Past the start: the connection, its synchronisation and the first screen's fade-in.
        std::this_thread::sleep_for(4s);
        const pid_t pid = mirror.process().pid();
        const double mirrorBefore = bench_processCpuSeconds(pid);
        const double simBefore = bench_processCpuSeconds(sim.pid());
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(measuredStretch());
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["cpu_pct"] = (bench_processCpuSeconds(pid) - mirrorBefore) * 100.0 / wall;
        state.counters["rss_mb"] = statusMegabytes(pid, "VmRSS");
        state.counters["peak_rss_mb"] = statusMegabytes(pid, "VmHWM");
        state.counters["sim_cpu_pct"] = (bench_processCpuSeconds(sim.pid()) - simBefore) * 100.0 / wall;
        state.counters["goal_cpu_pct"] = c.goalCpuPct;
        state.counters["goal_rss_mb"] = kGoalRssMb;
        state.counters["goal_met"] =
            state.counters["cpu_pct"] <= c.goalCpuPct && state.counters["rss_mb"] <= kGoalRssMb ? 1 : 0;
        std::remove(script.c_str());
        if (!mirror.process().running()) {
            state.SkipWithError(("the mirror ended: " + mirror.process().output()).c_str());
        }
    }
}

BENCHMARK_CAPTURE(BM_LiveCost, idle, Case{Feed::noDevice, 0, false, 2})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_LiveCost, connected, Case{Feed::still, 0, false, 2})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_LiveCost, emg_100, Case{Feed::emg, 100, false, 8})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_LiveCost, emg_1000, Case{Feed::emg, 1000, false, 15})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_LiveCost, connected_opengl, Case{Feed::still, 0, true, 2})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
