#pragma once
// The built-in fonts: their names, fixed metrics, weight, rendering size and character sets.

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

enum class Weight { regular, bold };

struct FontDesign {
    std::string name;          // the C++ name of the record
    uint8_t height;            // line height
    int8_t baselineShift;      // added to the y of every glyph
    uint8_t descentLine;       // lowest descender row below the drawing y
    uint8_t lineHeight;        // second line height
    Weight weight;
    double emPixels;           // rendering size: pixels per em
    int baselineRow;           // row of the baseline below the drawing y
    std::vector<uint16_t> characters;  // ascending, without duplicates
};

// The ten built-in fonts, in a fixed order.
const std::vector<FontDesign>& fontTable();

}  // namespace fontgen
