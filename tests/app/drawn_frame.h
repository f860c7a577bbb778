#pragma once
// What a published frame's drawing calls put where, and the texts among them that run into what
// stands beside them. The recorder listens to the graphics library's draw observer and keeps the
// calls that drew into the frame being drawn, frame by frame; the check redraws each text, image
// and line alone, in our font and pictures, to know which pixels it covers, and looks at each
// text against everything else of the frame:
//   - another text: their pixels must not touch (overlap or stand side by side);
//   - a filled shape or an image drawn before it that covers the whole text and a pixel round it
//     is what the text stands on (a tile, a panel, a picture);
//   - any other shape, image or line must not touch the text's pixels (an icon beside it, the
//     edge of a tile it runs past, a panel drawn over it);
//   - the text must not run off the frame, nor past the sides of the area that clips it.
// UI thread only.

#include <string>
#include <vector>

#include "gfx/draw_observer.h"

namespace drawn {

struct Drawing {
    GfxDrawCall call;  // call.text is null: the text is kept in `text`
    std::string text;
};

// Keeps the drawings of each frame published while it lives; one at a time.
class FrameRecorder {
public:
    FrameRecorder();
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // The drawings of the last frame published, in drawing order.
    const std::vector<Drawing>& lastFrame() const { return last_; }
    int framesPublished() const { return frames_; }

private:
    static void onDraw(const GfxDrawCall& call);
    static void onFrame(const image* frame);

    std::vector<Drawing> drawing_;  // of the frame being drawn
    std::vector<Drawing> last_;
    int frames_ = 0;
};

// One text that runs into something: `text` is the text and where it is drawn, `neighbour` what
// it runs into ("text \"...\"", "image NAME at (x, y)", "shape WxH at (x, y)", "line (x1, y1) to
// (x2, y2)", "the frame's edge", "the edge of its area").
struct Overlap {
    std::string text;
    std::string neighbour;
};

// The overlaps of the texts of one frame (`width` x `height`), one per text and neighbour.
std::vector<Overlap> textOverlaps(const std::vector<Drawing>& frame, int width, int height);

}  // namespace drawn
