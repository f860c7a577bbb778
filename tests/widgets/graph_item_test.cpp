// The EMG graph item: the window by position and template run, traces that stay within the
// window whatever is pushed, markers on the newest sample, the "A"/"M" toggle, and on a small
// frame the trace, the held and the live current bars of a stimulation gap; across the full
// width, the threshold boxes, the axis labels and the marker labels where the layout puts them.

#include "widgets/graph_item.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <utility>

#include "ecpp/object.h"
#include "frame_fixture.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "protocol/device_state.h"
#include "widgets/ui_config.h"

namespace {

constexpr uint16_t kAxis = 0xFFFF;

class Graph : public FrameTest {
protected:
    Graph() : FrameTest(640, 320) {}

    void SetUp() override {
        FrameTest::SetUp();
        graph = ecpp::makeShared<GraphItem>(model);
        // Plot: y axis at x 120, baseline at y 220, 220 pixels high; sample k at x 131 + 4k.
        graph->bound = rect{0, 0, 640, 300};
        graph->axisColour = kAxis;
    }

    void push(int n, int a, int b = 0) {
        for (int i = 0; i < n; ++i) {
            graph->pushSamples(a, b);
        }
    }

    DornaManager model;
    std::shared_ptr<GraphItem> graph;
};

TEST_F(Graph, WindowByPositionAndTemplateRun) {
    struct Case {
        int x;
        bool templateMode;
        int window;
    };
    for (const Case c : {Case{0, false, 256}, Case{0, true, 236}, Case{260, false, 191}, Case{260, true, 171},
                         Case{-8, false, 258}, Case{4000, false, 1}}) {
        graph->bound.x = int16_t(c.x);
        graph->templateMode = c.templateMode;
        EXPECT_EQ(graph->windowSize(), c.window) << c.x << (c.templateMode ? " template" : "");
    }
}

TEST_F(Graph, TracesStayWithinTheWindowAfterLongPushesGapsAndAShrink) {
    push(1000, 700, 800);
    EXPECT_EQ(graph->traces[0].size(), 256u);
    EXPECT_EQ(graph->traces[1].size(), 256u);
    EXPECT_EQ(graph->lastScrolledOut[0], 700u);
    EXPECT_EQ(graph->lastScrolledOut[1], 800u);

    // A gap pushed onto a full window scrolls it, it does not overfill it.
    graph->pushStim();
    EXPECT_EQ(graph->traces[0].size(), 256u);
    EXPECT_EQ(graph->traces[0].back(), GRAPH_GAP_SAMPLE);
    push(1000, 10);
    EXPECT_EQ(graph->traces[0].size(), 256u);
    for (int i = 0; i < 40; ++i) {
        graph->pushStim();
        push(3, 10);
    }
    EXPECT_EQ(graph->traces[0].size(), 256u);
    EXPECT_EQ(graph->traces[1].size(), 256u);

    // The window shrinks: the next sample leaves exactly the new window; a frame trims too.
    graph->window = 100;
    push(1, 10);
    EXPECT_EQ(graph->traces[0].size(), 100u);
    graph->window = 50;
    graph->draw();
    EXPECT_EQ(graph->traces[0].size(), 50u);
    EXPECT_EQ(graph->traces[1].size(), 50u);

    // Scrolled samples count while a template run is shown.
    graph->templateMode = true;
    graph->window = 70;
    graph->scrollCount = 0;
    push(60, 10);
    EXPECT_EQ(graph->traces[0].size(), 50u);
    EXPECT_EQ(graph->scrollCount, 60);
}

TEST_F(Graph, OneGapPerStimulationRunAndNoneOnAnEmptyTrace) {
    graph->pushStim();
    EXPECT_TRUE(graph->traces[0].empty());
    push(3, 10);
    graph->pushStim();
    graph->pushStim();
    EXPECT_EQ(graph->traces[0].size(), 3u + 45u);
    push(1, 10);
    graph->pushStim();
    EXPECT_EQ(graph->traces[0].size(), 3u + 45u + 1u + 45u);

    // Frozen: no samples, but gaps still come.
    graph->frozen = true;
    push(5, 10);
    EXPECT_EQ(graph->traces[0].size(), 94u);
    graph->frozen = false;
    push(1, 10);
    graph->frozen = true;
    graph->pushStim();
    EXPECT_EQ(graph->traces[0].size(), 95u + 45u);
}

TEST_F(Graph, MarkersGoOnTheNewestSampleAndKeepItsAmplitude) {
    graph->beginWR(1);  // nothing to mark yet
    EXPECT_TRUE(graph->traces[0].empty());
    push(2, 0x7FFFFFFF, 1234);
    EXPECT_EQ(graph->traces[0].back(), 0x3FFFFu);  // bits above 17 are dropped
    graph->beginWR(3);
    EXPECT_EQ(graph_marker(graph->traces[0].back()), GRAPH_MARK_REST);
    EXPECT_EQ(graph_amplitude(graph->traces[0].back()), 0x3FFFFu);
    EXPECT_EQ(graph_marker(graph->traces[1].back()), GRAPH_MARK_REST);
    EXPECT_EQ(graph_amplitude(graph->traces[1].back()), 1234u);
    EXPECT_EQ(graph_marker(graph->traces[0].front()), GRAPH_MARK_NONE);

    graph->beginPause();
    EXPECT_EQ(graph_marker(graph->traces[0].back()), GRAPH_MARK_PAUSE);
    EXPECT_EQ(graph_marker(graph->traces[1].back()), GRAPH_MARK_REST);
    graph->markTemplateStart();
    EXPECT_EQ(graph_marker(graph->traces[0].back()), GRAPH_MARK_FIRST_TRIAL);
    graph->unleashTheTrial();
    EXPECT_EQ(graph_marker(graph->traces[0].back()), GRAPH_MARK_TRIAL);
    EXPECT_EQ(graph_amplitude(graph->traces[0].back()), 0x3FFFFu);
}

TEST_F(Graph, BarGraphViewTakesTheLiveEmg) {
    model.channels[0].value = 12345;
    model.channels[1].value = 0x7FFFFFFF;
    graph->setBarGraphStatus(true);
    push(1, 1, 2);
    EXPECT_EQ(graph->traces[0].back(), 12345u);
    EXPECT_EQ(graph->traces[1].back(), 0x3FFFFu);
    graph->toggleBarGraph();
    EXPECT_FALSE(graph->getBarGraphStatus());
}

TEST_F(Graph, TemplateTrialsScoreOnlyWhileTheTrialsRun) {
    graph->templateMode = true;
    push(5, 100);
    EXPECT_EQ(graph->trialSamples, 0);
    model.templateState = 6;
    push(5, 100);
    EXPECT_EQ(graph->trialSamples, 5);
    graph->templateMode = false;
    push(5, 100);
    EXPECT_EQ(graph->trialSamples, 5);
}

TEST_F(Graph, TheModeBoxTogglesTheAutomaticThreshold) {
    graph->draw();
    EXPECT_EQ(graph->modeBox.x, 60);
    EXPECT_EQ(graph->modeBox.y, 220 - 56);
    struct Case {
        int x, y;
        uint8_t before, after;
    };
    const Case cases[] = {
        {70, 170, 0x05, 0x81}, {60, 164, 0x01, 0x85}, {120, 224, 0xFF, 0xFB}, {10, 10, 0x05, 0x05}, {121, 170, 0x01, 0x01},
    };
    for (const Case c : cases) {
        model.emgSettings = std::bit_cast<kqdevice_emg_settings_bitfield>(c.before);
        graph->graphTouchParser(c.x, c.y);
        EXPECT_EQ(std::bit_cast<uint8_t>(model.emgSettings), c.after) << c.x << "," << c.y;
    }
    // The letter follows the device's setting: "A" automatic, "M" manual, white on the box.
    kqdev.deviceEmgSettings = 0x20;
    graph->draw();
    EXPECT_GT(count(76, 168, 40, 40, 0xFFFF), 10);
}

TEST_F(Graph, TraceLineAndWorkMarker) {
    push(20, 50);  // half the threshold: 55 pixels above the baseline
    graph->beginWR(1);
    graph->draw();
    EXPECT_EQ(pixel(160, 165), 0xF800);
    // The marker bar at the newest sample (x 207): 7 pixels wide, from the top to the baseline.
    EXPECT_EQ(count(208, 10, 6, 90, kAxis), 6 * 90);
    // The axes.
    EXPECT_EQ(count(220, 220, 300, 4, kAxis), 300 * 4);
    EXPECT_EQ(count(120, 0, 4, 80, kAxis), 4 * 80);
    EXPECT_TRUE(model.graphActive == false);  // only a graph on screen tells the model
    graph->setOnScreen(true);
    graph->draw();
    EXPECT_TRUE(model.graphActive);
}

TEST_F(Graph, AFinishedGapShowsTheHeldCurrentsOnANinetyMilliampScale) {
    push(10, 10);
    graph->pushStim();
    push(1, 10);
    // Channel 1 at half the scale, 2 full, 3 none, 4 beyond the scale (clamped).
    const int held[4] = {45, 90, 0, 120};
    std::copy(held, held + 4, graph->heldCurrents);
    graph->draw();
    // The gap: x 172 .. 351, split into four columns 44 pixels wide.
    const uint16_t gap = 0x83D8;  // 0x62B7 over white at alpha 200
    EXPECT_EQ(pixel(190, 100), gap);
    EXPECT_EQ(pixel(190, 150), config_color_channel_1);
    EXPECT_EQ(pixel(238, 5), config_color_channel_2);
    EXPECT_EQ(pixel(280, 100), gap);
    EXPECT_EQ(pixel(280, 200), gap);
    EXPECT_EQ(pixel(325, 5), config_color_channel_4);
    EXPECT_EQ(count(352, 0, 3, 220, kAxis), 3 * 220);  // the bar closing the gap
    EXPECT_EQ(graph->barTops[0], 110);
    EXPECT_EQ(graph->barTops[1], 0);
    EXPECT_EQ(graph->barTops[2], 220);
    EXPECT_EQ(graph->barTops[3], 0);
}

TEST_F(Graph, AGapStillRunningShowsTheLiveCurrentsAndKeepsThemUnlessHeld) {
    push(10, 10);
    graph->pushStim();
    model.liveMode = 2;
    const int live[4] = {30, 60, -5, 90};
    for (int k = 0; k < 4; ++k) {
        model.channels[k].value = live[k];
    }
    graph->draw();
    EXPECT_EQ(graph->lastCurrents[0], 30);
    EXPECT_EQ(graph->barTops[1], (90 - 60) * 220 / 90);
    EXPECT_EQ(graph->barTops[2], 220);
    EXPECT_EQ(graph->lastCurrents[1], 60);
    EXPECT_EQ(graph->lastCurrents[3], 90);

    // While the device holds the currents at rest, the kept ones stay.
    model.channels[1].value = 10;
    kqdev.stimStatus = 0x20;
    graph->draw();
    EXPECT_EQ(graph->lastCurrents[1], 60);
    EXPECT_EQ(graph->barTops[1], (90 - 10) * 220 / 90);
}

TEST_F(Graph, TheDevicesSingleChannelDisplayHidesTrace1AndItsBox) {
    push(20, 0, 50);
    graph->draw();
    EXPECT_EQ(pixel(160, 165), 0x7FE0);
    clear();
    kqdev.deviceEmgSettings = 0x08;  // bits 2-3: 2
    graph->draw();
    EXPECT_EQ(count(131, 150, 80, 30, 0x7FE0), 0);
}

// The graph as the EMG sessions place it, on their white plot: y axis at x 120, baseline at
// y 708, 580 pixels high, so the threshold line lies at y 418.
class FullGraph : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        clear(kWhite);
        graph = ecpp::makeShared<GraphItem>(model);
        graph->bound = rect{0, 128, 1280, 660};
        graph->thresholdTextColours[0] = graph->thresholdTextColours[1] = kWhite;
        graph->thresholds[0] = graph->thresholds[1] = 3000;  // 30 uV
    }

    static constexpr uint16_t kWhite = 0xFFFF;
    static constexpr int kLeft = 120, kBaseline = 708, kThresholdY = 418;
    DornaManager model;
    std::shared_ptr<GraphItem> graph;
};

