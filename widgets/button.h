#pragma once
// The compact pressable rounded button of the session screen: one colour, or two colours split
// by a diagonal through the centre, with a centred label, an icon, or both. The rectangle is in
// frame pixels. The screens attach their actions to the pressable events; a press itself does
// nothing. UI thread only.

#include <cstdint>
#include <string>

#include "ecpp/pressable.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/text_area.h"

class Button : public ecpp::Pressable<ecpp::UIElement> {
public:
    // An icon button in one colour, without label.
    Button(rect r, uint16_t colour, uint8_t radius, const image* icon, uint16_t iconColour);
    // A two-colour button without label.
    Button(rect r, uint16_t colour, uint16_t secondColour, uint8_t radius);
    // The same two with a label.
    Button(const std::string& text, rect r, uint16_t colour, uint8_t radius, const image* icon, uint16_t iconColour);
    Button(const std::string& text, rect r, uint16_t colour, uint16_t secondColour, uint8_t radius);
    ~Button() override;

    void draw() override;

    uint16_t colour;
    uint16_t secondColour = 0;
    bool twoColour = false;
    std::string text;
    uint16_t textColour = 0xFFFF;
    // Halved on drawing until it is less than half the width; the reduced value is kept.
    uint8_t radius;
    int inset = 0;
    const image* icon = nullptr;
    uint16_t iconColour = 0xFFFF;
    bool iconOnly = false;
    const trueFont* font;
    int textYOffset = 0;

private:
    void drawTwoColour(image* target, rect r, uint16_t left, uint16_t right, uint8_t alpha) const;
    void drawLabel(image* target, rect r, uint8_t alpha);
    // The label laid out for the area it is drawn in; rebuilt only when what it shows changes.
    StandaloneTextArea& labelFor(rect area);

    textArea_handle label;
    uint16_t labelColour = 0;
};

// The radius a button of width `width` is drawn with: `radius` halved until it is less than half
// the width, and no further once it is 0 (a button 1 pixel wide or less has square corners).
uint8_t button_fitRadius(uint8_t radius, int width);
