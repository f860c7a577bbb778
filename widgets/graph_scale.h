#pragma once
// The vertical scale of the EMG graph: amplitudes up to the threshold are drawn linearly below
// the plot's mid line, amplitudes above it are compressed logarithmically so that they approach
// the top of the plot without ever passing it. Pure functions; any thread.

#include <array>
#include <cstdint>

constexpr int GRAPH_LOG_TABLE_SIZE = 500;

// Entry i is floor(255 * ln(1 + i / 11) / ln(1 + 499 / 11)): 0, 5, 11, 16, ... 254, 255.
const std::array<uint8_t, GRAPH_LOG_TABLE_SIZE>& graph_logTable();

// The height in pixels above the baseline at which amplitude `value` (0.01 µV) is drawn in a
// plot `height` pixels high whose mid line stands for `threshold`. A threshold of 0 puts every
// amplitude above 0 at the top of the scale; a negative amplitude counts as 0; a plot less
// than 2 pixels high has no room above its mid line.
int graph_emgToGraph(int value, int threshold, int height, const std::array<uint8_t, GRAPH_LOG_TABLE_SIZE>& table);
