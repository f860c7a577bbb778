#pragma once
// The link indicator of the header bar: the wireless icon, grey, white or blue by the status
// its function reports, or nothing at all for the hidden status. Pressable, but a press does
// nothing. UI thread only.

#include <functional>
#include <memory>

#include "ecpp/image_element.h"
#include "ecpp/pressable.h"
#include "link/link_status.h"

class BluetoothIndicator : public ecpp::PressableGridUIElement<1> {
public:
    // `r` in units of 4 pixels; the icon stands at (0, 16) inside, at its own size.
    BluetoothIndicator(rect r, const image* icon, std::function<btstatus()> status);

    void draw() override;

    std::shared_ptr<ecpp::ImageElement> iconElement;
    std::function<btstatus()> status;
};
