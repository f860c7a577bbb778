#pragma once
// An element of size 0x0 that draws through a callback given its absolute position and its
// drawing alpha. UI thread only.

#include <cstdint>
#include <functional>

#include "ecpp/ui_element.h"

namespace ecpp {

class InlineUIElement : public UIElement {
public:
    InlineUIElement(int x, int y, std::function<void(int x, int y, uint8_t alpha)> fn);

    void draw() override;

    std::function<void(int, int, uint8_t)> fn;
};

}  // namespace ecpp
