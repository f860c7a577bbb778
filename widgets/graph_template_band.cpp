/*
 * Draws the template curve as 255 overlapping anti-aliased segments, rotated by the scroll count,
 * and caches it. A key of line width, rotated curve and target size decides: a new key draws
 * directly, the second frame with the same key records the lines into a DrawingRecord and replays
 * them, and later frames only replay.
 */
#include "widgets/graph_template_band.h"

#include <algorithm>

#include "gfx/line.h"

namespace {

constexpr uint16_t TEMPLATE_COLOUR = 0xFFE0;
constexpr int SEGMENTS = 255;

// Calls line(x1, y1, x2, y2) for each segment of the band, left to right.
template <class Line>
void forEachSegment(const std::array<uint8_t, 255>& curve, int width, Line line) {
    int prevY = std::max(680, width);
    for (int i = 0; i < SEGMENTS; ++i) {
        const int c = curve[size_t(i)];
        // c 0 gives 680, 128 gives 400, 255 gives 120; y is never less than the line width.
        const int y = std::max(4 * (170 - 140 * c / 255), width);
        line(120 + 4 * i, prevY, 132 + 4 * i, y);
        prevY = y;
    }
}

}  // namespace

void TemplateBand::draw(image* target, const uint8_t* curve, int lineWidth, int scroll) {
    Key key;
    // Line width 1 .. 10 gives 72 .. 180.
    key.width = 60 + 12 * std::clamp(lineWidth, 1, 10);
    // scroll -1 gives 254, 300 gives 45.
    const int offset = (scroll % SEGMENTS + SEGMENTS) % SEGMENTS;
    for (int i = 0; i < SEGMENTS; ++i) {
        key.curve[size_t(i)] = curve[size_t((offset + i) % SEGMENTS)];
    }
    key.targetWidth = target->width;
    key.targetHeight = target->height;

    if (known_ && key == key_) {
        if (!recorded_) {
            // The second frame with the same band: from now on it is replayed.
            DrawingRecord::Recording recording(target->width, target->height);
            forEachSegment(key.curve, key.width, [&](int x1, int y1, int x2, int y2) {
                gfx_recordAAline(recording, x1, y1, x2, y2, TEMPLATE_COLOUR, key.width);
            });
            record_ = recording.finish();
            recorded_ = true;
        }
        record_.replay(target);
        return;
    }
    key_ = key;
    known_ = true;
    recorded_ = false;
    record_ = DrawingRecord();
    forEachSegment(key.curve, key.width, [&](int x1, int y1, int x2, int y2) {
        gfx_drawAAline(target, x1, y1, x2, y2, TEMPLATE_COLOUR, key.width);
    });
}
