// One full frame of the screen manager: background fill, six rounded rectangles and ten texts
// drawn into the back buffer and published, against one memset of the frame. Reports the
// median and the 99th percentile of single frames.

#include <benchmark/benchmark.h>

#include <string>

#include "ecpp/event_loop.h"
#include "ecpp/rounded_rect.h"
#include "ecpp/screen_manager.h"
#include "ecpp/text_element.h"
#include "frame_ratio.h"
#include "gfx/fonts.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"

namespace {

using bench_frame::Percentiles;

constexpr int frames = 2000;

void BM_ScreenManagerFrame(benchmark::State& state) {
    __framebuffer[0] = gfx_createImage(1280, 960);
    __framebuffer[1] = gfx_createImage(1280, 960);
    {
        ecpp::ScreenManager manager(0x18E3);
        auto screen = ecpp::makeShared<ecpp::Screen>(manager);
        for (int i = 0; i < 6; ++i) {
            screen->addUiElement(ecpp::makeShared<ecpp::RoundedRect>(
                rect{int16_t(40 + (i % 3) * 410), int16_t(200 + (i / 3) * 360), 380, 320}, 0x33BB, 24));
        }
        for (int i = 0; i < 10; ++i) {
            auto text = ecpp::makeShared<ecpp::TextElement>("Programme " + std::to_string(i + 1), font_segoe_18b,
                                                            0xFFFF, ecpp::TextAlignLeft);
            text->bound.x = int16_t(60 + (i % 5) * 240);
            text->bound.y = int16_t(120 + (i / 5) * 400);
            screen->addUiElement(text);
        }
        manager.switchScreen(screen);
        // Bring the screen into the tree and let its fade finish, as on a settled page.
        for (int i = 0; i < 2; ++i) {
            ecpp::globalLoop.process();
            manager.runAllDeferred();
        }
        for (const auto& item : screen->items) {
            auto element = std::static_pointer_cast<ecpp::UIElement>(item);
            element->fadeDuration = 0;
            element->opacity = 255;
            element->bound.x = element->base.x;
        }
        Percentiles draw{};
        Percentiles memset{};
        for (auto _ : state) {
            draw = bench_frame::timeFrames(frames, [&] { manager.draw(); });
            memset = bench_frame::memsetFrames(frames, gfx_imagePixels(__framebuffer[1]));
        }
        state.counters["median_ms"] = draw.median;
        state.counters["p99_ms"] = draw.p99;
        state.counters["memset_median_ms"] = memset.median;
        state.counters["memset_p99_ms"] = memset.p99;
        state.counters["x_memset"] = draw.median / memset.median;
        ecpp::globalLoop.timers.clear();
    }
    gfx_destroyImage(__framebuffer[0]);
    gfx_destroyImage(__framebuffer[1]);
    __framebuffer[0] = __framebuffer[1] = nullptr;
}
BENCHMARK(BM_ScreenManagerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
