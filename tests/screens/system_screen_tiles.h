#pragma once
// The tile of a screen at a grid position, for the tests of the system screens.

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
