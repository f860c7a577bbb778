#pragma once
// The template curve of a template run as the graph draws it: 255 thick anti-aliased yellow lines,
// each overlapping the next, the costliest drawing of the session. While the template, its line
// width and its scroll step stay as they were, the band is drawn again from a record of what it
// did to each pixel, which gives the same pixels for a fraction of the cost. A band that changes
// on every frame (a running trial scrolls it) is drawn directly, as recording it would cost more
// than it saves. UI thread only.

#include <array>
#include <cstdint>

#include "gfx/drawing_record.h"
#include "gfx/image.h"

class TemplateBand {
public:
    // Draws the band of the 256-point `curve` (the first 255 points are drawn) with lines
    // 60 + 12 x `lineWidth` pixels wide (`lineWidth` 1 to 10), scrolled by `scroll` steps.
    void draw(image* target, const uint8_t* curve, int lineWidth, int scroll);

private:
    struct Key {
        std::array<uint8_t, 255> curve{};  // the points as drawn, scrolled
        int width = 0;
        int targetWidth = 0;
        int targetHeight = 0;
        bool operator==(const Key&) const = default;
    };

    Key key_;
    bool known_ = false;  // key_ is the band of the last frame
    bool recorded_ = false;
    DrawingRecord record_;
};
