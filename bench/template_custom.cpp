// A frame of the custom template editor as the screen draws it: the red step curve of a full
// 20-point shape (a rise and a fall, so every point has its upright), then the header bar and
// the two tiles. Reports the median and the 99th percentile of single frames and the median
// as a multiple of a frame memset timed in the same run (`x_memset`).

#include <benchmark/benchmark.h>

#include "ecpp/object.h"
#include "frame_ratio.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "model/dorna_manager.h"
#include "screens/programs/template_custom.h"

namespace {

constexpr int frames = 2000;

void BM_TemplateCustomFrame(benchmark::State& state) {
    __framebuffer[1] = gfx_createImage(bench_frame::kWidth, bench_frame::kHeight);
    {
        DornaManager model;
        auto screen = ecpp::makeShared<TemplateCustom>(model);
        for (int k = 0; k < TEMPLATE_POINTS; ++k) {
            model.templates[4].points[k] = uint8_t(k < 10 ? 25 * k : 25 * (19 - k));
        }
        bench_frame::Percentiles draw{};
        bench_frame::Percentiles memset{};
        for (auto _ : state) {
            draw = bench_frame::timeFrames(frames, [&] { screen->draw(); });
            memset = bench_frame::memsetFrames(frames, gfx_imagePixels(__framebuffer[1]));
        }
        bench_frame::reportFrames(state, draw, memset);
    }
    gfx_destroyImage(__framebuffer[1]);
    __framebuffer[1] = nullptr;
}
BENCHMARK(BM_TemplateCustomFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
