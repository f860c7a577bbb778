#pragma once
// A UI element whose rectangle is given in grid units of 4 x N pixels (N = 1: one pixel of
// the device's 320x240 screen; N = 8: units of 32 pixels). UI thread only.

#include "ecpp/ui_element.h"

namespace ecpp {

template <int N>
class GridUIElement : public UIElement {
public:
    static constexpr int unit = 4 * N;

    explicit GridUIElement(const rect& r) : UIElement(toPixels(r)) {}

    static rect toPixels(const rect& r) {
        return rect{int16_t(r.x * unit), int16_t(r.y * unit), uint16_t(r.w * unit), uint16_t(r.h * unit)};
    }
};

}  // namespace ecpp
