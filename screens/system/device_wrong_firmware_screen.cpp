#include "screens/system/device_wrong_firmware_screen.h"

#include "ecpp/inline_ui_element.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "gfx/text_area.h"
#include "host/frame_size.h"
#include "host/frame_handoff.h"
#include "model/screen_codes.h"

DeviceWrongFirmwareScreen::DeviceWrongFirmwareScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_DEVICE_WRONG_FIRMWARE.code) {
    manager.background = DornaManager::BACKGROUND;
    manager.backgroundImage = nullptr;
    // One line from the device's place; our font is wider than the device's, so the words that
    // would run off the screen wrap onto a next line, as far from the right edge as the line is
    // from the left.
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(40, 160, [](int x, int y, uint8_t alpha) {
        textArea_params params{TEXT_ALIGN_LEFT, 0, nullptr, 0, nullptr, false};
        gfx_drawTextAreaA(__framebuffer[1], 0xFFFF, alpha, font_segoe_12,
                          rect{int16_t(x), int16_t(y), uint16_t(frameWidth - 2 * x), uint16_t(frameHeight - y)}, &params,
                          TEXT);
    }));
}
