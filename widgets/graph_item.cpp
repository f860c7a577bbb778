/*
 * Feeds the two traces of the EMG graph, scores template-run samples and handles the touch on the
 * mode box. Samples enter through pushSamples, which first trims to one window; pushStim appends
 * gap samples, and the begin and mark calls rewrite the marker bits of the newest sample. trim
 * keeps each dropped sample's amplitude in lastScrolledOut, where drawing starts the line, and in
 * a template run counts drops in scrollCount, which picks the curve entry a sample is scored
 * against and rotates the drawn band.
 */
#include "widgets/graph_item.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "gfx/builtin_images.h"
#include "model/channels.h"
#include "protocol/device_state.h"

namespace {

constexpr int STIM_GAP_SAMPLES = 45;
constexpr int TEMPLATE_WINDOW_CUT = 20;
// The model's templateState value during which samples are scored.
constexpr uint8_t TEMPLATE_STATE_TRIALS = 6;

}  // namespace

// markerTags is indexed by marker code; only work (1) and rest (3) have their own tags. Trace 1
// starts shown only in a build with more than one channel.
GraphItem::GraphItem(DornaManager& manager)
    : manager(manager),
      logTable(graph_logTable()),
      restIcon(image_icon_arrow_down_small),
      workIcon(image_icon_arrow_up_small),
      markerTags{"Empty", "WorkUpCase", "Empty", "RestUpCase", "Empty", "Empty", "Empty"},
      traceOn{true, mirror_channels > 1} {
    clear();
    onTouchPressed([this](int x, int y) { graphTouchParser(x, y); });
}

GraphItem::~GraphItem() = default;

void GraphItem::clear() {
    traces[0].clear();
    traces[1].clear();
}

int GraphItem::emgToGraph(int value, int threshold) const {
    return graph_emgToGraph(value, threshold, plotHeight, logTable);
}

int GraphItem::windowSize() const {
    // Example: window 256 at absolute x 120 gives 256 - 30 = 226, or 206 in a template run; at x
    // 1100 it would be -19 and becomes 1.
    const int samples = (templateMode ? window - TEMPLATE_WINDOW_CUT : window) - absBound().x / 4;
    return std::max(samples, 1);
}

void GraphItem::trim(int limit, bool countScroll) {
    // A negative limit counts as 0; both traces drop their front sample in the same step, so they
    // stay aligned.
    while (int(traces[0].size()) > std::max(limit, 0)) {
        for (int t = 0; t < 2; ++t) {
            if (!traces[size_t(t)].empty()) {
                lastScrolledOut[t] = graph_amplitude(traces[size_t(t)].front());
                traces[size_t(t)].pop_front();
            }
        }
        if (countScroll) {
            ++scrollCount;
        }
    }
}

void GraphItem::scoreTemplateSample(int amplitude) {
    // (scrollCount - 1) mod 255, never negative: scrollCount 0 gives 254, 1 gives 0, 256 gives 0.
    const int c = manager.templateCurve[size_t((scrollCount % 255 + 255 + 254) % 255)];
    const int g = emgToGraph(amplitude, int(thresholds[0]));
    const int baseline = plotTopY + plotHeightInt;
    const int d = (2 * c / 3 + baseline - 177) - g;
    // d is the distance from the curve's target height to the sample's height; the score falls by
    // 100 per 160 pixels: d 0 scores 100, 80 scores 50, 320 scores -100.
    trialScoreSum += 100 - std::abs(d) * 100 / 160;
    trialSamples += 1;
}

void GraphItem::pushSamples(int a, int b) {
    if (frozen) {
        return;
    }
    // Room for the new sample: the traces never hold more than one window, also after the
    // window shrank or a gap overfilled it.
    trim(windowSize() - 1, templateMode);
    // Scoring takes the channel-1 sample as passed in, before the bar-graph view replaces it.
    if (manager.templateState == TEMPLATE_STATE_TRIALS && templateMode) {
        scoreTemplateSample(int(graph_sampleOf(uint32_t(a))));
    }
    if (barGraph) {
        a = manager.liveEmg(0);
        b = manager.liveEmg(1);
    }
    traces[0].push_back(graph_sampleOf(uint32_t(a)));
    traces[1].push_back(graph_sampleOf(uint32_t(b)));
}

void GraphItem::pushStim() {
    // A second stimulation while a gap is still the newest sample adds nothing.
    if (traces[0].empty() || graph_marker(traces[0].back()) == GRAPH_MARK_GAP) {
        return;
    }
    for (auto& trace : traces) {
        trace.insert(trace.end(), STIM_GAP_SAMPLES, GRAPH_GAP_SAMPLE);
    }
    // Trims to a full window, not one less, and not counted as scroll: 200 samples in a 226 window
    // become 245, and the 19 oldest go.
    trim(windowSize(), false);
}

void GraphItem::markTrace0(int code) {
    if (!traces[0].empty()) {
        // A later mark on the same sample replaces the earlier one.
        traces[0].back() = graph_withMarker(traces[0].back(), code);
    }
}

void GraphItem::beginWR(unsigned char code) {
    if (traces[0].empty()) {
        return;
    }
    markTrace0(code);
    if (mirror_channels > 1 && !traces[1].empty()) {
        traces[1].back() = graph_withMarker(traces[1].back(), code);
    }
    if (onScreen && !manager.markerIcons && (kqdev.deviceStatus & 0x01) != 0) {
        manager.promptSound(code == GRAPH_MARK_WORK);
    }
}

void GraphItem::graphTouchParser(int x, int y) {
    const rect at = absBound();
    if (!ecpp::isRectangleSelected(at.x + x, at.y + y, modeBox)) {
        return;
    }
    const uint8_t old = std::bit_cast<uint8_t>(manager.emgSettings);
    // Keeps bits 0, 1 and 3-6, flips bit 2 and sets bit 7: 0x21 becomes 0xA5, and 0xA5 becomes
    // 0xA1.
    const uint8_t toggled = uint8_t(0x80 | (old & 0x7B) | (~old & 0x04));
    manager.emgSettings = std::bit_cast<kqdevice_emg_settings_bitfield>(toggled);
    manager.setEMGSettings(manager.emgSettings);
}
