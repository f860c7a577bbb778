/*
 * Records a drawing in one colour as runs of pixels and compiles them into per-row segments that
 * replay can write directly. The Recorder's bounds-tested calls and its untested runs all feed
 * Recording::add, which turns the recording's alpha and the call's alpha into one blend weight and
 * notes whether a second colour appeared. finish sorts the spans by row. For each row it rebuilds
 * each pixel's first weight and later blends in a RowBuilder, then appends opaque segments,
 * blended segments and extras to the record's shared arrays, which each Row indexes by first entry
 * and count. replay walks these rows, clips them, fills or blends the segments, then applies the
 * extras.
 */
#include "gfx/drawing_record.h"

#include <algorithm>
#include <climits>

#include "gfx/blend.h"

namespace {

// Opaque stretches at least this long are filled; shorter ones go with the blended pixels
// around them. Gaps at least this long end a blended stretch.
constexpr int kLongRun = 8;

// The pixels of one row while it is compiled.
struct RowBuilder {
    // A blend that reached a pixel already holding a partial weight; generation is the pixel's
    // count of opaque writes at that moment, so a blend that a later opaque write covered can be
    // dropped.
    struct Later {
        int32_t x;
        uint8_t weight;
        uint32_t generation;
    };
    int left = 0;
    std::vector<uint8_t> first;         // the first weight of each pixel; 32 after an opaque write
    std::vector<uint32_t> generation;   // counts each pixel's opaque writes
    std::vector<Later> later;           // further blends, in order

    // Covers columns from..to, both inclusive, with every pixel untouched (weight 0) and no opaque
    // writes yet.
    void reset(int from, int to) {
        left = from;
        first.assign(size_t(to - from + 1), 0);
        generation.assign(first.size(), 0);
        later.clear();
    }

    // A first weight of 0 means untouched: add never records weight 0.
    void apply(int x, uint8_t weight) {
        const size_t i = size_t(x - left);
        if (weight >= 32) {
            // An opaque write: what came before no longer matters.
            first[i] = 32;
            ++generation[i];
        } else if (first[i] == 0) {
            first[i] = weight;
        } else if (first[i] != 32) {
            later.push_back({x, weight, generation[i]});
        }
        // A blend after an opaque write, towards the colour it wrote, changes nothing.
    }

    // True only if kLongRun pixels from x, all inside the row, are opaque; a shorter opaque run at
    // the row's end does not count.
    bool opaqueRun(int x, int right) const {
        for (int k = 0; k < kLongRun; ++k) {
            if (x + k > right || first[size_t(x + k - left)] != 32) {
                return false;
            }
        }
        return true;
    }

