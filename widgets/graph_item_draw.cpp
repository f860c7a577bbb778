// Drawing of the EMG graph: axes, traces with their markers and gaps, the current bars, the
// level or bar-graph bars, the threshold line and boxes, the axis labels, the "A"/"M" box and
// the template curve.

#include "widgets/graph_item.h"

#include <algorithm>
#include <string>

#include "gfx/blend.h"
#include "gfx/blit.h"
#include "gfx/clock.h"
#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "gfx/line.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/format_emg.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "protocol/device_state.h"
#include "widgets/plain_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr int PLOT_LEFT = 120;     // from the graph's left edge to the y axis
constexpr int PLOT_BOTTOM = 80;    // from the graph's bottom edge to the x axis
constexpr int PLOT_RIGHT = 40;     // from the graph's right edge to the axis ends
// 4 pixels per sample.
constexpr int SAMPLE_PITCH = 40;   // tenths of a pixel between samples
constexpr int MARKER_BAR = 7;
constexpr uint16_t PAUSE_COLOUR = 0xAD55;
constexpr uint16_t GAP_COLOUR = 0x62B7;
constexpr uint16_t FROZEN_BAR = 0x8410;
constexpr int MA_SCALE = 90;        // mA at the top of the current bars
// The model's liveMode value in which gaps show live currents and the open gap pulses.
constexpr int LIVE_MODE_STIM = 2;
constexpr int BOX_HEIGHT = 61;
constexpr int GRAPH_BOX_RADIUS = 16;

// 0 .. 255 from any int, as the 8-bit alphas of the animations wrap.
uint8_t wrapAlpha(int value) {
    // Example: -106 gives 150, 300 gives 44.
    return uint8_t(((value % 256) + 256) % 256);
}

// A channel colour pulsing towards white.
uint16_t blinking(uint16_t colour) {
    // The phase runs -106 .. 93, so the alpha climbs 150 .. 255, wraps, and climbs 0 .. 93 in each
    // cycle.
    return gfx_blendRGB565(WHITE, colour, wrapAlpha(int(get_ticks_count() / 5 % 200) - 106));
}

// `text` in `font`, centred in the box.
void drawCentred(image* target, const trueFont* font, uint16_t colour, int x, int y, int w, int h,
                 const std::string& text) {
    int width = 0;
    gfx_sizeText(font, &width, nullptr, text.c_str());
    gfx_drawTextA(target, colour, 255, font, x + (w - width) / 2, y + (h - font->height) / 2, text.c_str());
}

}  // namespace

bool GraphItem::singleChannelDisplay() const {
    // Bits 2-3 equal to 2: settings 0x08 hide trace 1, 0x04 do not.
    return ((kqdev.deviceEmgSettings >> 2) & 0x03) == 2;
}

void GraphItem::draw() {
    image* target = __framebuffer[1];
    const rect at = absBound();
    const uint8_t state = manager.templateState;
    // The band is drawn first, so the axes and traces cover it; it shows in template states 0 and
    // 5, or once the run has scrolled.
    if (templateMode && (state == 0 || state == 5 || scrollCount != 0)) {
        drawTemplate();
    }

    // The x axis sits 80 pixels above the graph's bottom: a graph 560 high gives a plot 480 high;
    // one under 80 high gives 0.
    const int height = std::max(0, int(at.h) - PLOT_BOTTOM);
    plotLeft = int16_t(at.x + PLOT_LEFT);
    plotTop = at.y;
    plotWidth = 1024;
    plotHeight = uint16_t(height);
    plotTopY = at.y;
    plotHeightInt = height;
    const int baseline = at.y + height;
    const int right = at.x + at.w - PLOT_RIGHT;
    gfx_fillColorA(target, plotLeft, baseline, right, baseline + 3, axisColour, 255);
    gfx_fillColorA(target, plotLeft, at.y, plotLeft + 3, baseline, axisColour, 255);

    // A window that shrank since the last sample takes effect at once.
    trim(windowSize(), templateMode);
    for (int t = 0; t < 2; ++t) {
        // A threshold of 0 hides the trace, as does single-channel display for trace 1.
        if (thresholds[t] == 0 || !traceOn[t] || (t == 1 && singleChannelDisplay())) {
            continue;
        }
        drawTrace(target, t, at);
    }

    // An amplitude equal to the threshold is drawn at half the plot height, so this line stands
    // for the threshold, and the threshold boxes centre on it.
    thresholdY = plotTop + height / 2;
    gfx_fillColorA(target, plotLeft, thresholdY, right, thresholdY + 3, axisColour, 100);
    drawThresholds();
    drawAxisLabels(target, at);
    drawModeBox(target, at);
}

