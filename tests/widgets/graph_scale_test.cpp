// The EMG graph's scale and sample word: the compression table at its ends, heights at and
// around the threshold, the guards against a zero threshold or height, and marker bits that
// never touch the amplitude.

#include "widgets/graph_scale.h"

#include <gtest/gtest.h>

#include "widgets/graph_sample.h"

namespace {

TEST(GraphScale, LogTableAtItsEnds) {
    const auto& table = graph_logTable();
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 5);
    EXPECT_EQ(table[2], 11);
    EXPECT_EQ(table[3], 16);
    EXPECT_EQ(table[11], 46);  // ln 2 / ln(510 / 11)
    EXPECT_EQ(table[498], 254);
    EXPECT_EQ(table[499], 255);
    for (int i = 1; i < GRAPH_LOG_TABLE_SIZE; ++i) {
        ASSERT_GE(table[size_t(i)], table[size_t(i - 1)]) << i;
    }
}

TEST(GraphScale, HeightsLinearBelowTheThresholdCompressedAbove) {
    const auto& table = graph_logTable();
    struct Case {
        int value, threshold, height, expected;
    };
    const Case cases[] = {
        {100, 100, 400, 200},                          // the threshold lies on the mid line
        {50, 100, 400, 100},
        {0, 100, 400, 0},
        {400, 100, 400, 373},                          // 300 hundredths above: 200 + (200 * 222) >> 8
        {101, 100, 400, 203},                          // 1 hundredth above: 200 + (200 * 5) >> 8
        {0x3FFFF, 1, 400, 399},                        // far above: the table's last entry
        {1, 0, 400, 399},                              // no threshold: at the top, no division
        {0, 0, 400, 0},
        {5000, 100, 0, 0},                             // no plot
        {5000, 100, 1, 0},
        {-40, 100, 400, 0},                            // a negative amplitude counts as 0
    };
    for (const Case c : cases) {
        EXPECT_EQ(graph_emgToGraph(c.value, c.threshold, c.height, table), c.expected)
            << c.value << " over " << c.threshold << " in " << c.height;
    }
}

TEST(GraphSample, MarkersRewriteOnlyTheirBits) {
    struct Case {
        uint32_t amplitude;
        int code;
        int marker;
    };
    for (const Case c : {Case{0x3FFFF, 6, 6}, Case{0, 2, 2}, Case{12345, 15, 15}, Case{0x20001, 0x13, 3},
                         Case{0x3FFFF, 0, 0}}) {
        const graph_sample marked = graph_withMarker(graph_sampleOf(c.amplitude), c.code);
        EXPECT_EQ(graph_amplitude(marked), c.amplitude);
        EXPECT_EQ(graph_marker(marked), c.marker);
        EXPECT_EQ(marked >> 22, 0u);
        // A second marker replaces the first.
        EXPECT_EQ(graph_marker(graph_withMarker(marked, 1)), 1);
        EXPECT_EQ(graph_amplitude(graph_withMarker(marked, 1)), c.amplitude);
    }
    EXPECT_EQ(GRAPH_GAP_SAMPLE, 0x80000u);
    EXPECT_EQ(graph_sampleOf(0xFFFFFFFF), 0x3FFFFu);
}

}  // namespace
