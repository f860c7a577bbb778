/*
 * Makes one event per call by comparing the pointer with the event kept from the call before.
 * ti_mapToFrame undoes the letterbox, ti_getEventFrom decides contact and type, and ti_getEvent
 * feeds it the display thread's snapshot. A contact runs PRESSED, then HELD on each later call,
 * then one RELEASED at its last position. Once invalidated it stays TI_INVALIDATED until contact
 * ends, which then gives TI_NONE.
 */
#include "host/touch_input.h"

#include <cmath>

#include "gfx/clock.h"
#include "host/frame_size.h"

bool disableMouseInteraction = false;

namespace {

// 4/3 as the renderer holds it (single precision), slightly above 4/3.
constexpr double frameAspect = 1.3333333730697632;

// Starts, and ti_init resets it, with no contact in progress, so the first contact is PRESSED.
ti_event lastEvent{TI_NONE, 0, -1, -1, 0};
bool lastEventValid = false;

bool contactGoesOn(ti_eventType type) {
    return type == TI_PRESSED || type == TI_HELD;
}

}  // namespace

void ti_init() {
    lastEvent = ti_event{TI_NONE, 0, -1, -1, 0};
    lastEventValid = false;
}

bool ti_mapToFrame(int windowWidth, int windowHeight, int windowX, int windowY, int* frameX, int* frameY) {
    if (windowWidth <= 0 || windowHeight <= 0) {
        return false;
    }
    const double w = windowWidth;
    const double h = windowHeight;
    int contentWidth = 0;
    int contentHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    // Narrower than the frame: full width, bars above and below; otherwise full height, bars at
    // the sides. A 1600x900 window gives content 1200x900 at x offset 200, so window x 800 maps to
    // (800 - 200) * 1280 / 1200 = 640; points in the bars map outside the frame, unclipped.
    if (w / h < frameAspect) {
        contentWidth = windowWidth;
        contentHeight = int(std::floor(w / frameAspect));
        offsetY = (windowHeight - contentHeight) / 2;
    } else {
        contentHeight = windowHeight;
        contentWidth = int(std::floor(h * frameAspect));
        offsetX = (windowWidth - contentWidth) / 2;
    }
    if (contentWidth <= 0 || contentHeight <= 0) {
        return false;
    }
    *frameX = int((int64_t(windowX) - offsetX) * frameWidth / contentWidth);
    *frameY = int((int64_t(windowY) - offsetY) * frameHeight / contentHeight);
    return true;
}

void ti_getEventFrom(ti_event* ev, const HostPointerState& pointer) {
    *ev = ti_event{TI_NONE, 0, -1, -1, get_ticks_count()};
    bool contact = false;
    int x = 0;
    int y = 0;
    if (!disableMouseInteraction) {
        bool mapped = true;
        if (pointer.windowExists) {
            mapped = ti_mapToFrame(pointer.windowWidth, pointer.windowHeight, pointer.mouseWindowX,
                                   pointer.mouseWindowY, &x, &y);
        } else {
            x = pointer.mouseWindowX;
            y = pointer.mouseWindowY;
        }
        if (!mapped) {
            // A window without area (minimised, or reported as 0x0) takes no contact.
            contact = false;
        } else if (pointer.touchState != 0) {
            // A finger decides, whatever the mouse buttons; its position is already a fraction
            // of the frame.
            x = int(pointer.touchX * frameWidth);
            y = int(pointer.touchY * frameHeight);
            contact = true;
        } else {
            contact = (pointer.mouseButtons & 1u) != 0;
        }
        if (contact) {
            // Narrowed to the event's 16 bits; a position that ends up at (0,0) counts as no
            // contact.
            x = int16_t(x);
            y = int16_t(y);
            contact = x != 0 || y != 0;
        }
    }
    if (contact) {
        ev->x = int16_t(x);
        ev->y = int16_t(y);
        // An invalidated contact never becomes HELD or RELEASED: when it ends, the event stays
        // TI_NONE.
        if (contactGoesOn(lastEvent.type)) {
            ev->type = TI_HELD;
        } else if (lastEvent.type == TI_INVALIDATED) {
            ev->type = TI_INVALIDATED;
        } else {
            ev->type = TI_PRESSED;
        }
    } else if (contactGoesOn(lastEvent.type)) {
        ev->type = TI_RELEASED;
        ev->x = lastEvent.x;
        ev->y = lastEvent.y;
        ev->tag = lastEvent.tag;
    }
    lastEvent = *ev;
    lastEventValid = ev->type != TI_NONE;
}

void ti_getEvent(ti_event* ev) {
    ti_getEventFrom(ev, host_pointerSnapshot());
}

// Points at the kept event, which the next ti_getEventFrom overwrites.
ti_event* ti_lastEvent() {
    return lastEventValid ? &lastEvent : nullptr;
}

void ti_invalidateLast() {
    lastEvent.type = TI_INVALIDATED;
}