void GraphItem::drawTrace(image* target, int t, rect at) {
    const int threshold = int(std::min<uint32_t>(thresholds[t], INT32_MAX));
    const int baseline = plotTop + plotHeight;
    const auto& trace = traces[size_t(t)];
    // The line starts from the last sample scrolled out, so the trace stays continuous while it
    // scrolls; before any scroll (0) it starts from the first sample itself.
    const uint32_t start = lastScrolledOut[t] != 0 || trace.empty() ? lastScrolledOut[t] : graph_amplitude(trace.front());
    int prevY = baseline - emgToGraph(int(start), threshold);
    // With plotLeft 120 the counter starts at 119, so the first sample lands at x 131 and each
    // next one 4 pixels further; prevX starts at 127.
    int counter = plotLeft - 1;
    int prevX = plotLeft + counter / 10 - SAMPLE_PITCH / 10;
    bool gapOpen = false;
    int gapStart = 0;
    const trueFont* labelFont = config_main_screen_font_small;

    for (const sample s : trace) {
        const int x = plotLeft + counter / 10;
        counter += SAMPLE_PITCH;
        const int y = baseline - emgToGraph(int(graph_amplitude(s)), threshold);
        const int code = graph_marker(s);
        // The first gap sample opens the gap at its x; each further one marks the graph inactive,
        // and the next EMG sample marks it active again while shown and not frozen.
        if (code == GRAPH_MARK_GAP) {
            if (!gapOpen) {
                gapOpen = true;
                gapStart = x;
            } else {
                manager.graphActive = false;
            }
        } else {
            if (onScreen && !frozen) {
                manager.graphActive = true;
            }
            // The first EMG sample after a gap closes it with the held currents and draws no line
            // from the gap.
            if (gapOpen) {
                drawGap(target, gapStart + 1, x, 50, true);
                gapOpen = false;
            } else if (!barGraph && (prevY >= 0 || y >= 0)) {
                // No line when both ends lie above the frame's top.
                gfx_drawAAline(target, prevX, prevY, x, y, traceColours[t], 4 * lineWidth);
            }
            if (code == GRAPH_MARK_WORK || code == GRAPH_MARK_REST || code == GRAPH_MARK_TRIAL ||
                code == GRAPH_MARK_FIRST_TRIAL) {
                gfx_fillColorA(target, x, plotTop, x + MARKER_BAR, baseline, axisColour, 255);
            }
            if (code == GRAPH_MARK_WORK || code == GRAPH_MARK_REST) {
                if (manager.markerIcons) {
                    gfx_blit_masked_alpha(code == GRAPH_MARK_WORK ? workIcon : restIcon, x - 40, baseline, target,
                                          textColour, 255);
                } else {
                    // The translated work or rest tag, centred on the bar 8 pixels below the
                    // baseline.
                    const char* label = i18n(markerTags[code]);
                    int width = 0;
                    gfx_sizeText(labelFont, &width, nullptr, label);
                    gfx_drawTextA(target, textColour, 255, labelFont, x - width / 2, baseline + 8, label);
                }
            } else if (code == GRAPH_MARK_TRIAL) {
                gfx_drawTextFA(target, textColour, 255, config_main_screen_font_big, x - 20, baseline, "%u",
                               unsigned(manager.templateTrial));
            } else if (code == GRAPH_MARK_FIRST_TRIAL) {
                gfx_drawTextA(target, textColour, 255, config_main_screen_font_big, x - 20, baseline, "1");
            } else if (code == GRAPH_MARK_PAUSE && !barGraph) {
                gfx_fillColorA(target, x, plotTop, x + MARKER_BAR, baseline, PAUSE_COLOUR, 255);
            }
        }
        // Gap samples also move prevX and prevY.
        prevX = x;
        prevY = y;
    }

    // prevY now holds the newest sample's height; the level bar runs from it to 4 pixels below the
    // baseline, 160 wide side by side in the bar-graph view, else 40 wide at the graph's left edge
    // for trace 0 and at x 1240 for trace 1.
    if (!templateMode) {
        const int bottom = at.y + at.h - PLOT_BOTTOM + 4;
        if (barGraph) {
            const int x = at.x + (t == 0 ? 520 : 688);
            gfx_drawRoundedRect(target, frozen ? FROZEN_BAR : traceColours[t],
                                rect{int16_t(x), int16_t(prevY), 160, uint16_t(std::max(0, bottom - prevY))}, 4,
                                GFX_CORNER_TOP_LEFT | GFX_CORNER_TOP_RIGHT, 255);
        } else if (manager.liveMode != LIVE_MODE_STIM) {
            const int x = t == 0 ? at.x : 1240;
            gfx_drawRoundedRect(target, frozen ? FROZEN_BAR : traceColours[t],
                                rect{int16_t(x), int16_t(prevY), 40, uint16_t(std::max(0, bottom - prevY))}, 4,
                                GFX_CORNER_TOP_LEFT | GFX_CORNER_TOP_RIGHT, 255);
        }
    }
    // With no sample yet, an open gap is assumed 8 pixels right of the y axis, so the stimulation
    // pulse still shows.
    if (traces[0].empty()) {
        gapOpen = true;
        gapStart = plotLeft + 8;
    }
    // The pulse is 180 pixels wide; its colour phase runs 0 .. 299.
    if (gapOpen && manager.liveMode == LIVE_MODE_STIM) {
        // A gap still running pulses.
        drawGap(target, gapStart + 1, gapStart + 180, int(get_ticks_count() / 5 % 300), false);
    }
}

