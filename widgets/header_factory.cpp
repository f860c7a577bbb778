/*
 * Builds header bars bound to a DornaManager. The short form adds the configured icon and font,
 * HEADER_TITLE_OFFSET and the lock byte as it reads now.
 */
#include "widgets/header_factory.h"

#include "protocol/device_state.h"
#include "widgets/ui_config.h"

std::shared_ptr<HeaderElement> header_create(DornaManager& manager, const std::string& title) {
    return header_create(manager, title, config_header_default_icon, config_header_default_font,
                         HEADER_TITLE_OFFSET, kqdev.deviceLocked != 0);
}

std::shared_ptr<HeaderElement> header_create(DornaManager& manager, const std::string& title, const image* icon,
                                             const trueFont* font, int titleOffset, bool locked) {
    // Battery and charging go by reference and follow the manager; the SD flag is copied.
    return ecpp::makeShared<HeaderElement>(manager.batteryLevel, manager.charging, manager.sdCardPresent, locked,
                                           title, HEADER_RECT, icon, font, titleOffset);
}
