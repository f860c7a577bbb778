#pragma once
// One sample of an EMG graph trace as a 32-bit word: the amplitude in the low 18 bits (0.01 µV,
// 0 to 262143) and a marker code in bits 18-21. Markers are written into the newest sample of
// a trace afterwards, so a marker never changes the amplitude. Constant; any thread.

#include <cstdint>

using graph_sample = uint32_t;

constexpr uint32_t GRAPH_AMPLITUDE_MASK = 0x3FFFF;
constexpr int GRAPH_MARKER_SHIFT = 18;

enum GraphMarker : int {
    GRAPH_MARK_NONE = 0,
    GRAPH_MARK_WORK = 1,         // a work period begins
    GRAPH_MARK_GAP = 2,          // stimulation: no EMG
    GRAPH_MARK_REST = 3,         // a rest period begins
    GRAPH_MARK_TRIAL = 4,        // a template trial begins
    GRAPH_MARK_PAUSE = 5,
    GRAPH_MARK_FIRST_TRIAL = 6,  // the template run's first trial begins
};

// The sample that fills a stimulation gap: the gap marker with amplitude 0.
constexpr graph_sample GRAPH_GAP_SAMPLE = graph_sample(GRAPH_MARK_GAP) << GRAPH_MARKER_SHIFT;

constexpr graph_sample graph_sampleOf(uint32_t amplitude) {
    return amplitude & GRAPH_AMPLITUDE_MASK;
}

constexpr uint32_t graph_amplitude(graph_sample s) {
    return s & GRAPH_AMPLITUDE_MASK;
}

constexpr int graph_marker(graph_sample s) {
    return int((s >> GRAPH_MARKER_SHIFT) & 0xF);
}

// The sample with its marker bits replaced by `code` (its low four bits) and every other bit
// kept.
constexpr graph_sample graph_withMarker(graph_sample s, int code) {
    return (s & ~(graph_sample(0xF) << GRAPH_MARKER_SHIFT)) | ((graph_sample(code) & 0xF) << GRAPH_MARKER_SHIFT);
}
