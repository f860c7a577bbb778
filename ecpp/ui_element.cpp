/*
 * Runs a fade as a time-driven animation. fade records the start time, the starting opacity and a
 * slide distance. stepFade, called at the start of every processEvents, recomputes opacity and
 * horizontal offset from the clock until the duration has passed.
 */
#include "ecpp/ui_element.h"

#include "gfx/clock.h"

namespace ecpp {

UIElement::UIElement(const rect& r) : base(r) {
    bound = r;
}

void UIElement::onAdded() {
    // The position at the time of adding becomes the resting position that fades return to.
    base.x = bound.x;
    base.y = bound.y;
    Item::onAdded();
}

void UIElement::fade(bool in, unsigned short ms) {
    if (in) {
        bound.x = base.x;
    }
    fadeDuration = ms;
    fadeFrom = opacity;
    fadingIn = in;
    fadeStart = get_ticks_count();
    if (in) {
        const int width = bound.w != 0 ? bound.w : 320;
        // For example, base.x 100 and width 80 give a slide of (100 % 80) / 16 = 1 pixel.
        slide = (base.x % width) / 16;
    } else {
        slide = 10;
    }
    Item::fade(in, ms);
}

void UIElement::stepFade() {
    if (fadeDuration == 0) {
        return;
    }
    const uint32_t now = get_ticks_count();
    const uint32_t elapsed = now - fadeStart;
    const uint32_t end = fadeStart + fadeDuration;
    int level = fullOpacity;
    int offset = 0;
    if (elapsed <= fadeDuration) {
        level = int(elapsed * fullOpacity / fadeDuration);
        // Signed: an element left of the frame's origin slides by a negative distance.
        offset = int(int64_t(end - now) * slide / fadeDuration);
    }
    if (!fadingIn) {
        level = (255 - level) * fadeFrom / 255;
        offset -= slide;
    }
    opacity = uint8_t(level);
    bound.x = int16_t(base.x + offset);
    if (int32_t(now - end) > 0) {
        fadeDuration = 0;
    }
}

bool UIElement::processEvents() {
    stepFade();
    return Item::processEvents();
}

}  // namespace ecpp
