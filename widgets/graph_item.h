#pragma once
// The scrolling EMG graph of the live session: two traces of samples drawn against their
// thresholds, with work, rest, trial and pause markers, gaps during stimulation in which the
// channels' currents stand as bars, an optional template curve to follow, a bar-graph view,
// the threshold value boxes and the small "A"/"M" box of the threshold mode.
//
// The session screen owns the graph, feeds it from the model's events (pushSamples, pushStim,
// beginWR ...), sets its modes by writing the public fields, and sets its rectangle. The graph
// keeps at most one window of samples per trace; the window depends on its x position.
// UI thread only.

#include <array>
#include <cstdint>
#include <deque>

#include "ecpp/item.h"
#include "gfx/image.h"
#include "model/dorna_manager.h"
#include "widgets/graph_sample.h"
#include "widgets/graph_scale.h"
#include "widgets/graph_template_band.h"

class GraphItem : public ecpp::Item {
public:
    using sample = graph_sample;

    explicit GraphItem(DornaManager& manager);
    ~GraphItem() override;

    void draw() override;

    // One EMG sample of each channel (0.01 µV; bits above 17 are dropped). In the bar-graph view
    // the traces take the live EMG of channels 1 and 2 instead. Nothing while frozen.
    void pushSamples(int a, int b);
    // A stimulation gap of 45 samples on each trace, unless trace 0 is empty or already ends in
    // a gap. Also while frozen.
    void pushStim();
    // Marks the newest sample (of both traces; one-channel build: trace 0) with `code`, and asks
    // for the prompt sound while a session runs on the device.
    void beginWR(unsigned char code);
    void beginPause() { markTrace0(GRAPH_MARK_PAUSE); }
    void markTemplateStart() { markTrace0(GRAPH_MARK_FIRST_TRIAL); }
    void unleashTheTrial() { markTrace0(GRAPH_MARK_TRIAL); }
    void clear();

    void setOnScreen(bool on) { onScreen = on; }
    void setDoubleBallMode(bool on) { doubleBall = on; }
    bool doubleBallMode() const { return doubleBall; }
    void setThresholdY(int y) { thresholdY = y; }
    void setThresholdXOffset(int offset) { thresholdXOffset_ = offset; }
    int thresholdXOffset() const { return thresholdXOffset_; }
    void toggleBarGraph() { barGraph = !barGraph; }
    void setBarGraphStatus(bool on) { barGraph = on; }
    bool getBarGraphStatus() const { return barGraph; }

    // The height above the baseline at which an amplitude is drawn in the current plot.
    int emgToGraph(int value, int threshold) const;
    // Samples each trace keeps: the window, 20 less in a template run, less a quarter of the
    // graph's absolute x; at least 1.
    int windowSize() const;

    void drawThresholds();
    void drawTemplate();
    // The current bar of `channel` in its share of x0 .. x1, on a 0-90 mA scale when `animate`
    // is not 0 (currents outside the scale are clamped), else empty.
    void drawMaBars(int x0, int x1, int channel, int animate, int current);
    // The touch-pressed handler, with the point relative to the graph: a touch on the "A"/"M"
    // box toggles the automatic threshold in the model's EMG settings.
    void graphTouchParser(int x, int y);

    DornaManager& manager;
    std::array<std::deque<sample>, 2> traces;
    uint32_t lastScrolledOut[2] = {0, 0};  // amplitude of the last sample scrolled out
    bool doubleBall = false;
    bool onScreen = false;
    int16_t plotLeft = 0;
    int16_t plotTop = 0;
    int16_t plotWidth = 1024;
    uint16_t plotHeight = 0;
    int plotTopY = 0;
    int plotHeightInt = 0;
    int thresholdXOffset_ = 0;
    int thresholdY = 0;
    bool barGraph = false;
    std::array<uint8_t, GRAPH_LOG_TABLE_SIZE> logTable;
    const image* restIcon;
    const image* workIcon;
    const char* markerTags[7];
    uint32_t thresholds[2] = {100, 100};
    uint16_t thresholdTextColours[2] = {0, 0};
    uint16_t textColour = 0x0000;
    uint16_t axisColour = 0x0000;
    uint16_t traceColours[2] = {0xF800, 0x7FE0};
    bool traceOn[2];
    int lineWidth = 2;
    int window = 256;
    bool templateMode = false;
    int barTops[4] = {0, 0, 0, 0};
    int lastCurrents[4] = {0, 0, 0, 0};
    int heldCurrents[4] = {0, 0, 0, 0};
    bool frozen = false;
    int scrollCount = 0;
    rect modeBox{0, 0, 60, 60};
    int runScore = 0;
    int trialScoreSum = 0;
    int trialSamples = 0;

private:
    TemplateBand templateBand;

    void markTrace0(int code);
    // Drops the oldest samples until trace 0 holds at most `limit`; counts them as scrolled in
    // a template run when `countScroll`.
    void trim(int limit, bool countScroll);
    void scoreTemplateSample(int amplitude);
    void drawTrace(image* target, int t, rect at);
    void drawGap(image* target, int x0, int x1, int c, bool held);
    void drawAxisLabels(image* target, rect at);
    void drawModeBox(image* target, rect at);
    // Trace 0 when it is shown, else trace 1.
    int firstShownTrace() const { return traceOn[0] ? 0 : 1; }
    // Trace 1 is hidden by the device's single-channel display setting.
    bool singleChannelDisplay() const;
};
