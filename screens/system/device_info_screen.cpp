/*
 * Builds the control-board notice as one inline element, after setting the manager's background to
 * the dark grey with no picture. The element draws two version lines and a wrapped instruction
 * block at fixed offsets from its place (40, 160). The versions come from the constructor.
 */
#include "screens/system/device_info_screen.h"

#include "ecpp/inline_ui_element.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "gfx/text_area.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "widgets/plain_colours.h"

namespace {

constexpr int SECOND_LINE = 120;
constexpr int INSTRUCTIONS_TOP = 260;
constexpr int INSTRUCTIONS_WIDTH = 1200;
constexpr int INSTRUCTIONS_HEIGHT = 540;

}  // namespace

DeviceInfoScreen::DeviceInfoScreen(DornaManager& manager, int boardVersion, int requiredVersion)
    : DornaScreen(manager, SCREEN_DEVICE_INFO.code), boardVersion(boardVersion), requiredVersion(requiredVersion) {
    manager.background = DornaManager::BACKGROUND;
    manager.backgroundImage = nullptr;
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(
        40, 160, [board = boardVersion, required = requiredVersion](int x, int y, uint8_t alpha) {
            image* target = __framebuffer[1];
            gfx_drawTextA(target, WHITE, alpha, font_segoe_12, x, y, versionLine(i18n("Stage3message1"), board).c_str());
            // The second line is 120 below the first, and the instructions start 260 below the
            // top, inside a 1200 by 540 area.
            gfx_drawTextA(target, WHITE, alpha, font_segoe_12, x, y + SECOND_LINE,
                          versionLine(i18n("Stage3message2"), required).c_str());
            textArea_params params{};
            gfx_drawTextAreaA(target, WHITE, alpha, font_segoe_12,
                              rect{int16_t(x), int16_t(y + INSTRUCTIONS_TOP), INSTRUCTIONS_WIDTH, INSTRUCTIONS_HEIGHT},
                              &params, i18n("Stage3message3"));
        }));
}

std::string DeviceInfoScreen::versionLine(const char* label, int version) {
    // A version in tenths: 45 reads "4.5", 50 reads "5.0" and 105 reads "10.5".
    return format::FormatBuffer<1024>::raw("%s %i.%i", label, version / 10, version % 10);
}
