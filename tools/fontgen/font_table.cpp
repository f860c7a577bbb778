/*
 * Defines the fixed list of font designs the generator builds, each with its metrics, weight,
 * render size and character set. Character sets come from printable ASCII plus a fixed list of
 * extra code points, from that set with a few more added, or from the characters of a short ASCII
 * string. The table is built once, on the first call to fontTable, and the same vector is returned
 * afterwards.
 */
#include "font_table.h"

#include <algorithm>

namespace fontgen {

namespace {

// Printable ASCII and the accented letters and signs of the supported languages.
std::vector<uint16_t> fullSet() {
    std::vector<uint16_t> set;
    for (uint16_t c = 0x20; c <= 0x7E; ++c) {
        set.push_back(c);
    }
    const uint16_t more[] = {
        0x00A1, 0x00B5, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8,
        0x00C9, 0x00CA, 0x00CB, 0x00CD, 0x00CE, 0x00CF, 0x00D1, 0x00D3, 0x00D4, 0x00D6, 0x00D8,
        0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E4, 0x00E5, 0x00E6,
        0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00ED, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F4,
        0x00F6, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FF, 0x0104, 0x0105, 0x0106, 0x0107,
        0x010C, 0x010D, 0x0118, 0x0119, 0x0141, 0x0142, 0x0143, 0x0144, 0x0152, 0x0153, 0x015A,
        0x015B, 0x0160, 0x0161, 0x0178, 0x0179, 0x017A, 0x017B, 0x017C, 0x017D, 0x017E, 0x03BC,
        0x2013, 0x2019, 0x25A1,
    };
    set.insert(set.end(), std::begin(more), std::end(more));
    return set;
}

// Sorting and std::unique leave each code once, so extras that are already in the set add nothing.
std::vector<uint16_t> withExtras(std::vector<uint16_t> set, std::initializer_list<uint16_t> extras) {
    set.insert(set.end(), extras);
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

// Each char is widened through uint8_t so that bytes above 0x7F do not sign-extend. For example, "
// 0123456789" gives 11 codes plus the added 0x25A1, 12 in all. In the string "
// %.0123456789ABCDEFIMNORSTUY\\s", the backslash and the s count as two separate characters.
std::vector<uint16_t> fromText(const char* ascii) {
    std::vector<uint16_t> set;
    for (const char* p = ascii; *p != 0; ++p) {
        set.push_back(uint16_t(uint8_t(*p)));
    }
    return withExtras(std::move(set), {0x25A1});
}

// Descenders of the typeface reach about 0.24 em below the baseline. Rendering at
// `points` x 4.06 pixels per em with the baseline `points` rows above the descent line puts the
// descenders on that line and makes capitals about 0.53 of the line height tall.
FontDesign design(const char* name, uint8_t height, int8_t shift, uint8_t descent, uint8_t lineHeight,
                  Weight weight, int points, std::vector<uint16_t> characters) {
    // Sets the render size to points × 4.06 and the baseline row to descent − points. For
    // font_segoe_10 that is 40.6 pixels per em and baseline row 43 − 10 = 33.
    return FontDesign{name,   height,        shift,            descent, lineHeight,
                      weight, points * 4.06, descent - points, std::move(characters)};
}

}  // namespace

const std::vector<FontDesign>& fontTable() {
    // A function-local static is initialised once, even with concurrent first calls, so every
    // caller shares one table.
    static const std::vector<FontDesign> table = [] {
        const std::vector<uint16_t> full = fullSet();
        const std::vector<uint16_t> digits = fromText(" 0123456789");
        // Several designs reuse another's metrics with a different weight or character set, for
        // example bold with digits only.
        return std::vector<FontDesign>{
            design("font_segoe_10", 55, -11, 43, 55, Weight::regular, 10, full),
            design("font_segoe_12", 67, -14, 52, 66, Weight::regular, 12,
                   withExtras(full, {0x00A0, 0x00CC, 0x00D2, 0x00EC, 0x00F2, 0x201C, 0x201D})),
            design("font_segoe_14", 77, -16, 60, 77, Weight::regular, 14, full),
            design("font_segoe_17", 93, -19, 73, 93, Weight::regular, 17, full),
            design("font_segoe", 110, -23, 86, 109, Weight::regular, 20, full),
            design("font_segoe_18b", 99, -21, 77, 99, Weight::bold, 18, full),
            design("font_segoe_b", 110, -23, 86, 109, Weight::bold, 20, digits),
            design("font_segoe_14b", 77, -16, 60, 77, Weight::bold, 14, digits),
            design("font_segoe_28b", 153, -32, 120, 153, Weight::bold, 28, fromText(" -.0123456789\\")),
            design("font_segoe_33b", 181, -38, 142, 180, Weight::bold, 33,
                   fromText(" %.0123456789ABCDEFIMNORSTUY\\s")),
        };
    }();
    return table;
}

}  // namespace fontgen
