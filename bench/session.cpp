// The live session, the screen a clinician watches.
//
//   BM_SessionFrame   one frame of a four-channel EMG work/rest session with full traces on both
//                     channels (work and rest markers every 40 samples, a finished stimulation
//                     gap), drawn as the screen manager draws it: the background, then the
//                     screen with its header, tiles, graph and bottom bar. Median and 99th
//                     percentile of single frames, and both over the median of a frame memset
//                     timed in the same run (`x_memset`, goal at most 25; `p99_x_memset`, goal
//                     at most 60).
//   BM_SessionCpu     the whole relay program (mirror_vyn_4_zmq) on a private Xvfb with the
//                     software renderer, following the device simulator through an open EMG
//                     display session that streams samples of both channels at 100 (the
//                     device's rate) and at 1000 a second: the program's own CPU time (user +
//                     system, from /proc) over a stretch of wall time, as a percentage of one
//                     core (`cpu_pct`, goal at most 15); with 0 samples a second, the same
//                     program connected to a device that shows no screen, for comparison.
//                     SESSION_CPU_SECONDS sets the stretch (default 10 s).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ecpp/event_loop.h"
#include "emg_envelope.h"
#include "frame_ratio.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "model/test_dorna_manager.h"
#include "process_cpu.h"
#include "protocol/device_state.h"
#include "screens/session/session_screen.h"
#include "tests/e2e/harness/device_run.h"

namespace {

constexpr int frames = 2000;
void BM_SessionFrame(benchmark::State& state) {
    __framebuffer[1] = gfx_createImage(bench_frame::kWidth, bench_frame::kHeight);
    kqdev_reset(&kqdev);
    kqdev.deviceStatus = 0x01;  // a session runs
    {
        TestDornaManager model;
        model.liveThreshold[0] = 3000;
        model.liveThreshold[1] = 2000;
        SessionScreen::Ptr session = SessionScreen::createEmgWorkRest(model);
        session->triggerScreenIn();
        session->runAllDeferred();
        for (int k = 0; k < 600; ++k) {
            model.channels[0] = {1, bench_emg::amplitude(k, 0, 3000), 0, 0};
            model.channels[1] = {1, bench_emg::amplitude(k, 17, 3000), 0, 0};
            model.triggerEmg(unsigned(model.channels[0].value), unsigned(model.channels[1].value));
            if (k % bench_emg::PERIOD == 0) {
                k % (2 * bench_emg::PERIOD) == 0 ? model.triggerWork() : model.triggerRest();
            }
            if (k == 400) {
                model.triggerStimWork();
            }
        }
        const auto frame = [&] {
            session->drawBackground();
            session->draw();
        };
        bench_frame::Percentiles draw{};
        bench_frame::Percentiles memset{};
        for (auto _ : state) {
            draw = bench_frame::timeFrames(frames, frame);
            memset = bench_frame::memsetFrames(frames, gfx_imagePixels(__framebuffer[1]));
        }
        state.counters["samples_per_trace"] = double(session->graph.traces[0].size());
        bench_frame::reportFrames(state, draw, memset);
        session.reset();
    }
    ecpp::globalLoop.timers.clear();
    gfx_destroyImage(__framebuffer[1]);
    __framebuffer[1] = nullptr;
}
BENCHMARK(BM_SessionFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

std::chrono::seconds stretch() {
    const char* text = std::getenv("SESSION_CPU_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 10);
}

void BM_SessionCpu(benchmark::State& state) {
    const int perSecond = int(state.range(0));
    for (auto _ : state) {
        e2e::XDisplay display;
        const std::vector<std::string> show =
            perSecond > 0 ? std::vector<std::string>{"--show", "24/emgdisplay"} : std::vector<std::string>{};
        e2e::DeviceRun run(display, "mirror_vyn_4_zmq", show, true);
        if (perSecond > 0) {
            // Samples for the whole stretch and the settling before it.
            const int waitMs = std::max(1000 / perSecond, 1);
            const auto seconds = stretch().count() + 10;
            const std::string stream = "emgwave " + std::to_string(seconds * 1000 / waitMs) + " " +
                                       std::to_string(waitMs) + " 40 25 30 20 1\n";
            if (!run.device().send(stream)) {
                state.SkipWithError("the simulator takes no more lines");
                return;
            }
        }
        // Past the session's start and its fades.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        const pid_t pid = run.mirror().process().pid();
        const double before = bench_processCpuSeconds(pid);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(stretch());
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_pct"] = (bench_processCpuSeconds(pid) - before) * 100.0 / wall;
        state.counters["samples_per_s"] = perSecond;
        if (!run.mirror().process().running()) {
            state.SkipWithError(("the mirror ended: " + run.mirror().process().output()).c_str());
        }
    }
}
BENCHMARK(BM_SessionCpu)->Arg(0)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