    // Also true when every pixel up to the row's end is untouched, so a trailing gap shorter than
    // kLongRun still ends a blended stretch.
    bool gap(int x, int right) const {
        for (int k = 0; k < kLongRun; ++k) {
            if (x + k > right) {
                return true;
            }
            if (first[size_t(x + k - left)] != 0) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

DrawingRecord::Recording::Recording(int width, int height, uint8_t alpha) : alpha_(alpha) {
    size_.width = uint16_t(std::clamp(width, 0, 0xFFFF));
    size_.height = uint16_t(std::clamp(height, 0, 0xFFFF));
    size_.flags = GFX_ENC_RGB565;
}

void DrawingRecord::Recording::add(int x, int y, uint32_t count, uint16_t colour, uint8_t alpha) {
    const uint8_t weight = uint8_t(gfx_blendWeight(gfx_alphaProduct(alpha_, alpha)));
    // Nothing invisible is kept and its colour is not noted, so a transparent call in another
    // colour does not make the drawing mixed.
    if (weight == 0 || count == 0) {
        return;
    }
    if (!coloured_) {
        colour_ = colour;
        coloured_ = true;
    } else if (colour != colour_) {
        mixed_ = true;
    }
    spans_.push_back({y, x, count, weight});
}

void DrawingRecord::Recorder::safe(int x, int y, uint16_t colour, uint8_t alpha) {
    if (x >= 0 && y >= 0 && x < img->width && y < img->height) {
        into_->add(x, y, 1, colour, alpha);
    }
}

void DrawingRecord::Recorder::safe(int x, int y, uint16_t colour, uint16_t w, uint16_t h, uint8_t alpha) {
    // Widened so that x + w cannot overflow. The rectangle is cut to the header's size, and then
    // one span is added per remaining row.
    const long long left = std::max<long long>(x, 0);
    const long long top = std::max<long long>(y, 0);
    const long long right = std::min<long long>((long long)x + w, img->width);
    const long long bottom = std::min<long long>((long long)y + h, img->height);
    if (right <= left) {
        return;
    }
    for (long long row = top; row < bottom; ++row) {
        into_->add(int(left), int(row), uint32_t(right - left), colour, alpha);
    }
}

DrawingRecord DrawingRecord::Recording::finish() {
    DrawingRecord record;
    // The spans are dropped here too, so the recording is left empty either way.
    if (mixed_) {
        spans_.clear();
        return record;
    }
    record.valid_ = true;
    record.colour_ = colour_;
    // Rows in order, and within a row the spans in drawing order.
    std::stable_sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.y < b.y; });
    RowBuilder row;
    for (size_t first = 0; first < spans_.size();) {
        size_t last = first;
        int left = INT_MAX;
        int right = INT_MIN;
        // After the stable sort the spans of one row are adjacent; the row's extent spans from the
        // leftmost to the rightmost pixel of any of them.
        for (; last < spans_.size() && spans_[last].y == spans_[first].y; ++last) {
            left = std::min(left, spans_[last].x);
            right = std::max(right, int(spans_[last].x + int32_t(spans_[last].count) - 1));
        }
        row.reset(left, right);
        for (size_t i = first; i < last; ++i) {
            for (uint32_t k = 0; k < spans_[i].count; ++k) {
                row.apply(spans_[i].x + int(k), spans_[i].weight);
            }
        }

        // The row's segments and extras start at the current ends of the shared arrays; their
        // counts are set once the row is done.
        Row out{spans_[first].y, uint32_t(record.segments_.size()), 0, uint32_t(record.extras_.size()), 0};
        for (int x = left; x <= right;) {
            if (row.first[size_t(x - left)] == 0) {
                ++x;
                continue;
            }
            if (row.opaqueRun(x, right)) {
                int end = x;
                while (end <= right && row.first[size_t(end - left)] == 32) {
                    ++end;
                }
                record.segments_.push_back({x, uint32_t(end - x), OPAQUE});
                x = end;
                continue;
            }
            // Blended pixels, with the short opaque stretches and gaps among them.
            Segment segment{x, 0, uint32_t(record.weights_.size())};
            // Example: weights 5, 5, 0, 0, 0 followed by eight 32s give a blended segment of five
            // weights (5, 5, 0, 0, 0), because the zeros reach an opaque pixel within kLongRun; an
            // opaque segment of eight follows.
            while (x <= right && !row.opaqueRun(x, right) && !row.gap(x, right)) {
                record.weights_.push_back(row.first[size_t(x - left)]);
                ++segment.count;
                ++x;
            }
            record.segments_.push_back(segment);
        }
        for (const RowBuilder::Later& blend : row.later) {
            // Only blends after the pixel's last opaque write are kept, in drawing order; earlier
            // ones were overwritten.
            if (blend.generation == row.generation[size_t(blend.x - left)]) {
                record.extras_.push_back({blend.x, blend.weight});
            }
        }
        out.segmentCount = uint32_t(record.segments_.size()) - out.firstSegment;
        out.extraCount = uint32_t(record.extras_.size()) - out.firstExtra;
        record.rows_.push_back(out);
        first = last;
    }
    spans_.clear();
    return record;
}

void DrawingRecord::replay(image* target, int dx, int dy, const Bounds& clip) const {
    uint16_t* pixels = gfx_imagePixels(target);
    const size_t width = target->width;
    for (const Row& row : rows_) {
        const int y = row.y + dy;
        if (y < clip.top || y > clip.bottom) {
            continue;
        }
        uint16_t* line = pixels + size_t(y) * width;
        for (uint32_t s = row.firstSegment; s < row.firstSegment + row.segmentCount; ++s) {
            const Segment& segment = segments_[s];
            const int x = segment.x + dx;
            const int from = std::max(x, clip.left);
            const int to = std::min(x + int(segment.count) - 1, clip.right);
            if (from > to) {
                continue;
            }
            const uint32_t n = uint32_t(to - from + 1);
            if (segment.first == OPAQUE) {
                memset16(line + from, colour_, n * 2);
            } else {
                // (from - x) skips the weights of the pixels cut off on the left.
                gfx_blendSpanWeights(line + from, colour_, weights_.data() + segment.first + (from - x), n);
            }
        }
        // Extras come after all of the row's segments, because their blends followed each pixel's
        // first weight.
        for (uint32_t e = row.firstExtra; e < row.firstExtra + row.extraCount; ++e) {
            const int x = extras_[e].x + dx;
            if (x >= clip.left && x <= clip.right) {
                line[x] = gfx_blendWeighted(line[x], colour_, extras_[e].weight);
            }
        }
    }
}

void DrawingRecord::replay(image* target) const {
    replay(target, 0, 0, Bounds{0, 0, int(target->width) - 1, int(target->height) - 1});
}

size_t DrawingRecord::bytes() const {
    // Capacities rather than sizes, since they are what the vectors hold; each weight takes one
    // byte.
    return sizeof(*this) + rows_.capacity() * sizeof(Row) + segments_.capacity() * sizeof(Segment) +
           weights_.capacity() + extras_.capacity() * sizeof(Extra);
}
