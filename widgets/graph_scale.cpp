/*
 * Builds the log table once, on first use, and maps an amplitude to a height: linear up to half
 * the plot, then half plus half times the table entry over 256. With height 480 and threshold
 * 1000, 500 gives 120; 2000 gives y 480, index 100, entry 153, so 240 + 143 = 383.
 */
#include "widgets/graph_scale.h"

#include <algorithm>
#include <cmath>

const std::array<uint8_t, GRAPH_LOG_TABLE_SIZE>& graph_logTable() {
    static const std::array<uint8_t, GRAPH_LOG_TABLE_SIZE> table = [] {
        std::array<uint8_t, GRAPH_LOG_TABLE_SIZE> t{};
        const double top = std::log(1.0 + 499.0 / 11.0);
        for (int i = 0; i < GRAPH_LOG_TABLE_SIZE; ++i) {
            t[size_t(i)] = uint8_t(std::floor(255.0 * std::log(1.0 + i / 11.0) / top));
        }
        return t;
    }();
    return table;
}

int graph_emgToGraph(int value, int threshold, int height, const std::array<uint8_t, GRAPH_LOG_TABLE_SIZE>& table) {
    const int64_t half = std::max(height, 0) / 2;
    const int64_t v = std::max(value, 0);
    int64_t y;
    if (threshold <= 0) {
        y = v > 0 ? INT64_MAX : 0;
    } else {
        y = v * std::max(height, 0) / (2 * int64_t(threshold));
    }
    if (y <= half) {
        return int(y);
    }
    if (half == 0) {
        return 0;
    }
    // How far above the mid line, in hundredths of the half height, capped at the table's end.
    const int64_t above = y - half;
    // Beyond five half heights the index is capped at once, which also keeps above * 100 from
    // overflowing; entry 255 gives at most 240 + 239 = 479 in a 480 plot.
    const int64_t index = above > half * 5 ? GRAPH_LOG_TABLE_SIZE - 1
                                           : std::min<int64_t>(above * 100 / half, GRAPH_LOG_TABLE_SIZE - 1);
    return int(half + ((half * table[size_t(index)]) >> 8));
}