void GraphItem::drawGap(image* target, int x0, int x1, int c, bool held) {
    const int baseline = plotTop + plotHeight;
    // c 50, as for a closed gap, gives wrapAlpha(-56) = 200.
    gfx_fillColorA(target, x0, plotTop, x1, baseline, gfx_blendRGB565(WHITE, GAP_COLOUR, wrapAlpha(c - 106)), 255);
    if (held) {
        for (int i = 0; i < mirror_channels; ++i) {
            drawMaBars(x0, x1, i, 1, heldCurrents[i]);
        }
    } else if (manager.liveMode == LIVE_MODE_STIM) {
        // While the device holds the currents at rest, the last ones seen stay the ones to show.
        const bool holding = (kqdev.stimStatus & 0x30) != 0;
        for (int i = 0; i < mirror_channels; ++i) {
            const int current = manager.liveCurrent(i);
            drawMaBars(x0, x1, i, 1, current);
            if (!holding) {
                lastCurrents[i] = current;
            }
        }
    }
    // A 4-pixel axis-coloured edge closes the gap on the right.
    gfx_fillColorA(target, x1, plotTop, x1 + 4, baseline, axisColour, 255);
}

void GraphItem::drawMaBars(int x0, int x1, int channel, int animate, int current) {
    if (channel < 0 || channel >= mirror_channels) {
        return;
    }
    const int height = plotHeight;
    // Each channel takes an equal share of the gap, left to right.
    const int step = (x1 - x0) / mirror_channels;
    // Example: 45 mA in a 480-pixel plot gives top 240, a bar up to the mid line; 120 mA is
    // clamped to 90 and fills the plot; animate 0 makes top equal the height, and nothing is
    // drawn.
    const int top = animate != 0 ? (MA_SCALE - std::clamp(current, 0, MA_SCALE)) * height / MA_SCALE : height;
    barTops[channel] = top;
    if (top < height) {
        gfx_fillColorA(__framebuffer[1], x0 + channel * step, plotTop + top, x0 + (channel + 1) * step,
                       plotTop + height, config_color_channel[channel], 255);
    }
}

void GraphItem::drawTemplate() {
    templateBand.draw(__framebuffer[1], manager.templateCurve, manager.templateLineWidth, scrollCount);
}

