#pragma once
// A filled rounded rectangle element. UI thread only.

#include <cstdint>

#include "ecpp/ui_element.h"

namespace ecpp {

class RoundedRect : public UIElement {
public:
    RoundedRect(const rect& r, uint16_t colour, int radius);

    void draw() override;

    uint16_t colour;
    int radius;
    int corners = 15;  // all four
};

// The alpha an element draws with: its opacity times its parent item's.
uint8_t drawingAlpha(const Item& item);

}  // namespace ecpp
