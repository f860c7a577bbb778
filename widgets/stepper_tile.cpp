/*
 * Builds label-less tiles with a centred icon and gives them a touch handler that steps while
 * held. A held report calls step only when the shared HoldRepeat allows it, and any other report
 * restarts that schedule.
 */
#include "widgets/stepper_tile.h"

#include <utility>

#include "ecpp/object.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "host/touch_input.h"

std::shared_ptr<Tile> stepper_makeTile(const rect& r, const uint16_t* colours, const image* icon,
                                       textAlign_type align) {
    return ecpp::makeShared<Tile>(r, font_segoe_12, 4, colours, "", Tile::IN_TILE_CENTRE, icon, true, font_segoe,
                                  align);
}

void stepper_attachHold(Tile& tile, HoldRepeat& repeat, StepperArea area, std::function<void()> step) {
    tile.onTouch([&tile, &repeat, area, step = std::move(step)](int x, int y, ti_eventType type) {
        // The tile's rectangle is tested in device pixels, a quarter of the frame's.
        if (area == STEPPER_IN_TILE && !tile.coordsInTileRect(x / 4, y / 4)) {
            return;
        }
        if (type != TI_HELD) {
            repeat.restart(get_ticks_count());
            return;
        }
        if (repeat.step(get_ticks_count())) {
            step();
        }
    });
}