void GraphItem::drawThresholds() {
    image* target = __framebuffer[1];
    const rect at = absBound();
    thresholdXOffset_ = doubleBall ? 160 : 0;
    // The 61-pixel box spans from 28 above to 33 below the threshold line.
    const int top = thresholdY - 28;
    const trueFont* font = config_main_screen_font_small;

    // The left box shows the first shown trace's threshold; with trace 0 hidden it shows trace
    // 1's, and the right box is then skipped.
    if (traceOn[0] || traceOn[1]) {
        const int t = firstShownTrace();
        const uint16_t channel = t == 0 ? config_color_channel_1 : config_color_channel_2;
        const uint16_t colour = manager.thresholdEvents[t] ? blinking(channel) : channel;
        const int x0 = at.x + thresholdXOffset_;
        const int x1 = plotLeft + (doubleBall ? 224 : 0) + 36;
        const std::string text = formatEmg(int(std::min<uint32_t>(thresholds[t], INT32_MAX)), true, false);
        // In double-ball mode only the value is drawn, in the plain channel colour.
        if (doubleBall) {
            drawCentred(target, font, channel, x0 + 204 - plotLeft / 2, top, x1 - x0, BOX_HEIGHT, text);
        } else {
            gfx_drawRoundedRect(target, colour, rect{int16_t(x0), int16_t(top), uint16_t(std::max(0, x1 - x0)), BOX_HEIGHT},
                                GRAPH_BOX_RADIUS, GFX_CORNER_TOP_RIGHT | GFX_CORNER_BOTTOM_RIGHT, 255);
            drawCentred(target, font, thresholdTextColours[t], x0, top, x1 - x0, BOX_HEIGHT, text);
        }
    }

    if (mirror_channels > 1 && traceOn[0] && traceOn[1] && !singleChannelDisplay()) {
        const uint16_t colour = manager.thresholdEvents[1] ? blinking(config_color_channel_2) : config_color_channel_2;
        const std::string text = formatEmg(int(std::min<uint32_t>(thresholds[1], INT32_MAX)), true, false);
        if (doubleBall) {
            gfx_drawTextA(target, config_color_channel_2, 255, font, 916, top + (BOX_HEIGHT - font->height) / 2,
                          text.c_str());
        } else {
            gfx_drawRoundedRect(target, colour, rect{1120, int16_t(top), 161, BOX_HEIGHT}, GRAPH_BOX_RADIUS,
                                GFX_CORNER_TOP_LEFT | GFX_CORNER_BOTTOM_LEFT, 255);
            drawCentred(target, font, thresholdTextColours[1], 1120, top, 161, BOX_HEIGHT, text);
        }
    }
}

void GraphItem::drawAxisLabels(image* target, rect) {
    const int height = plotHeight;
    // An empty plot gets no labels, which also keeps the division below off zero.
    if (height == 0) {
        return;
    }
    const int64_t threshold = thresholds[firstShownTrace()];
    for (const int d : {height / 6, height / 3, 2 * height / 3, 5 * height / 6}) {
        // p is the tick's height above the baseline in percent: linear below the mid line, one of
        // two fixed multiples above it. With height 480 and threshold 1000, p 84, 67, 34 and 17
        // label 2274, 1284, 680 and 340.
        const int p = 100 - d * 100 / height;
        // 64 bits keep the products from overflowing; the result is capped to fit an int.
        const int64_t value =
            p <= 50 ? int64_t(p) * threshold * 2 / 100 : threshold + ((p - 50 >= 26 ? 130 : 29) * threshold * 5) / 510;
        const int y = plotTop + d;
        const std::string text = formatEmg(int(std::min<int64_t>(value, INT32_MAX)), true, false);
        int width = 0;
        gfx_sizeText(font_segoe_10, &width, nullptr, text.c_str());
        gfx_drawTextA(target, textColour, 255, font_segoe_10, plotLeft - 4 - width, y - 4 - font_segoe_10->height / 2,
                      text.c_str());
        gfx_fillColorA(target, plotLeft - 4, y - 4, plotLeft + 7, y + 3, axisColour, 255);
    }
}

void GraphItem::drawModeBox(image* target, rect at) {
    const int height = plotHeight;
    // Recomputed every frame in absolute coordinates: 60 by 60 just left of the y axis, its bottom
    // 4 pixels below the baseline; the touch handler tests the last drawn position.
    modeBox = rect{int16_t(plotLeft - 60), int16_t(at.y + height - 56), 60, 60};
    gfx_drawRoundedRect(target, traceColours[firstShownTrace()], modeBox, GRAPH_BOX_RADIUS,
                        GFX_CORNER_TOP_LEFT | GFX_CORNER_BOTTOM_LEFT, 255);
    const bool automatic = (kqdev.deviceEmgSettings & 0x20) != 0;
    gfx_drawTextA(target, WHITE, 255, font_segoe_10, modeBox.x + 16, modeBox.y + 4, automatic ? "A" : "M");
}
