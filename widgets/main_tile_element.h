#pragma once
// The preset panel of the clinician lock screen: one tile per enabled preset programme set
// (the sets of modes 0, 2 and 3), each with the set's icon and how many of its programmes are in
// the lock set out of all of them. Touching a tile's column opens the programme selection of its
// set. The counts are read from the model on every draw; which sets are shown is fixed when the
// panel is built. UI thread only.

#include <array>
#include <cstdint>

#include "ecpp/ui_element.h"
#include "gfx/image.h"
#include "model/dorna_manager.h"

// The programme modes of the three preset sets, in tile order.
inline constexpr std::array<int, 3> MAIN_TILE_SET_MODES = {0, 2, 3};

class MainTileElement2 : public ecpp::UIElement {
public:
    static constexpr int SET_COUNT = 3;

    // `r` in frame pixels; the lock screen places the panel at {16, 208, 736, 480}.
    MainTileElement2(DornaManager& manager, rect r);

    void draw() override;

    // A press at (x, y) relative to the panel: opens the set whose column holds it (edges
    // included).
    void parser(int x, int y);
    // Opens the programme selection of shown tile k.
    void switchEntry(int k);

    DornaManager& manager;
    std::array<rect, SET_COUNT> tileRects{};
    std::array<rect, SET_COUNT> touchRects{};
    std::array<int, SET_COUNT> lockedCount{};
    std::array<int, SET_COUNT> totalCount{};
    std::array<int, SET_COUNT> tileMode{};  // the set of each shown tile: 0, 1 or 2
    int tileCount = 0;
    int outlineUnits = 1;
    int radiusUnits = 8;
    uint8_t alpha = 255;
};

// The registry name of the programme selection of set 0, 1 or 2; nullptr for any other.
const char* mainTile_selectionScreen(int set);
// The icon of set 0, 1 or 2 in this build; nullptr for any other.
const image* mainTile_setIcon(int set);
