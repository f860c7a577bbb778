/*
 * Draws the header's link icon, recoloured from the status function on each draw; nothing is drawn
 * when no function is set or it reports the hidden status.
 */
#include "widgets/bluetooth_indicator.h"

#include <utility>

#include "widgets/header_indicators.h"

BluetoothIndicator::BluetoothIndicator(rect r, const image* icon, std::function<btstatus()> status)
    : PressableGridUIElement<1>(r),
      iconElement(ecpp::makeShared<ecpp::ImageElement>(icon, 0xFFFF)),
      status(std::move(status)) {
    iconElement->bound.x = 0;
    iconElement->bound.y = 16;
    addItem(iconElement);
}

void BluetoothIndicator::draw() {
    if (!status || status() == BTSTATUS_HIDDEN) {
        return;
    }
    iconElement->colour = bluetooth_iconColour(status());
    if (!isHidden()) {
        drawChildren();
    }
}
