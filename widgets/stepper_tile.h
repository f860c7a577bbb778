#pragma once
// The + and − (or arrow) tiles of the settings screens that change a value while they are held:
// a plain tile with a centred icon and no label, and the touch handler that steps on the held
// reports the screen's hold schedule lets through. A press alone changes nothing; every other
// report (press, release, leaving) starts the schedule over from that moment, so the first held
// report after a new press steps. The tiles of one screen share its schedule. UI thread only.

#include <functional>
#include <memory>

#include "gfx/image.h"
#include "gfx/text_area.h"
#include "widgets/hold_repeat.h"
#include "widgets/tile.h"

// Where a held report must lie to step.
enum StepperArea : int {
    STEPPER_IN_TILE,   // on the tile, its edges included
    STEPPER_ANYWHERE,  // wherever the finger went since it pressed the tile
};

// A tile at `r` (grid units of 32 pixels) showing `icon` in its middle.
std::shared_ptr<Tile> stepper_makeTile(const rect& r, const uint16_t* colours, const image* icon, textAlign_type align);

// Steps with `step` while `tile` is held, on `repeat`'s schedule. `repeat` belongs to the screen
// that owns the tile and outlives it.
void stepper_attachHold(Tile& tile, HoldRepeat& repeat, StepperArea area, std::function<void()> step);
