// Turns per second of the application's main loop on the real clock, with an idle turn and
// with a turn that works for 4 ms (the loop should hold 100 turns per second in both).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "ecpp/application.h"
#include "gfx/clock.h"

namespace {

class Work : public ecpp::Object {
public:
    explicit Work(int ms) : ms(ms) {}
    bool processEvents() override {
        if (ms > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
        return true;
    }
    int ms;
};

void BM_MainLoopTurnsPerSecond(benchmark::State& state) {
    const uint32_t seconds = 5;
    for (auto _ : state) {
        ecpp::Application app;
        Work work(int(state.range(0)));
        app.addChild(work);
        // Turns before the first grid point run unpaced; count from the grid on.
        while (!ticks_reached(get_ticks_count(), app.nextFrame)) {
            app.process();
        }
        const uint32_t start = get_ticks_count();
        uint64_t turns = 0;
        while (get_ticks_count() - start < seconds * 1000) {
            app.process();
            ++turns;
        }
        const uint32_t elapsed = get_ticks_count() - start;
        state.counters["turns_per_s"] = double(turns) * 1000.0 / elapsed;
        app.removeChild(&work);
    }
}
BENCHMARK(BM_MainLoopTurnsPerSecond)->Arg(0)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
