// Text costs against one frame: a 30-character line in font_segoe_12, and a 500-character text
// area laid out and drawn, next to a memset of one 1280x960 RGB565 frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "gfx/fonts.h"
#include "gfx/image.h"
#include "gfx/text.h"
#include "gfx/text_area.h"

namespace {

// The frame is 1280x960 at two bytes a pixel, so each memset below writes 2,457,600 bytes.
constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 960;

// 500 characters of ordinary prose.
std::string areaText() {
    // The sentence is repeated until the text reaches at least 500 characters, then cut to exactly
    // 500, which may end mid-word.
    const std::string sentence =
        "Place the electrodes on clean, dry skin and start the programme when you are ready. ";
    std::string text;
    while (text.size() < 500) {
        text += sentence;
    }
    text.resize(500);
    return text;
}

void BM_FrameMemset(benchmark::State& state) {
    image* frame = gfx_createImage(kFrameWidth, kFrameHeight);
    // The fill byte changes on every iteration and wraps at 256, so no two consecutive memsets
    // store the same value.
    uint8_t value = 0;
    for (auto _ : state) {
        std::memset(gfx_imagePayload(frame), value++, size_t(kFrameWidth) * kFrameHeight * 2);
        // ClobberMemory makes the stores count as observed, so the compiler cannot drop the fill.
        benchmark::ClobberMemory();
    }
    gfx_destroyImage(frame);
}
BENCHMARK(BM_FrameMemset);

void BM_DrawLine30(benchmark::State& state) {
    image* frame = gfx_createImage(kFrameWidth, kFrameHeight);
    const char* line = "Stimulation 12 mA, 35 Hz: ready";  // 30 characters plus a colon
    // Copies only the first 30 characters of the literal, so the drawn line is exactly 30
    // characters long; the literal must hold at least that many.
    const std::string text(line, 30);
    for (auto _ : state) {
        gfx_drawText(frame, 0xFFFF, font_segoe_12, 100, 400, text.c_str());
        benchmark::ClobberMemory();
    }
    gfx_destroyImage(frame);
}
BENCHMARK(BM_DrawLine30);

void BM_TextAreaLayoutAndDraw500(benchmark::State& state) {
    image* frame = gfx_createImage(kFrameWidth, kFrameHeight);
    const std::string text = areaText();
    textArea_params params{TEXT_ALIGN_JUSTIFY, 90, nullptr, 0, nullptr, false};
    for (auto _ : state) {
        // The call writes its results into params; textHeight is read after the loop for the line
        // count.
        gfx_drawTextArea(frame, 0xFFFF, font_segoe_12, {40, 40, 1200, 880}, &params, text.c_str());
        benchmark::ClobberMemory();
    }
    // The divisor is 67 * 90 / 100 = 60 in integer arithmetic, so a textHeight of 600 reports 10
    // lines.
    state.counters["lines"] = params.textHeight / (67 * 90 / 100);
    gfx_destroyImage(frame);
}
BENCHMARK(BM_TextAreaLayoutAndDraw500);

void BM_TextAreaLayout500(benchmark::State& state) {
    const std::string text = areaText();
    textArea_params params{TEXT_ALIGN_JUSTIFY, 90, nullptr, 0, nullptr, false};
    for (auto _ : state) {
        // No image is passed, so this run times the call without a target frame; DoNotOptimize
        // keeps the textHeight it writes.
        gfx_drawTextArea(nullptr, 0xFFFF, font_segoe_12, {40, 40, 1200, 880}, &params, text.c_str());
        benchmark::DoNotOptimize(params.textHeight);
    }
}
BENCHMARK(BM_TextAreaLayout500);

void BM_TextAreaDrawLaidOut500(benchmark::State& state) {
    image* frame = gfx_createImage(kFrameWidth, kFrameHeight);
    StandaloneTextArea area({40, 40, 1200, 880}, font_segoe_12, 0xFFFF, areaText());
    // reparse runs once before the loop, so its cost stays out of the timed draws.
    area.reparse();
    for (auto _ : state) {
        area.draw(frame, 255, false);
        benchmark::ClobberMemory();
    }
    gfx_destroyImage(frame);
}
BENCHMARK(BM_TextAreaDrawLaidOut500);

// The same area with its lines cached as alpha-only images: each draw is a row of image blits.
void BM_TextAreaDrawCached500(benchmark::State& state) {
    image* frame = gfx_createImage(kFrameWidth, kFrameHeight);
    StandaloneTextArea area({40, 40, 1200, 880}, font_segoe_12, 0xFFFF, areaText());
    // runCache runs once before the loop, so only the draws are timed.
    area.runCache();
    for (auto _ : state) {
        area.draw(frame, 255, false);
        benchmark::ClobberMemory();
    }
    gfx_destroyImage(frame);
}
BENCHMARK(BM_TextAreaDrawCached500);

}  // namespace

// The generated main runs all six benchmarks registered above.
BENCHMARK_MAIN();
