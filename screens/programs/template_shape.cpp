#include "screens/programs/template_shape.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gfx/blend.h"

namespace {

constexpr int UNIT = 4;            // frame pixels per unit of the curve's coordinates
constexpr int FRACTION_BITS = 10;  // fixed point of the run's slope
constexpr uint8_t FAINT_ALPHA = 28;
// The band across a run, relative to its centre line: full strength from FULL_FIRST to
// FULL_LAST, a faint line just after it. A horizontal run's band sits one row higher than a
// vertical run's does across its columns.
constexpr int ROW_FULL_FIRST = -9;
constexpr int ROW_FULL_LAST = 6;
constexpr int COLUMN_FULL_FIRST = -8;
constexpr int COLUMN_FULL_LAST = 7;

// Where the curve lies, in units: the baseline (a point of 0), the height of a point of 255
// above it, and the left end and the width of the 20 runs, in tenths of a unit.
constexpr int BASELINE = 180;
constexpr int HEIGHT = 140;
constexpr int LEFT_TENTHS = 105;
constexpr int WIDTH_TENTHS = 3000;
constexpr int RUN_OVERHANG = 2;  // a run reaches this far into the next one

// A touch sets column (x + 40) / 60 to a value that falls from 233 at the top of the band to 0
// at its bottom.
constexpr int COLUMN_OFFSET = 40;
constexpr int COLUMN_WIDTH = 60;

void paint(image* target, int x, int y, uint8_t alpha) {
    if (x < 0 || y < 0 || x >= target->width || y >= target->height) {
        return;
    }
    uint16_t& p = gfx_imagePixels(target)[y * target->width + x];
    p = alpha == 255 ? TEMPLATE_SHAPE_COLOUR : gfx_blendRGB565(p, TEMPLATE_SHAPE_COLOUR, alpha);
}

}  // namespace

uint8_t& templateShape_byte(TemplateRecord& shape, int i) {
    if (i == 0) {
        return shape.count;
    }
    if (i >= 1 && i <= TEMPLATE_POINTS) {
        return shape.points[i - 1];
    }
    return shape.spare;
}

bool templateShape_pointAt(int x, int y, int& column, uint8_t& value) {
    if (y < TEMPLATE_SHAPE_TOP || y > TEMPLATE_SHAPE_BOTTOM) {
        return false;
    }
    column = std::clamp((x + COLUMN_OFFSET) / COLUMN_WIDTH, 1, TEMPLATE_SHAPE_LAST_BYTE);
    value = uint8_t(((200 - y / 4) * 255 / 4) / 45);
    return true;
}

void templateShape_line(image* target, int x0, int y0, int x1, int y1) {
    if (target == nullptr) {
        return;
    }
    // Walked along its longer axis, one frame pixel at a time; the other coordinate follows in
    // fixed point, so a horizontal or vertical run keeps its centre line exactly.
    const bool alongX = std::abs(x1 - x0) >= std::abs(y1 - y0);
    int from = UNIT * (alongX ? x0 : y0);
    int to = UNIT * (alongX ? x1 : y1);
    int acrossFrom = UNIT * (alongX ? y0 : x0);
    int acrossTo = UNIT * (alongX ? y1 : x1);
    if (from > to) {
        std::swap(from, to);
        std::swap(acrossFrom, acrossTo);
    }
    const int first = alongX ? ROW_FULL_FIRST : COLUMN_FULL_FIRST;
    const int last = alongX ? ROW_FULL_LAST : COLUMN_FULL_LAST;
    const long span = std::max(1, to - from);
    const long rise = long(acrossTo - acrossFrom) << FRACTION_BITS;
    for (int along = from; along <= to; ++along) {
        const long fixed = (long(acrossFrom) << FRACTION_BITS) + rise * (along - from) / span;
        const int centre = int((fixed + (1L << (FRACTION_BITS - 1))) >> FRACTION_BITS);
        for (int across = centre + first; across <= centre + last + 1; ++across) {
            const uint8_t alpha = across <= centre + last ? 255 : FAINT_ALPHA;
            if (alongX) {
                paint(target, along, across, alpha);
            } else {
                paint(target, across, along, alpha);
            }
        }
    }
}

void templateShape_draw(image* target, const TemplateRecord& shape) {
    // A count from the device above 20 would reach past the record's points.
    const int count = std::min<int>(shape.count, TEMPLATE_POINTS);
    if (count == 0) {
        return;
    }
    const int pitch = WIDTH_TENTHS / count;
    int previous = BASELINE;
    for (int k = 1; k <= count; ++k) {
        const int height = BASELINE - shape.points[k - 1] * HEIGHT / 255;
        const int start = (LEFT_TENTHS + (k - 1) * pitch) / 10;
        const int end = (LEFT_TENTHS + k * pitch) / 10 - 1;
        if (height != previous) {
            templateShape_line(target, start, previous, start, height);
        }
        templateShape_line(target, start, height, end + RUN_OVERHANG, height);
        previous = height;
    }
}
