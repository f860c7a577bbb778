/*
 * Holds the bit rules of the EMG filter and draws the service screen's live panel. The filter
 * helpers rewrite only bits 3-4 and bit 7 of the model's settings byte. servicePanel_draw reads
 * the model each frame and shows either the EMG value with the filter name or the current with the
 * output text.
 */
#include "screens/system/service_panel.h"

#include <bit>

#include "gfx/fonts.h"
#include "gfx/text.h"
#include "gfx/text_area.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/format_emg.h"
#include "i18n/i18n.h"
#include "protocol/device_state.h"
#include "widgets/plain_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr uint16_t BLUE = 0x001F;
constexpr int FILTER_SHIFT = 3;
constexpr uint8_t FILTER_BITS = 0x18;
constexpr uint8_t CHANGED_BIT = 0x80;
constexpr int LIVE_MODE_EMG = 1;
constexpr int VALUE_HEIGHT = 144;
constexpr int UNIT_Y = 40;
constexpr rect SETTING_AREA{600, 0, 600, 480};  // at the panel's y
constexpr int FOOTER_Y = 480;

// A raw filter value of 3 is possible here; service_filterKey names it "Off", like 2.
int filterOf(uint8_t modelByte) { return (modelByte & FILTER_BITS) >> FILTER_SHIFT; }

// `text` right-aligned in `area`.
void drawRight(image* target, const rect& area, uint16_t colour, const trueFont* font, const std::string& text) {
    textArea_params params{};
    params.align = TEXT_ALIGN_RIGHT;
    gfx_drawTextArea(target, colour, font, area, &params, text.c_str());
}

}  // namespace

uint8_t service_filterFromDevice(uint8_t modelByte, uint8_t deviceByte) {
    // Only the device's low two bits are taken. A device byte of 0x06 gives filter 2, so model
    // byte 0x81 becomes 0x91.
    return uint8_t((modelByte & ~FILTER_BITS) | ((deviceByte & 3) << FILTER_SHIFT));
}

uint8_t service_nextFilter(uint8_t modelByte) {
    const uint8_t kept = modelByte & uint8_t(~(FILTER_BITS | CHANGED_BIT));
    // Wide 0x08 becomes 0x80 (narrow, changed), narrow 0x00 becomes 0x88, and off 0x10 becomes
    // 0x80. Bits 0-2 and 5-6 stay as they were.
    return uint8_t(kept | CHANGED_BIT | (filterOf(modelByte) == 0 ? 1 << FILTER_SHIFT : 0));
}

const char* service_filterKey(uint8_t modelByte) {
    switch (filterOf(modelByte)) {
    case 0:
        return "Narrow";
    case 1:
        return "Wide";
    default:
        return "Off";
    }
}

void servicePanel_draw(DornaManager& model, int x, int y) {
    image* target = __framebuffer[1];
    // Only y follows the panel; the setting text keeps its fixed x of 600.
    const rect setting{SETTING_AREA.x, int16_t(y), SETTING_AREA.w, SETTING_AREA.h};
    if (model.liveMode == LIVE_MODE_EMG) {
        drawRight(target, rect{int16_t(x), int16_t(y), 340, VALUE_HEIGHT}, BLUE, font_segoe_33b,
                  formatEmg(model.liveEmg(0), false, false));
        gfx_drawText(target, BLUE, config_main_screen_font_big, x + 344, y + UNIT_Y, "\u00b5V");
        // The settings bitfield is read as its raw byte to get at the filter bits.
        const uint8_t settings = std::bit_cast<uint8_t>(model.emgSettings);
        drawRight(target, setting, WHITE, config_main_screen_font_big,
                  format::FormatBuffer<1024>::string(i18n(service_filterKey(settings)), " EMG filter"));
    } else {
        const std::string current = format::FormatBuffer<12>::string(int(model.liveCurrent(0)));
        model.stop_block_timer();
        drawRight(target, rect{int16_t(x), int16_t(y), 308, VALUE_HEIGHT}, RED, font_segoe_33b, current);
        gfx_drawText(target, RED, config_main_screen_font_big, x + 304, y + UNIT_Y, "mA");
        // Bit 0 of the device's trip-off flags shows the warning under the current.
        if (kqdev.tripOffFlags & 1) {
            gfx_drawText(target, RED, config_main_screen_font_big, x + 60, y + 160, "TRIP OFF");
        }
        drawRight(target, setting, WHITE, config_main_screen_font_big, SERVICE_OUTPUT_TEXT);
    }
    // The footer label is drawn in both modes, 480 pixels below the panel's top.
    gfx_drawText(target, WHITE, config_main_screen_font_big, x, y + FOOTER_Y, "Service Screen");
}
