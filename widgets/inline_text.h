#pragma once
// A text the screen makes afresh for every frame (a value, or a translation that follows the
// language), drawn at a fixed place: from its left edge, or centred on a point. The text is drawn
// as it stands, never used as a format. UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ecpp/inline_ui_element.h"
#include "gfx/font.h"

// The text with its top-left corner at (x, y).
std::shared_ptr<ecpp::InlineUIElement> inlineText_make(int x, int y, const trueFont* font, uint16_t colour,
                                                       std::function<std::string()> text);
// The text with its top at y, centred on x.
std::shared_ptr<ecpp::InlineUIElement> inlineText_makeCentred(int x, int y, const trueFont* font, uint16_t colour,
                                                              std::function<std::string()> text);
