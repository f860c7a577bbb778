/*
 * Draws a rounded button in one colour, or in two colours meeting on a diagonal, darkened while
 * held, with a centred label and an optional icon. draw insets the bound, picks the colours and
 * hands the rectangle to drawTwoColour or the rounded-rect call, then to drawLabel. drawLabel lays
 * out its text through labelFor, which keeps one text area in `label` that the destructor frees.
 */
#include "widgets/button.h"

#include <algorithm>

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/rounded_rect.h"
#include "host/frame_handoff.h"
#include "widgets/colour_darken.h"
#include "widgets/plain_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr int BUTTON_LABEL_LINE_SKIP = 90;  // percent

// The tag "\R" turns the rest of a label red.
void redTag(wchar_t tag, textArea_dynamicContext* context) {
    if (tag == L'R') {
        context->colour = RED;
    }
}

}  // namespace

uint8_t button_fitRadius(uint8_t radius, int width) {
    // Example: radius 40 and width 60 gives 40 >= 30, so 20, and then 20 < 30 stops the loop. For
    // width 1 or 0, width / 2 is 0, so the loop runs until the radius is 0.
    while (radius != 0 && radius >= width / 2) {
        radius = uint8_t(radius / 2);
    }
    return radius;
}

Button::Button(rect r, uint16_t colour, uint8_t radius, const image* icon, uint16_t iconColour)
    : Button(std::string(), r, colour, radius, icon, iconColour) {}

Button::Button(rect r, uint16_t colour, uint16_t secondColour, uint8_t radius)
    : Button(std::string(), r, colour, secondColour, radius) {}

Button::Button(const std::string& text, rect r, uint16_t colour, uint8_t radius, const image* icon,
               uint16_t iconColour)
    : Pressable<ecpp::UIElement>(r),
      colour(colour),
      text(text),
      radius(radius),
      icon(icon),
      iconColour(iconColour),
      font(config_main_screen_font_big) {}

Button::Button(const std::string& text, rect r, uint16_t colour, uint16_t secondColour, uint8_t radius)
    : Pressable<ecpp::UIElement>(r),
      colour(colour),
      secondColour(secondColour),
      twoColour(true),
      text(text),
      radius(radius),
      font(config_main_screen_font_big) {}

Button::~Button() {
    gfx_textArea_destroy(label);
}

void Button::draw() {
    const rect at = absBound();
    // A button lying wholly left of x 0, or starting right of x 1280, is not drawn at all.
    if (at.x > 1280 || at.x + at.w < 0) {
        return;
    }
    radius = button_fitRadius(radius, at.w);
    image* target = __framebuffer[1];
    const rect r{int16_t(at.x + inset), int16_t(at.y + inset), uint16_t(std::max(0, at.w - 2 * inset)),
                 uint16_t(std::max(0, at.h - 2 * inset))};
    const uint8_t alpha = ecpp::drawingAlpha(*this);
    const uint16_t first = holding ? widget_darken(colour) : colour;
    const uint16_t second = holding ? widget_darken(secondColour) : secondColour;
    if (twoColour) {
        drawTwoColour(target, r, first, second, alpha);
    } else {
        gfx_drawRoundedRect(target, first, r, radius, GFX_CORNERS_ALL, alpha);
    }
    drawLabel(target, r, alpha);
}

void Button::drawTwoColour(image* target, rect r, uint16_t left, uint16_t right, uint8_t alpha) const {
    // The rectangle is split into three columns. An r.w of 91 gives w 30, so the columns are 30,
    // 30 and 31 pixels wide, and only the outer two get rounded corners.
    const int w = r.w / 3;
    gfx_drawRoundedRect(target, left, rect{r.x, r.y, uint16_t(w), r.h}, radius,
                        GFX_CORNER_TOP_LEFT | GFX_CORNER_BOTTOM_LEFT, alpha);
    // The diagonal runs through the centre: up and left of it the first colour.
    const int centre = r.x + r.w / 2 + r.y + r.h / 2;
    // The middle column is square and is coloured pixel by pixel by the function. For r {0, 0, 90,
    // 60}, centre is 45 + 30 = 75, so pixel (40, 20) takes the left colour and pixel (50, 30) the
    // right one.
    gfx_drawRoundedRect(target, left, rect{int16_t(r.x + w), r.y, uint16_t(w), r.h}, 0, GFX_CORNERS_ALL, alpha,
                        [centre, left, right](int x, int y, uint16_t) { return x + y < centre ? left : right; });
    // The right column takes what the division by three leaves over, so no column of the
    // rectangle stays unpainted.
    gfx_drawRoundedRect(target, right, rect{int16_t(r.x + 2 * w), r.y, uint16_t(r.w - 2 * w), r.h}, radius,
                        GFX_CORNER_TOP_RIGHT | GFX_CORNER_BOTTOM_RIGHT, alpha);
}

StandaloneTextArea& Button::labelFor(rect area) {
    // Only the first call creates the area. Later calls set the text and the colour only when they
    // changed, and always set the font and the area.
    if (!label) {
        label = gfx_textArea_create(area, font, textColour, text.c_str());
        label->setFontForTag(redTag);
        label->setAlign(TEXT_ALIGN_CENTER);
        label->setLineSkipPercent(BUTTON_LABEL_LINE_SKIP);
        labelColour = textColour;
    }
    if (label->text() != text) {
        label->setText(text);
    }
    label->setFont(font);
    if (labelColour != textColour) {
        label->setFontColor(textColour);
        labelColour = textColour;
    }
    label->setArea(area);
    return *label;
}

void Button::drawLabel(image* target, rect r, uint8_t alpha) {
    if (iconOnly) {
        if (icon != nullptr) {
            // An icon-only button draws just the icon, centred in r, or nothing when it has no
            // icon.
            gfx_blit_masked_alpha(icon, r.x + (r.w - icon->width) / 2, r.y + (r.h - icon->height) / 2, target,
                                  iconColour, alpha);
        }
        return;
    }
    const int iconWidth = icon != nullptr ? icon->width : 0;
    const int top = r.y + textYOffset + 8;
    // The area starts half the icon width left of r and is narrowed by the same amount, which
    // shifts the centred text left to make room for the icon drawn after it.
    const int left = r.x - iconWidth / 2;
    const int width = std::max(0, r.w - iconWidth / 2);
    StandaloneTextArea& area = labelFor(rect{int16_t(left), int16_t(top), uint16_t(width), r.h});
    const rect size = area.getDimentions();
    const int textWidth = std::min<int>(size.w, width);
    area.setPosition(left, top + (r.h - size.h) / 2);
    area.draw(target, alpha, false);
    if (icon != nullptr) {
        // The icon goes just right of where the centred text ends, with textWidth capped at the
        // area width, and is centred vertically in r.
        gfx_blit_masked_alpha(icon, left + r.w / 2 + textWidth / 2, r.y + r.h / 2 - icon->height / 2, target,
                              iconColour, alpha);
    }
}
