#include "screens/system/device_wrong_firmware_screen.h"

#include "ecpp/inline_ui_element.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "model/screen_codes.h"

DeviceWrongFirmwareScreen::DeviceWrongFirmwareScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_DEVICE_WRONG_FIRMWARE.code) {
    manager.background = DornaManager::BACKGROUND;
    manager.backgroundImage = nullptr;
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(40, 160, [](int x, int y, uint8_t alpha) {
        gfx_drawTextA(__framebuffer[1], 0xFFFF, alpha, font_segoe_12, x, y, TEXT);
    }));
}
