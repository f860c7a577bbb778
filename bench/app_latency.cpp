// The mirror following the device, measured: in one process with the real application, decoder
// and screen manager (the display thread on SDL's dummy driver), a feeder thread puts a
// change-screen record into the link's byte queue at a random moment; the time from there until
// the first published frame whose pixels show the new screen is taken over many switches: 50th
// and 99th percentile and the longest. A switch counts only once a published frame shows it
// (every frame is looked at as it is published); the time until the screen manager's current
// screen changed, when the switch completed, is reported too (switched_*).
//
// The two screens paint their whole background in a colour of their own, which tells the frames
// apart at once (their elements fade in). Measured with the switch delay of 200 ms excluded (each
// switch completes at once) and included.
//
// Goals (`goal_p50_ms`, `goal_p99_ms`), with the switch delay excluded: a record reaches the
// window at the median within 10 ms and at the 99th percentile within 20 ms; `goal_met` is 1
// when both hold.
//
// What the mirror costs in CPU and memory is measured by bench_live_cost.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/test_ui_application.h"
#include "build_directory.h"
#include "ecpp/rounded_rect.h"
#include "gfx/fill.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "host/host_display.h"
#include "link/link_start_state.h"
#include "link/link_state.h"
#include "link/queue_read_hook.h"
#include "protocol/device_state.h"
#include "protocol/receive_ring.h"
#include "widgets/dorna_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

class PanelScreen : public DornaScreen {
public:
    PanelScreen(DornaManager& model, unsigned char code, uint16_t colour) : DornaScreen(model, code), colour(colour) {
        addUiElement(ecpp::makeShared<ecpp::RoundedRect>(rect{240, 180, 800, 600}, colour ^ 0xFFFF, 40));
        drawsBackground = true;
    }
    void drawBackground() override {
        image* target = __framebuffer[1];
        gfx_fillColorA(target, 0, 0, target->width - 1, target->height - 1, colour, 255);
    }
    const uint16_t colour;
};

constexpr double kGoalP50Ms = 10;
constexpr double kGoalP99Ms = 20;

constexpr uint16_t kSettingsColour = 0xF800;
constexpr uint16_t kMainColour = 0x001F;

// A pixel the panel never covers, so it always shows the background.
uint16_t backgroundOf(const image* frame) {
    return gfx_imagePixels(frame)[10 * frame->width + 10];
}

std::vector<uint8_t> framed(const std::vector<uint8_t>& payload) {
    uint16_t crc = 0;
    for (uint8_t b : payload) {
        crc ^= uint16_t(b << 8);
        for (int i = 0; i < 8; ++i) {
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        }
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(payload.size() + 4);
    bytes.push_back(0xF8);
    bytes.push_back(uint8_t(payload.size()));
    for (uint8_t b : payload) {
        bytes.push_back(b);
    }
    bytes.push_back(uint8_t(crc & 0xFF));
    bytes.push_back(uint8_t(crc >> 8));
    return bytes;
}

void queueBytes(const std::vector<uint8_t>& bytes) {
    q.push(bytes.data(), bytes.size());
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

void BM_ChangeScreenLatency(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("KQ_RENDER_MODE", "software", 0);
    // The translation files are read on every change-screen record, from the data directory.
    (void)chdir((bench_buildDirectory() + "/data").c_str());
    tft_init();
    host_createFrameBuffers();
    kqdev_reset(&kqdev);
    kqdev_read_hook = kqdev_queue_read_hook;
    locked = true;
    connected = true;
    // The device answers the synchronisation of the first turn at once.
    queueBytes(framed({0x63, 0, 'S', 'Y', 'N', 'C', 'D', 'O', 'N', 'E'}));

    const int switches = int(state.range(0));
    const bool withDelay = state.range(1) != 0;
    for (auto _ : state) {
        TestUIApplication app;
        app.model.registerScreenWith<PanelScreen, DornaManager&, unsigned char, uint16_t>("settings", app.model, 19,
                                                                                          kSettingsColour);
        app.model.registerScreenWith<PanelScreen, DornaManager&, unsigned char, uint16_t>("main", app.model, 14,
                                                                                          kMainColour);
        const auto settle = Clock::now() + std::chrono::milliseconds(500);
        while (Clock::now() < settle) {
            app.process();
        }

        std::atomic<bool> wanted{false};       // the UI thread waits for a record
        std::atomic<int64_t> queuedAt{0};      // ns since the clock's epoch
        std::atomic<bool> stop{false};
        std::thread feeder([&] {
            std::mt19937 random(12345);
            std::uniform_int_distribution<int> gap(20, 60);
            int code = 19;
            while (!stop.load()) {
                if (!wanted.load()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
                wanted.store(false);
                queuedAt.store(Clock::now().time_since_epoch().count());
                queueBytes(framed({'v', uint8_t(code), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
                code = code == 19 ? 14 : 19;
            }
        });

        std::vector<double> latencies;
        std::vector<double> switched;  // until the application's current screen changed
        const ecpp::Screen* current = app.model.current.get();
        // Every published frame is looked at as it goes out (a turn may publish two).
        static uint16_t lastPublished = 0;
        static int64_t publishedAt = 0;
        lastPublished = 0;
        host_setFrameObserver([](const image* frame) {
            const uint16_t colour = backgroundOf(frame);
            if (colour != lastPublished) {
                lastPublished = colour;
                publishedAt = Clock::now().time_since_epoch().count();
            }
        });
        uint16_t expected = kSettingsColour;
        app.model.switchWithoutDelay = !withDelay;
        wanted.store(true);
        while (int(latencies.size()) < switches) {
            app.process();
            if (queuedAt.load() != 0 && app.model.current.get() != current) {
                current = app.model.current.get();
                switched.push_back(double(Clock::now().time_since_epoch().count() - queuedAt.load()) / 1e6);
            }
            if (queuedAt.load() != 0 && lastPublished == expected) {
                latencies.push_back(double(publishedAt - queuedAt.load()) / 1e6);
                queuedAt.store(0);
                expected = expected == kSettingsColour ? kMainColour : kSettingsColour;
                app.model.switchWithoutDelay = !withDelay;
                wanted.store(true);
            }
        }
        host_setFrameObserver(nullptr);
        stop.store(true);
        feeder.join();
        state.counters["p50_ms"] = percentile(latencies, 0.5);
        state.counters["p99_ms"] = percentile(latencies, 0.99);
        state.counters["max_ms"] = percentile(latencies, 1.0);
        state.counters["switched_p50_ms"] = percentile(switched, 0.5);
        state.counters["switched_p99_ms"] = percentile(switched, 0.99);
        if (!withDelay) {
            state.counters["goal_p50_ms"] = kGoalP50Ms;
            state.counters["goal_p99_ms"] = kGoalP99Ms;
            state.counters["goal_met"] =
                percentile(latencies, 0.5) <= kGoalP50Ms && percentile(latencies, 0.99) <= kGoalP99Ms ? 1 : 0;
        }
    }
}
BENCHMARK(BM_ChangeScreenLatency)
    ->ArgNames({"switches", "delay"})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