TEST_F(FullGraph, ThresholdBoxesInTheChannelColoursWithTheirValues) {
    graph->draw();
    // Channel 1 from the left edge to 36 pixels past the y axis, channel 2 from x 1120 to the
    // right edge; 61 pixels high from 28 above the threshold line.
    const int top = kThresholdY - 28;
    EXPECT_EQ(pixel(2, top + 1), config_color_channel_1);
    EXPECT_EQ(pixel(2, top + 59), config_color_channel_1);
    EXPECT_EQ(pixel(150, top + 30), config_color_channel_1);
    EXPECT_EQ(pixel(2, top - 1), kWhite);
    EXPECT_EQ(pixel(2, top + 62), kWhite);
    EXPECT_EQ(pixel(1122, top + 30), config_color_channel_2);
    EXPECT_EQ(pixel(1278, top + 1), config_color_channel_2);
    EXPECT_EQ(pixel(1278, top + 59), config_color_channel_2);
    // "30" in white, centred in each box.
    const int w = textWidth(font_segoe_12, "30");
    const int textTop = top + (61 - font_segoe_12->height) / 2;
    // (The rounded corners left out.)
    EXPECT_TRUE(inkFits(inkBox(0, top, 130, 61, config_color_channel_1),
              textBox(font_segoe_12, (156 - w) / 2, textTop, "30")));
    EXPECT_TRUE(inkFits(inkBox(1140, top, 140, 61, config_color_channel_2),
              textBox(font_segoe_12, 1120 + (161 - w) / 2, textTop, "30")));

    // The device shows one channel: no second box.
    kqdev.deviceEmgSettings = 0x08;
    clear(kWhite);
    graph->draw();
    EXPECT_EQ(count(1241, top, 39, 61, kWhite), 39 * 61);  // right of the threshold line's end
    EXPECT_EQ(pixel(1122, top + 5), kWhite);
    EXPECT_EQ(pixel(2, top + 1), config_color_channel_1);
}

