#pragma once
// A drawing in one colour kept as what it did to each pixel, so that it can be done again for
// little more than the cost of writing those pixels: no decoding, no measuring, no geometry.
//
// Each pixel keeps the blends towards the colour that reached it, in order, as 5-bit weights
// (32 is opaque); an opaque write replaces what came before it, and blends after it change
// nothing and are dropped. Replayed, each pixel goes through the same steps as in the drawing, so
// the result is the drawing's own to the bit, whatever lay under it: opaque stretches are filled,
// the others are blended with a weight per pixel, and the few pixels that took more than one
// blend take the rest afterwards, in their order.
//
// The drawing algorithms (lines, glyphs) are templates over the blitter, so a drawing is
// recorded by running its algorithm with a Recorder in place of the target's blitter, into a
// Recording that is then compiled. Positions are those the algorithm hands over; replay adds an
// offset and clips to an inclusive rectangle of the target. UI thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/image.h"

class DrawingRecord {
public:
    // Inclusive target rectangle that replay writes in.
    struct Bounds {
        int left;
        int top;
        int right;
        int bottom;
    };

    class Recorder;

    // What a drawing did so far: the runs of pixels its blitter was asked to write, in order. It
    // stands for a plain RGB565 target of width x height (single pixels and rectangles outside
    // are dropped, as the target's blitter drops them) and applies its own alpha to every
    // operation, as the blitters with an alpha of their own do.
    class Recording {
    public:
        Recording(int width, int height, uint8_t alpha = 255);
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

        // Compiles what was recorded; the recording is left empty. A drawing in more than one
        // colour cannot be kept: the record is then empty and not valid().
        DrawingRecord finish();

    private:
        friend class DrawingRecord::Recorder;
        struct Span {
            int32_t y;
            int32_t x;
            uint32_t count;
            uint8_t weight;
        };
        void add(int x, int y, uint32_t count, uint16_t colour, uint8_t alpha);

        image size_;  // a header only: the target's width and height
        uint8_t alpha_;
        uint16_t colour_ = 0;
        bool coloured_ = false;  // colour_ is set
        bool mixed_ = false;     // more than one colour was drawn
        std::vector<Span> spans_;
    };

    // The blitter that records into a Recording: the operations the line and glyph algorithms
    // use, with the blitters' bounds rules (single pixels and rectangles tested, runs not).
    class Recorder {
    public:
        static constexpr bool writesTransparent = false;

        explicit Recorder(Recording* into) : img(&into->size_), into_(into) {}

        void safe(int x, int y, uint16_t colour, uint8_t alpha);
        void safe(int x, int y, uint16_t colour, uint16_t w, uint16_t h, uint8_t alpha);
        void operator()(int x, int y, uint16_t colour, uint32_t count, uint8_t alpha) {
            into_->add(x, y, count, colour, alpha);
        }
        void operator()(int x, int y, uint16_t colour, uint8_t alpha) { safe(x, y, colour, alpha); }

        // What the line algorithm reads of its blitter: the target's size and the origin.
        const image* img;
        int x0 = 0;
        int y0 = 0;

    private:
        Recording* into_;
    };

    DrawingRecord() = default;

    // A finished recording of a drawing in one colour (also one that drew nothing).
    bool valid() const { return valid_; }
    // The memory the record holds, in bytes.
    size_t bytes() const;

    // Does the recorded drawing again with every position moved by (dx, dy), writing only inside
    // `clip`, which must lie inside `target` (a plain RGB565 image).
    void replay(image* target, int dx, int dy, const Bounds& clip) const;
    void replay(image* target) const;

private:
    // `count` pixels from x: opaque (first == OPAQUE) or each blended with its own weight,
    // weights[first + i] (0: left alone).
    struct Segment {
        int32_t x;
        uint32_t count;
        uint32_t first;
    };
    static constexpr uint32_t OPAQUE = UINT32_MAX;
    // A further blend of one pixel, after the segments of its row.
    struct Extra {
        int32_t x;
        uint8_t weight;
    };
    struct Row {
        int32_t y;
        uint32_t firstSegment;
        uint32_t segmentCount;
        uint32_t firstExtra;
        uint32_t extraCount;
    };

    bool valid_ = false;
    uint16_t colour_ = 0;
    std::vector<Row> rows_;
    std::vector<Segment> segments_;
    std::vector<uint8_t> weights_;
    std::vector<Extra> extras_;
};
