// Every screen of the screen script (tests/e2e/screens.devsim), redrawn in full as the screen
// manager draws a frame: the background, then the screen with all its elements. In one process
// with the real application, decoder and screens (the display thread on SDL's dummy driver), on
// a clock of the benchmark's own: the simulated device's section of each screen code is played
// into the link's byte queue, the screen settles (its switch and its fades are over), then single
// full redraws are timed against a memset of a frame, by turns, both in processor time of the
// drawing thread (wall time on a shared machine would time the scheduler as well).
//
// Goal for every screen: the median at most 25 times the memset's median (`x_memset`), the 99th
// percentile at most 60 times (`p99_x_memset`); `goal_met` is 1 when both hold.
//
// bench_screens draws the four-channel program's screens, bench_screens_1ch the one-channel
// program's (the session variants ending in -1ch). SCREENS_FRAMES sets the frames timed per
// screen (default 300).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/screen_dispatch.h"
#include "app/test_ui_application.h"
#include "build_directory.h"
#include "ecpp/event_loop.h"
#include "frame_ratio.h"
#include "gfx/clock.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "host/host_display.h"
#include "link/link_start_state.h"
#include "link/link_state.h"
#include "link/queue_read_hook.h"
#include "model/channels.h"
#include "model/screen_codes.h"
#include "protocol/device_state.h"
#include "protocol/receive_ring.h"
#include "tools/devsim/device_script.h"
#include "tools/devsim/script_timeline.h"
#include "widgets/dorna_screen.h"

namespace {

constexpr double kGoalMedian = 25;
constexpr double kGoalP99 = 60;

uint32_t benchNow = 0;
uint32_t benchClock() { return benchNow; }

struct ScreenCase {
    int code;
    std::string variant;
};

int framesPerScreen() {
    const char* text = std::getenv("SCREENS_FRAMES");
    const int frames = text != nullptr ? std::atoi(text) : 0;
    return frames > 0 ? frames : 300;
}

DeviceScript screenScript() {
    std::ifstream in(std::string(MIRROR_SOURCE_DIR) + "/tests/e2e/screens.devsim");
    std::stringstream text;
    text << in.rdbuf();
    return devsim_parse_script(text.str());
}

bool variantOfThisBuild(const std::string& variant) {
    const bool oneChannel = variant.size() >= 4 && variant.compare(variant.size() - 4, 4, "-1ch") == 0;
    return oneChannel == (mirror_channels == 1);
}

// The screen codes the dispatch table shows a screen for (a code with variants in the script
// once per variant of this build), and the fixed notice of the codes without a screen.
std::vector<ScreenCase> screenCases(const DeviceScript& script) {
    std::vector<ScreenCase> cases;
    bool noticeShown = false;
    for (int code = 0; code <= 255; ++code) {
        const ScreenDispatch dispatch = screen_dispatchOf(uint8_t(code));
        if (dispatch.name == nullptr && dispatch.build == SCREEN_BUILD_NONE) {
            continue;
        }
        if (dispatch.name != nullptr && std::string(dispatch.name) == SCREEN_STIMF.name) {
            if (noticeShown) {
                continue;
            }
            noticeShown = true;
        }
        bool variants = false;
        for (const auto& [key, steps] : script.screenVariants) {
            if (key.first == code && variantOfThisBuild(key.second)) {
                cases.push_back({code, key.second});
                variants = true;
            }
        }
        if (!variants) {
            cases.push_back({code, ""});
        }
    }
    return cases;
}

// Turns of the application, 10 ms apart on the benchmark's clock, until `until`; what the device
// sends from `timeline` (started at `start`) reaches the byte queue when it is due.
void turnUntil(TestUIApplication& app, uint32_t until, const ScriptTimeline* timeline = nullptr, uint32_t start = 0,
               size_t* next = nullptr) {
    while (int32_t(benchNow - until) < 0) {
        while (timeline != nullptr && *next < timeline->steps.size() &&
               int32_t(start + timeline->steps[*next].at - benchNow) <= 0) {
            devsim_step_bytes(*timeline->steps[(*next)++].step, 4096,
                              [](const uint8_t* bytes, size_t n) { q.push(bytes, n); });
        }
        app.process();
        benchNow += 10;
    }
}

void BM_ScreenFullRedraw(benchmark::State& state, ScreenCase c, const DeviceScript* script) {
    const std::vector<ScriptStep> steps = devsim_show_screen(*script, c.code, c.variant);
    const ScriptTimeline timeline = devsim_timeline(steps);
    const int frames = framesPerScreen();
    for (auto _ : state) {
        benchNow = 100000;
        ecpp::globalLoop.timers.clear();
        kqdev_reset(&kqdev);
        q.restart();
        locked = true;
        connected = true;
        // The device answers the synchronisation of the first turn at once.
        const std::vector<uint8_t> answer = devsim_sync_done_record();
        q.push(answer.data(), answer.size());
        {
            TestUIApplication app;
            app.nextFrame = 0;  // the benchmark's clock paces the turns
            turnUntil(app, benchNow + 300);
            size_t next = 0;
            const uint32_t start = benchNow;
            turnUntil(app, start + timeline.end + 1500, &timeline, start, &next);

            bench_frame::Percentiles draw{};
            bench_frame::Percentiles memset{};
            for (int warm = 0; warm < 3; ++warm) {
                app.model.drawFrame();
            }
            std::tie(draw, memset) = bench_frame::timeFramesAgainstMemset(
                frames, gfx_imagePixels(bench_frame::frame()), [&] { app.model.drawFrame(); });
            bench_frame::reportFrames(state, draw, memset);
            const double median = draw.median / memset.median;
            const double p99 = draw.p99 / memset.median;
            state.counters["goal_met"] = median <= kGoalMedian && p99 <= kGoalP99 ? 1 : 0;
            state.counters["shown_code"] = app.model.currentScreenId();
            // The screen goes while the model it refers to is still there.
            app.model.switchScreen(ecpp::makeShared<DornaScreen>(app.model, 0));
            turnUntil(app, benchNow + 1000);
        }
        ecpp::globalLoop.timers.clear();
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("KQ_RENDER_MODE", "software", 0);
    const std::string data = bench_buildDirectory() + "/data";
    if (chdir(data.c_str()) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", data.c_str());
        return 1;
    }
    clock_setTickSource(benchClock);
    benchNow = 100000;
    tft_init();
    host_createFrameBuffers();
    kqdev_read_hook = kqdev_queue_read_hook;

    static const DeviceScript script = screenScript();
    benchmark::RegisterBenchmark("BM_FrameMemset", bench_frame::FrameMemset);
    for (const ScreenCase& c : screenCases(script)) {
        const std::string name = "BM_ScreenFullRedraw/" + std::to_string(c.code) + (c.variant.empty() ? "" : "_" + c.variant);
        benchmark::RegisterBenchmark(name.c_str(), BM_ScreenFullRedraw, c, &script)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
