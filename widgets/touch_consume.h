#pragma once
// A widget that has taken a touch keeps every other element from reacting to it: the turn's
// touch event is marked consumed, and the rest of that contact brings no further held events.
// UI thread only.

#include "host/touch_input.h"

inline void widget_consumeTouch() {
    if (ti_event* last = ti_lastEvent()) {
        last->type = TI_INVALIDATED;
    }
}
