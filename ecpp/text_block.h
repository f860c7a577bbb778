#pragma once
// A wrapped text inside a fixed rectangle, placed at its top, middle or bottom. UI thread only.

#include <cstdint>
#include <string>

#include "ecpp/text_element.h"
#include "ecpp/ui_element.h"
#include "gfx/text_area.h"

namespace ecpp {

class TextBlock : public UIElement {
public:
    TextBlock(const rect& r, const std::string& text, const trueFont* font, uint16_t colour, TextAlign align,
              VerticalAlign valign);

    void draw() override;

    StandaloneTextArea area;
    VerticalAlign verticalAlign;
    bool clip = false;
};

}  // namespace ecpp
