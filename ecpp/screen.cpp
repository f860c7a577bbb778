/*
 * Builds a page sized to the back buffer, or to the host frame size while no buffer exists. It
 * wires its ScreenIn and ScreenOut events to set or clear the active flag and start 250 ms fades
 * on every child. When drawn, it frames one child with a focus frame and then draws its children.
 * The manager triggers these events when it switches screens.
 */
#include "ecpp/screen.h"

#include <cstdio>

#include "gfx/blend.h"
#include "gfx/fill.h"
#include "host/frame_handoff.h"
#include "host/frame_size.h"

namespace ecpp {

Screen::Screen(ScreenManager& manager) : manager(manager) {
    const image* target = __framebuffer[1];
    bound = rect{0, 0, target != nullptr ? target->width : uint16_t(frameWidth),
                 target != nullptr ? target->height : uint16_t(frameHeight)};
    // Said by the first screen only: a disconnected mirror builds two screens every turn.
    [[maybe_unused]] static const bool announced =
        (std::printf("%s: debug_extmem not implemented\n", "Screen"), true);
    onScreenOut([this] {
        flags &= uint8_t(~ItemFlags::active);
        for (const Item::Ptr& child : itemsSnapshot()) {
            child->fade(false, 250);
        }
    });
    onScreenIn([this] {
        flags |= ItemFlags::active;
        for (const Item::Ptr& child : itemsSnapshot()) {
            child->fade(true, 250);
        }
    });
}

Screen::~Screen() {
    // Clears the handler lists reached through both event bases, whose lambdas capture this
    // screen.
    ScreenEvents::ScreenInEventEmitterTpl<>::handlers.clear();
    ScreenEvents::ScreenOutEventEmitterTpl<>::handlers.clear();
}

void Screen::drawFocusFrame() {
    if (focus < 0 || size_t(focus) >= items.size()) {
        return;
    }
    image* target = __framebuffer[1];
    if (target == nullptr) {
        return;
    }
    const Item::Ptr& child = *std::next(items.begin(), focus);
    const rect r = child->absBound();
    const int ax = r.x;
    const int ay = r.y;
    const int w = r.w;
    const int h = r.h;
    const uint8_t parentOpacity = child->parentItem != nullptr ? child->parentItem->opacity : 255;
    // The frame uses the framed child's own drawing alpha, so it fades together with that child.
    const uint8_t a = gfx_alphaProduct(child->opacity, parentOpacity);
    // Top, bottom, left and right bars, each two pixels across, lie from three to two pixels
    // outside the child's edges; the bottom and right bars give their corners in reverse order.
    gfx_fillColorA(target, ax - 3, ay - 3, ax + w + 2, ay - 2, 0xFFFF, a);
    gfx_fillColorA(target, ax - 3, ay + h + 2, ax + w + 2, ay + h + 1, 0xFFFF, a);
    gfx_fillColorA(target, ax - 3, ay - 1, ax - 2, ay + h, 0xFFFF, a);
    gfx_fillColorA(target, ax + w + 2, ay - 1, ax + w + 1, ay + h, 0xFFFF, a);
}

void Screen::draw() {
    if (items.empty()) {
        return;
    }
    // The frame comes first, so the children paint over it where they overlap, and it is drawn
    // even when the screen itself is hidden.
    drawFocusFrame();
    if (!isHidden()) {
        drawChildren();
    }
}

}  // namespace ecpp
