#include "tests/app/drawn_frame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/line.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"

namespace drawn {

namespace {

FrameRecorder* recording = nullptr;

// Inclusive; empty when x1 < x0 or y1 < y0.
struct Box {
    int x0 = 0;
    int y0 = 0;
    int x1 = -1;
    int y1 = -1;

    bool empty() const { return x1 < x0 || y1 < y0; }
    bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Box meet(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Box grown(const Box& b, int by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

Box boxOf(const rect& r) { return {r.x, r.y, r.x + int(r.w) - 1, r.y + int(r.h) - 1}; }

// The pixels a drawing covers in the frame: a bitmap over `box`, or, without one, `shape` with
// its corners rounded by `radius`, as far as it lies in `box`.
struct Cover {
    Box box;
    std::vector<uint8_t> bits;
    Box shape;
    int radius = 0;

    bool at(int x, int y) const {
        if (!box.holds(x, y)) {
            return false;
        }
        if (!bits.empty()) {
            return bits[size_t(y - box.y0) * size_t(box.x1 - box.x0 + 1) + size_t(x - box.x0)] != 0;
        }
        // A corner's pixels lie within the radius of its quarter disc's centre.
        const int cx = x < shape.x0 + radius ? shape.x0 + radius : x > shape.x1 - radius ? shape.x1 - radius : x;
        const int cy = y < shape.y0 + radius ? shape.y0 + radius : y > shape.y1 - radius ? shape.y1 - radius : y;
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    }
};

struct ImageDeleter {
    void operator()(image* img) const { gfx_destroyImage(img); }
};
using Scratch = std::unique_ptr<image, ImageDeleter>;

Scratch scratch(int w, int h, uint16_t paper) {
    Scratch img(gfx_createImage(std::max(w, 1), std::max(h, 1)));
    if (img && paper != 0) {
        std::fill_n(gfx_imagePixels(img.get()), size_t(img->width) * img->height, paper);
    }
    return img;
}

// The pixels where `dark` (drawn on black) is not black or `light` (drawn on white, may be null)
// is not white, the scratches' top-left placed at (ox, oy), kept within `limit`; `all` gets the
// box of every such pixel, kept or not.
Cover coverOf(const image* dark, const image* light, int ox, int oy, const Box& limit, Box* all = nullptr) {
    Box inked{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    const uint16_t* d = gfx_imagePixels(dark);
    const uint16_t* l = light != nullptr ? gfx_imagePixels(light) : nullptr;
    const int w = dark->width;
    const int h = dark->height;
    auto covered = [&](int i, int j) {
        const size_t k = size_t(j) * size_t(w) + size_t(i);
        return d[k] != 0x0000 || (l != nullptr && l[k] != 0xFFFF);
    };
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (covered(i, j)) {
                inked = {std::min(inked.x0, ox + i), std::min(inked.y0, oy + j), std::max(inked.x1, ox + i),
                         std::max(inked.y1, oy + j)};
            }
        }
    }
    if (all != nullptr) {
        *all = inked;
    }
    Cover cover;
    cover.box = meet(inked, limit);
    if (cover.box.empty()) {
        cover.box = Box{};
        return cover;
    }
    const int bw = cover.box.x1 - cover.box.x0 + 1;
    cover.bits.assign(size_t(bw) * size_t(cover.box.y1 - cover.box.y0 + 1), 0);
    for (int y = cover.box.y0; y <= cover.box.y1; ++y) {
        for (int x = cover.box.x0; x <= cover.box.x1; ++x) {
            cover.bits[size_t(y - cover.box.y0) * size_t(bw) + size_t(x - cover.box.x0)] = covered(x - ox, y - oy);
        }
    }
    return cover;
}

// A text in white on black, alone: where its glyphs leave any ink.
Cover textCover(const GfxDrawCall& c, const Box& limit, Box* unclipped) {
    int width = 0;
    gfx_sizeText(c.font, &width, nullptr, c.text);
    const int pad = int(c.font->lineHeight) + int(c.font->height);
    Scratch dark = scratch(width + 2 * pad, int(c.font->lineHeight) + 2 * pad, 0x0000);
    gfx_drawTextA(dark.get(), 0xFFFF, 255, c.font, pad, pad, c.text);
    return coverOf(dark.get(), nullptr, c.x - pad, c.y - pad, limit, unclipped);
}

// An image's rectangle alone, on black and on white: every pixel it changes on either.
Cover imageCover(const GfxDrawCall& c, const Box& limit) {
    Scratch dark = scratch(c.w, c.h, 0x0000);
    Scratch light = scratch(c.w, c.h, 0xFFFF);
    const auto sx2 = uint16_t(c.sx + c.w - 1);
    const auto sy2 = uint16_t(c.sy + c.h - 1);
    if (c.masked) {
        gfx_blitSource_masked_alpha(c.source, 0, 0, dark.get(), uint16_t(c.sx), uint16_t(c.sy), sx2, sy2, 0xFFFF, 255);
        gfx_blitSource_masked_alpha(c.source, 0, 0, light.get(), uint16_t(c.sx), uint16_t(c.sy), sx2, sy2, 0x0000, 255);
    } else {
        gfx_blitSource_alpha(c.source, 0, 0, dark.get(), uint16_t(c.sx), uint16_t(c.sy), sx2, sy2, 255);
        gfx_blitSource_alpha(c.source, 0, 0, light.get(), uint16_t(c.sx), uint16_t(c.sy), sx2, sy2, 255);
    }
    return coverOf(dark.get(), light.get(), c.x, c.y, limit);
}

Cover lineCover(const GfxDrawCall& c, const Box& limit) {
    // Room all round, so that the line's ends keep their places (ends near the top are moved).
    const int pad = c.width + 4;
    const int ox = std::min(c.x, c.x2) - pad;
    const int oy = std::min(c.y, c.y2) - pad;
    Scratch dark = scratch(std::abs(c.x2 - c.x) + 1 + 2 * pad, std::abs(c.y2 - c.y) + 1 + 2 * pad, 0x0000);
    gfx_drawAAline(dark.get(), c.x - ox, c.y - oy, c.x2 - ox, c.y2 - oy, 0xFFFF, c.width);
    return coverOf(dark.get(), nullptr, ox, oy, limit);
}

Cover shapeCover(const GfxDrawCall& c, const Box& limit) {
    Cover cover;
    cover.shape = {c.x, c.y, c.x + c.w - 1, c.y + c.h - 1};
    cover.radius = std::clamp(c.radius, 0, std::max(0, std::min(c.w, c.h) / 2));
    cover.box = meet(cover.shape, limit);
    if (cover.box.empty()) {
        cover.box = Box{};
    }
    return cover;
}

std::string at(int x, int y) { return " at (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string describe(const Drawing& d) {
    const GfxDrawCall& c = d.call;
    switch (c.kind) {
    case GfxDrawKind::TEXT:
        return "\"" + d.text + "\"" + at(c.x, c.y);
    case GfxDrawKind::IMAGE:
        for (size_t i = 0; i < gfx_builtinImageCount; ++i) {
            if (gfx_builtinImages[i].img == c.source) {
                return std::string("image ") + gfx_builtinImages[i].name + at(c.x, c.y);
            }
        }
        return "picture " + std::to_string(c.w) + "x" + std::to_string(c.h) + at(c.x, c.y);
    case GfxDrawKind::SHAPE:
        return "shape " + std::to_string(c.w) + "x" + std::to_string(c.h) + at(c.x, c.y);
    case GfxDrawKind::LINE:
        return "line (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") to (" + std::to_string(c.x2) + ", " +
               std::to_string(c.y2) + ")";
    }
    return "";
}

// Whether a pixel of `a` is on or next to (eight ways) a pixel of `b`.
bool touch(const Cover& a, const Cover& b) {
    const Box area = meet(a.box, grown(b.box, 1));
    for (int y = area.y0; y <= area.y1; ++y) {
        for (int x = area.x0; x <= area.x1; ++x) {
            if (!a.at(x, y)) {
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (b.at(x + dx, y + dy)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

bool coversAll(const Cover& c, const Box& area) {
    for (int y = area.y0; y <= area.y1; ++y) {
        for (int x = area.x0; x <= area.x1; ++x) {
            if (!c.at(x, y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

FrameRecorder::FrameRecorder() {
    recording = this;
    gfx_setDrawObserver(onDraw);
    host_setFrameObserver(onFrame);
}

FrameRecorder::~FrameRecorder() {
    gfx_setDrawObserver(nullptr);
    host_setFrameObserver(nullptr);
    recording = nullptr;
}

void FrameRecorder::onDraw(const GfxDrawCall& call) {
    if (recording == nullptr || call.target != __framebuffer[1]) {
        return;
    }
    Drawing d{call, call.text != nullptr ? std::string(call.text) : std::string()};
    d.call.text = nullptr;  // the call's own text is gone once the call returns
    recording->drawing_.push_back(std::move(d));
}

void FrameRecorder::onFrame(const image*) {
    if (recording == nullptr) {
        return;
    }
    recording->last_ = std::move(recording->drawing_);
    recording->drawing_.clear();
    ++recording->frames_;
}

std::vector<Overlap> textOverlaps(const std::vector<Drawing>& frame, int width, int height) {
    const Box screen{0, 0, width - 1, height - 1};
    std::vector<Cover> covers(frame.size());
    std::vector<Box> unclipped(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) {
        GfxDrawCall c = frame[i].call;
        c.text = frame[i].text.c_str();
        if (c.alpha == 0) {
            continue;  // draws nothing
        }
        const Box limit = c.clipped ? meet(screen, boxOf(c.clip)) : screen;
        switch (c.kind) {
        case GfxDrawKind::TEXT: covers[i] = textCover(c, limit, &unclipped[i]); break;
        case GfxDrawKind::IMAGE: covers[i] = imageCover(c, limit); break;
        case GfxDrawKind::SHAPE: covers[i] = shapeCover(c, limit); break;
        case GfxDrawKind::LINE: covers[i] = lineCover(c, limit); break;
        }
    }

    // The latest opaque drawing before `i` that covers `area` whole: what lies under it there
    // hides whatever was drawn before it; -1 when there is none.
    auto groundOf = [&](size_t i, const Box& area) {
        for (size_t k = i; k-- > 0;) {
            const GfxDrawCall& g = frame[k].call;
            if ((g.kind == GfxDrawKind::SHAPE || g.kind == GfxDrawKind::IMAGE) && g.alpha == 255 &&
                !covers[k].box.empty() && coversAll(covers[k], area)) {
                return int(k);
            }
        }
        return -1;
    };
    // A shape in the colour of the opaque shape under it shows no edge.
    auto unseen = [&](size_t j) {
        const GfxDrawCall& s = frame[j].call;
        if (s.kind != GfxDrawKind::SHAPE || s.alpha != 255) {
            return false;
        }
        const int g = groundOf(j, covers[j].box);
        return g >= 0 && frame[size_t(g)].call.kind == GfxDrawKind::SHAPE && frame[size_t(g)].call.colour == s.colour;
    };
    // A text drawn twice in the same place, or the pieces of one word that a text area draws one
    // after the other (it breaks around "/"), are one text.
    auto oneText = [&](size_t i, size_t j) {
        const GfxDrawCall& a = frame[i].call;
        const GfxDrawCall& b = frame[j].call;
        if (b.kind != GfxDrawKind::TEXT || a.font != b.font || a.y != b.y) {
            return false;
        }
        int aWidth = 0;
        int bWidth = 0;
        gfx_sizeText(a.font, &aWidth, nullptr, frame[i].text.c_str());
        gfx_sizeText(b.font, &bWidth, nullptr, frame[j].text.c_str());
        return (a.x == b.x && frame[i].text == frame[j].text) || b.x == a.x + aWidth || a.x == b.x + bWidth;
    };

    std::vector<Overlap> overlaps;
    for (size_t i = 0; i < frame.size(); ++i) {
        const GfxDrawCall& t = frame[i].call;
        if (t.kind != GfxDrawKind::TEXT || t.alpha == 0 || unclipped[i].empty()) {
            continue;
        }
        const std::string text = describe(frame[i]);
        const Box& ink = unclipped[i];
        if (covers[i].box.empty()) {
            continue;  // wholly outside the frame or its area: not shown
        }
        if (ink.x0 < 0 || ink.y0 < 0 || ink.x1 >= width || ink.y1 >= height) {
            overlaps.push_back({text, "the frame's edge"});
        }
        if (t.clipped && (ink.x0 < t.clip.x || ink.x1 >= t.clip.x + int(t.clip.w))) {
            overlaps.push_back({text, "the edge of its area"});
        }
        const Box around = grown(covers[i].box, 1);
        const int ground = groundOf(i, meet(around, screen));
        for (size_t j = 0; j < frame.size(); ++j) {
            const GfxDrawKind kind = frame[j].call.kind;
            if (j == i || int(j) < ground || covers[j].box.empty() || meet(around, covers[j].box).empty()) {
                continue;
            }
            if (kind == GfxDrawKind::TEXT && (j < i || oneText(i, j))) {
                continue;  // the pair is looked at from the earlier text
            }
            if (kind != GfxDrawKind::TEXT && kind != GfxDrawKind::LINE && j < i &&
                coversAll(covers[j], meet(around, screen))) {
                continue;  // what the text stands on
            }
            if (unseen(j)) {
                continue;
            }
            if (touch(covers[i], covers[j])) {
                overlaps.push_back({text, describe(frame[j])});
            }
        }
    }
    return overlaps;
}

}  // namespace drawn
