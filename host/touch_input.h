#pragma once
// Touch input: one touch event per main-loop turn, made from the pointer snapshot that the
// display thread publishes (mouse or finger), mapped onto the 1280x960 frame.
//
// Threads: everything here belongs to the UI thread (the last event, disableMouseInteraction).
// The pointer state itself is only read, as a copy, through host_pointerSnapshot().

#include <cstdint>

#include "host/window_events.h"

enum ti_eventType : int32_t {
    TI_NONE = 0,
    TI_PRESSED = 1,
    TI_RELEASED = 2,
    TI_HELD = 3,
    TI_OUT = 4,  // only raised by items that track touches outside themselves
    TI_INVALIDATED = 6,
};

struct ti_event {
    ti_eventType type;
    int32_t tag;  // touch-region tag; no regions are registered, so always 0
    int16_t x;    // frame position, -1 when the type is TI_NONE
    int16_t y;
    uint32_t timestamp;  // get_ticks_count() when the event was made
};

// While true, the pointer is ignored: a contact in progress ends with a release.
extern bool disableMouseInteraction;

// Forgets the last event (no contact in progress).
void ti_init();
// Fills *ev for this turn from the latest pointer snapshot and keeps it as the last event.
void ti_getEvent(ti_event* ev);
// The same from a given pointer state (the snapshot ti_getEvent reads).
void ti_getEventFrom(ti_event* ev, const HostPointerState& pointer);
// The last event, or null when it had type TI_NONE. Callers may mark it TI_INVALIDATED.
ti_event* ti_lastEvent();
// Turns the rest of the running contact into TI_INVALIDATED events, without a release.
void ti_invalidateLast();

// Maps a pointer position in window pixels onto the frame, undoing the renderer's letterbox.
// False when the window has no area to map from.
bool ti_mapToFrame(int windowWidth, int windowHeight, int windowX, int windowY, int* frameX, int* frameY);
