#pragma once
// Text elements: one line measured from its text at construction and aligned within its
// width, or, with a wrapping width, a wrapped block whose height is measured at construction.
// UI thread only.

#include <cstdint>
#include <string>

#include "ecpp/ui_element.h"
#include "gfx/font.h"

#include "gfx/text_area.h"

namespace ecpp {

enum TextAlign : uint8_t { TextAlignLeft = 0, TextAlignRight = 1, TextAlignCenter = 2 };
enum VerticalAlign : uint8_t { VerticalAlignTop = 0, VerticalAlignMiddle = 1, VerticalAlignBottom = 2 };

// The text areas' alignment for an element alignment.
textAlign_type textAreaAlign(TextAlign align);

template <class Base>
class TextElementBase;

template <>
class TextElementBase<UIElement> : public UIElement {
public:
    using FontForTag = void (*)(wchar_t, textArea_dynamicContext*);

    TextElementBase(const std::string& text, const trueFont* font, uint16_t colour, TextAlign align, int width = 0,
                    int lineSkipPercent = 90, FontForTag fontForTag = nullptr);

    void draw() override;

    std::string text;
    const trueFont* font;
    uint16_t colour;
    TextAlign align;
    uint16_t width;  // wrapping width; 0 = one line
    int lineSkipPercent;
    FontForTag fontForTag;
    bool clip = false;

private:
    textArea_params params() const;
};

using TextElement = TextElementBase<UIElement>;

}  // namespace ecpp
