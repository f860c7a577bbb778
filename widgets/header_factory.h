#pragma once
// The one routine through which screens build their header bar: the model's battery level,
// charging and SD-card flags, the device's lock byte, the full-width bar rectangle, the back
// arrow, the header font and the usual title offset. The few screens whose bar differs (no back
// arrow, another font or offset, their own lock flag) pass what differs. The screen adds the bar
// with addUiElement and keeps it. UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/header_element.h"

// The bar's rectangle in its 4-pixel units: the whole top 640 x 128 pixels.
constexpr rect HEADER_RECT{0, 0, 160, 32};
constexpr int HEADER_TITLE_OFFSET = 10;

std::shared_ptr<HeaderElement> header_create(DornaManager& manager, const std::string& title);

std::shared_ptr<HeaderElement> header_create(DornaManager& manager, const std::string& title, const image* icon,
                                             const trueFont* font, int titleOffset, bool locked);
