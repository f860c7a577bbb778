/*
 * Draws the preset/custom switch into the back frame from its `custom` flag alone: a track
 * coloured by position, a knob at the left for preset and 112 pixels to the right for custom, a
 * chevron pointing the other way, and the upper-cased label of the current position.
 */
#include "widgets/preset_custom_button.h"

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "host/frame_handoff.h"
#include "i18n/i18n.h"
#include "i18n/string_utils.h"

namespace {

constexpr uint16_t TRACK_PRESET = 0x247D;
constexpr uint16_t TRACK_CUSTOM = 0x8A57;
constexpr uint16_t KNOB = 0x8410;
constexpr uint16_t OUTLINE = 0xC618;
constexpr int PRESET_OUTLINE_WIDTH = 4;
constexpr int CORNER_RADIUS = 32;

}  // namespace

PresetCustomButton::PresetCustomButton(DornaManager& manager, rect r)
    : Pressable<ecpp::UIElement>(r),
      manager(manager),
      labels{stringutils::str_toupper(i18n("Preset")), stringutils::str_toupper(i18n("Custom"))} {
    const rect at = absBound();
    // Fixed from the absolute position at construction, while the knob, chevron and label take
    // absBound on every draw.
    trackRect = rect{at.x, at.y, 280, 120};
}

void PresetCustomButton::draw() {
    image* target = __framebuffer[1];
    const rect at = absBound();
    const int k = custom ? 1 : 0;
    gfx_drawRoundedRectWithOutline(target, custom ? TRACK_CUSTOM : TRACK_PRESET, OUTLINE, PRESET_OUTLINE_WIDTH, trackRect,
                                   CORNER_RADIUS, GFX_CORNERS_ALL, 255);
    // The 168-wide knob at offset 112 ends at 280, the track's right edge, so in custom it fills
    // the right side.
    gfx_drawRoundedRectWithOutline(target, KNOB, OUTLINE, PRESET_OUTLINE_WIDTH, rect{int16_t(at.x + 112 * k), at.y, 168, 120},
                                   CORNER_RADIUS, GFX_CORNERS_ALL, 255);
    if (custom) {
        gfx_blit_masked_alpha(image_icon_chevron_left24, at.x + 148, at.y + 16, target, 0xFFFF, 255);
    } else {
        gfx_blit_masked_alpha(image_icon_chevron_right24, at.x + 48, at.y + 16, target, 0xFFFF, 255);
    }
    textParams.align = custom ? TEXT_ALIGN_LEFT : TEXT_ALIGN_RIGHT;
    gfx_drawTextAreaA(target, 0xFFFF, ecpp::drawingAlpha(*this), font_segoe_10,
                      rect{at.x, int16_t(at.y - 44), 280, 120}, &textParams, labels[k].c_str());
}
