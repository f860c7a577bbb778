// The EMG graph of a four-channel session, drawn as each frame draws it: both traces with full
// windows (work and rest markers every 40 samples, one finished stimulation gap with its current
// bars), the threshold boxes, the axis labels and the "A"/"M" box. Reports the median and the
// 99th percentile of single frames, and the median as a multiple of a frame memset timed in
// the same run (`x_memset`, goal at most 10) and the 99th percentile over the memset's median
// (`p99_x_memset`).

#include <benchmark/benchmark.h>

#include <algorithm>

#include "ecpp/object.h"
#include "emg_envelope.h"
#include "frame_ratio.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "model/dorna_manager.h"
#include "widgets/graph_item.h"

namespace {

constexpr int frames = 2000;

void BM_GraphFrame(benchmark::State& state) {
    __framebuffer[1] = gfx_createImage(bench_frame::kWidth, bench_frame::kHeight);
    {
        DornaManager model;
        auto graph = ecpp::makeShared<GraphItem>(model);
        graph->bound = rect{0, 128, 1280, 640};
        graph->thresholdTextColours[0] = graph->thresholdTextColours[1] = 0xFFFF;
        graph->setOnScreen(true);
        const int held[4] = {20, 45, 70, 90};
        std::copy(held, held + 4, graph->heldCurrents);
        for (int k = 0; k < 600; ++k) {
            graph->pushSamples(bench_emg::amplitude(k, 0, 100), bench_emg::amplitude(k, 17, 100));
            if (k % bench_emg::PERIOD == 0) {
                graph->beginWR(k % (2 * bench_emg::PERIOD) == 0 ? 1 : 3);
            }
            if (k == 400) {
                graph->pushStim();
            }
        }
        bench_frame::Percentiles draw{};
        bench_frame::Percentiles memset{};
        for (auto _ : state) {
            draw = bench_frame::timeFrames(frames, [&] { graph->draw(); });
            memset = bench_frame::memsetFrames(frames, gfx_imagePixels(__framebuffer[1]));
        }
        state.counters["samples_per_trace"] = double(graph->traces[0].size());
        bench_frame::reportFrames(state, draw, memset);
    }
    gfx_destroyImage(__framebuffer[1]);
    __framebuffer[1] = nullptr;
}
BENCHMARK(BM_GraphFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
