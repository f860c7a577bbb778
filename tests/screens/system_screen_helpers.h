#pragma once
// For the tests of the system screens: a device clock that stands still, and the tile of a
// screen at a grid position.

#include <ctime>
#include <memory>

#include "ecpp/item.h"
#include "widgets/tile.h"

// The tile of type T at grid position (x, y) among the screen's elements, or null.
template <class T = Tile>
std::shared_ptr<T> tileAt(const ecpp::Item& screen, int x, int y) {
    for (const auto& item : screen.items) {
        auto tile = std::dynamic_pointer_cast<T>(item);
        if (tile && tile->getTileRect().x == x && tile->getTileRect().y == y) {
            return tile;
        }
    }
    return nullptr;
}

// A device clock standing at `Seconds` (since 1970, UTC), as a time source of the model's clock.
template <time_t Seconds>
time_t fixedDeviceClock(time_t* out) {
    if (out != nullptr) {
        *out = Seconds;
    }
    return Seconds;
}