TEST_F(FullGraph, AxisLabelsRightAlignedAtTheirTicks) {
    graph->draw();
    // At 1/6, 1/3, 2/3 and 5/6 of the height from the top: 68, 38, 20 and 10 uV for a threshold
    // of 30 uV, right-aligned 4 pixels left of the axis, centred 4 pixels above the tick.
    struct Label {
        int tickY;
        const char* text;
    };
    for (const Label& l : {Label{128 + 96, "68"}, Label{128 + 193, "38"}, Label{128 + 386, "20"}, Label{128 + 483, "10"}}) {
        SCOPED_TRACE(l.text);
        EXPECT_EQ(count(kLeft - 4, l.tickY - 4, 12, 8, 0x0000), 12 * 8);  // the tick
        const rect ink = inkBox(0, l.tickY - 40, kLeft - 4, 60, kWhite);
        const int x = kLeft - 4 - textWidth(font_segoe_10, l.text);
        EXPECT_TRUE(inkFits(ink, textBox(font_segoe_10, x, l.tickY - 4 - font_segoe_10->height / 2, l.text)));
    }
}

TEST_F(FullGraph, MarkerLabelsCentredUnderTheirBars) {
    i18n_loadTranslationData("WorkUpCase WORK\nRestUpCase REST\n");
    // Sample k stands at x 131 + 4 k: work at sample 50 (x 331), rest at sample 150 (x 731).
    for (int k = 0; k < 200; ++k) {
        graph->pushSamples(1000, 1000);
        if (k == 50) {
            graph->beginWR(1);
        } else if (k == 150) {
            graph->beginWR(3);
        }
    }
    graph->draw();
    for (const auto& [x, text] : {std::pair{331, "WORK"}, std::pair{731, "REST"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(count(x + 1, 200, 6, 400, 0x0000), 6 * 400);  // the marker's bar
        const rect ink = inkBox(x - 150, kBaseline + 5, 300, 80, kWhite);
        EXPECT_TRUE(inkFits(ink, textBox(font_segoe_12, x - textWidth(font_segoe_12, text) / 2,
                                                kBaseline + 8, text)));
    }
    i18n_loadTranslationData("");
}

}  // namespace
